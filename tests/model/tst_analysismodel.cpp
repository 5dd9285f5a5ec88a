/*
 * Unit tests for AnalysisModel, which holds node and element arrays with their capacities, tables
 * from numbers to positions, element layers keyed by property number, data sets, markers and
 * textures. Nodes arrive through addNode or bulk setNodes, and elements through addElement or
 * setElements; both paths grow the arrays, update the number tables and the bounding box, and
 * addElement files each element into the layer of its property, creating that layer on first use.
 * Small helpers turn a thrown SwException into its message so tests can compare strings.
 * KindDataSet is a minimal DataSet whose kind is fixed at construction and which can flag its own
 * deletion.
 */
#include "analysismodel.h"
#include "layerrecord.h"
#include "modelbuilder.h"
#include "modelinfofile.h"
#include "dataset.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "marker.h"
#include "messagelog.h"
#include "modelinfofile.h"
#include "swexception.h"
#include "testregistry.h"
#include "texturerecord.h"

#include <QImage>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <climits>
#include <map>
#include <numeric>
#include <vector>

// Registers BoundingBox and std::vector<int> with the meta-type system so they can serve as
// data-driven test columns and QFETCH targets.
Q_DECLARE_METATYPE(BoundingBox)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {

class KindDataSet : public DataSet
{
public:
    KindDataSet(AnalysisModel *model, int kind, bool *deleted = nullptr)
        : DataSet(model), m_kind(kind), m_deleted(deleted)
    {
    }
    // Writes through the flag only when one was given; destructorClearsFirst uses it to see that
    // deleting the model deletes its data sets.
    ~KindDataSet() override
    {
        if (m_deleted)
            *m_deleted = true;
    }
    int kind() const override { return m_kind; }

private:
    int m_kind;
    bool *m_deleted;
};

// Adds one element and returns the SwException message, or an empty string on success. Only the
// vector's data pointer reaches addElement, so the vector must hold every node number the type
// code asks for.
QString elementError(AnalysisModel &model, int number, int typeCode, int property,
                     const std::vector<int> &nodes)
{
    try {
        model.addElement(number, typeCode, property, nodes.data());
    } catch (const SwException &e) {
        return e.message();
    }
    return QString();
}

} // namespace

class TestAnalysisModel : public QObject
{
    Q_OBJECT

private slots:
    void newModel_data();
    void newModel();
    void addNodeDoublesFromOneMillion();
    void colorsAndKeptCoordinatesFollowGrowth();
    void numbersLookUpAsAPlainMap_data();
    void numbersLookUpAsAPlainMap();
    void setNodesNumbering();
    void setNodesAppendDoubles();
    void addElementMissingNodeChangesNothing();
    void addElementRejectsBadTypeCodes_data();
    void addElementRejectsBadTypeCodes();
    void addElementGoesToGroupOfItsClass_data();
    void addElementGoesToGroupOfItsClass();
    void setElements();
    void setElementsRejectsBadPositions();
    void implicitLayerIsWhiteAndUnnamed();
    void createElementLayer();
    void layerTable();
    void deleteLayer();
    void defaultColors();
    void destructorClearsFirst();
    void dataSetsAndTextures();
    void modelOffset();
};

void TestAnalysisModel::newModel_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("fileName");
    // fileName keeps what follows the last '/', the last '\\' or a drive letter's colon, and a
    // non-empty project path marks the model as part of a project.
    QTest::newRow("slash") << "/data/site/a.dxf" << "" << "a.dxf";
    QTest::newRow("backslash in project") << "sub\\b.wrl" << "/p/x.kelv" << "b.wrl";
    QTest::newRow("drive letter") << "C:c.csv" << "" << "c.csv";
    QTest::newRow("plain") << "d.stl" << "" << "d.stl";
}

void TestAnalysisModel::newModel()
{
    QFETCH(QString, path);
    QFETCH(QString, project);
    QFETCH(QString, fileName);
    AnalysisModel model(path, 2, project);
    QCOMPARE(model.fileName(), fileName);
    QCOMPARE(model.filePath(), path);
    QCOMPARE(model.isInProject(), !project.isEmpty());
    QCOMPARE(model.modelType(), 2);
    QCOMPARE(model.model(), &model);
    QCOMPARE(model.nodeCount(), 0u);
    QCOMPARE(model.nodeCapacity(), 0u);
    QCOMPARE(model.elementCount(), 0u);
    // A model with no nodes has no coordinate buffer at all, and its box equals a default
    // BoundingBox.
    QVERIFY(!model.nodeCoordinates());
    QCOMPARE(model.boundingBox(), BoundingBox());
    // The info file exists from construction and points back at its model.
    QVERIFY(model.modelInfoFile());
    QCOMPARE(model.modelInfoFile()->model(), &model);
    QVERIFY(model.elementLayers().isEmpty());
    QVERIFY(model.isVisible());
    QVERIFY(!model.isSectionExportEnabled());
}

void TestAnalysisModel::addNodeDoublesFromOneMillion()
{
    AnalysisModel model(QStringLiteral("n.txt"), 1, QString());
    // The log is created before the loop and gathers the messages that matching() filters below.
    MessageLog log;
    // Node i gets number i + 7 at (i, -i, 0.5). With 1,000,001 nodes the first buffer of 1,000,000
    // overflows once and doubles to 2,000,000, giving two log lines.
    for (int i = 0; i < 1000001; ++i)
        model.addNode(i + 7, i, -i, 0.5);
    QCOMPARE(log.matching(QStringLiteral("Next Node Buffer Size")),
             QStringList({QStringLiteral("Next Node Buffer Size = 1000000"),
                          QStringLiteral("Next Node Buffer Size = 2000000")}));
    QCOMPARE(model.nodeCount(), 1000001u);
    QCOMPARE(model.nodeCapacity(), 2000000u);
    // The last node, i = 1,000,000, has number 1,000,007; nodeNumbers[999999] belongs to i =
    // 999,999, number 1,000,006.
    QCOMPARE(model.nodeTable().value(1000007), 1000000);
    QCOMPARE(model.nodeNumbers()[999999], 1000006);
    // Index 3 * 1,000,000 + 1 is the y of the last node, -1,000,000.
    QCOMPARE(model.nodeCoordinates()[3 * 1000000 + 1], -1000000.0);
    // BoundingBox takes xmin, ymin, zmin, xmax, ymax, zmax: x runs from 0 to 1,000,000, y from
    // -1,000,000 to 0, and z stays at 0.5.
    QCOMPARE(model.boundingBox(), BoundingBox(0, -1000000, 0.5, 1000000, 0, 0.5));
}

void TestAnalysisModel::colorsAndKeptCoordinatesFollowGrowth()
{
    AnalysisModel model(QStringLiteral("v.wrl"), 2, QString());
    const double points[] = {1, 2, 3, 4, 5, 6};
    const float colors[] = {0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f};
    // Two coloured nodes replace any existing ones; saveOriginalNodes then records these two
    // positions.
    model.setNodes(2, points, colors, false);
    model.saveOriginalNodes();
    QCOMPARE(model.originalNodeCount(), 2u);

    // The third node needs more room; the grown colour buffer keeps the first six values and fills
    // the new node's three with zero.
    model.addNode(99, 7, 8, 9);
    // Node 0's x and node 2's x are both changed so that the restore shows which nodes it covers.
    model.nodeCoordinates()[0] = 100;
    model.nodeCoordinates()[6] = 200;
    QVERIFY(model.nodeCapacity() >= 3);
    const float *grown = model.nodeColors();
    QCOMPARE(grown[5], 0.6f);
    QCOMPARE(grown[6], 0.0f);
    QCOMPARE(grown[8], 0.0f);

    // restoreOriginalNodes writes back only originalNodeCount nodes: node 0 returns to 1, while
    // node 2, added later, keeps 200.
    model.restoreOriginalNodes();
    QCOMPARE(model.nodeCoordinates()[0], 1.0);
    QCOMPARE(model.nodeCoordinates()[6], 200.0);
    QCOMPARE(model.originalNodeCount(), 2u);
}

void TestAnalysisModel::setNodesNumbering()
{
    const double points[] = {0, 0, 0, 1, 1, 1, 2, 2, -5};
    // With append true the points go after nodes 10 and 20; with false they replace them.
    for (const bool append : {true, false}) {
        AnalysisModel model(QStringLiteral("s.csv"), 6, QString());
        model.addNode(10, 50, 50, 50);
        model.addNode(20, 60, 60, 60);
        model.setNodes(3, points, nullptr, append);

        // setNodes numbers each node by its position plus one: appended nodes become 3, 4 and 5 at
        // indices 2 to 4, while replacing nodes become 1, 2 and 3 at indices 0 to 2.
        const unsigned int first = append ? 2 : 0;
        QCOMPARE(model.nodeCount(), first + 3);
        for (unsigned int k = 0; k < 3; ++k) {
            QCOMPARE(model.nodeNumbers()[first + k], int(first + k + 1));
            QCOMPARE(model.nodeTable().value(int(first + k + 1), -1), int(first + k));
            QCOMPARE(model.nodeCoordinates()[3 * (first + k) + 2], points[3 * k + 2]);
        }
        // Replacing drops node 10 from the table, and appending keeps it.
        QCOMPARE(model.nodeTable().contains(10), append);
        QVERIFY(!model.nodeColors());
        // Both branches expect the same box: minima 0, 0 and -5 from the points, and maxima of 60
        // from node 20.
        QCOMPARE(model.boundingBox(), BoundingBox(0, 0, -5, 60, 60, 60));
    }
}

void TestAnalysisModel::setNodesAppendDoubles()
{
    AnalysisModel model(QStringLiteral("s.csv"), 6, QString());
    const double points[] = {1, 1, 1, 2, 2, 2, 3, 3, 3};
    const float colors[] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // Replacing with two nodes sets the capacity to exactly 2.
    model.setNodes(2, points, nullptr, false);
    QCOMPARE(model.nodeCapacity(), 2u);
    // Five nodes do not fit in 2, and the expected 8 matches doubling until 5 fit (2, 4, 8).
    // Colours now exist: the two earlier nodes get zero, node 2 takes the first triple (1, 0, 0)
    // and node 4 the third (0, 0, 1).
    model.setNodes(3, points, colors, true);
    QCOMPARE(model.nodeCapacity(), 8u);
    QCOMPARE(model.nodeCount(), 5u);
    QVERIFY(model.nodeColors());
    QCOMPARE(model.nodeColors()[0], 0.0f);
    QCOMPARE(model.nodeColors()[3 * 2], 1.0f);
    QCOMPARE(model.nodeColors()[3 * 4 + 2], 1.0f);
    // Eight nodes fit exactly, so the capacity stays 8; the nodes added without colours get zero,
    // and node 7 is numbered 8 by its position.
    model.setNodes(3, points, nullptr, true);
    QCOMPARE(model.nodeCapacity(), 8u);
    QCOMPARE(model.nodeColors()[3 * 5], 0.0f);
    QCOMPARE(model.nodeNumbers()[7], 8);
}

void TestAnalysisModel::addElementMissingNodeChangesNothing()
{
    AnalysisModel model(QStringLiteral("m.inp"), 5, QString());
    // The test expects addNodes(model, 7) to leave nodes 10 to 70 and no node 80.
    addNodes(model, 7);
    MessageLog log;
    // Type 308 takes eight node numbers. The missing node is reported both as the exception
    // message and as a log line naming the element and node 80, and nothing is stored.
    QCOMPARE(elementError(model, 1, 308, 1, {10, 20, 30, 40, 50, 60, 70, 80}),
             QStringLiteral("Element data is invalid."));
    QCOMPARE(log.matching(QStringLiteral("Illegal element")),
             QStringList(QStringLiteral("Illegal element elem no = 1, node no = 80")));
    QCOMPARE(model.elementCount(), 0u);
    QVERIFY(!model.elementTable().contains(1));

    // Type 203 takes three nodes: 30, 20 and 10 are stored as node indices 2, 1 and 0, and the
    // element's row of eight slots is padded with zeros.
    QCOMPARE(elementError(model, 2, 203, 1, {30, 20, 10}), QString());
    QCOMPARE(model.elementCount(), 1u);
    const int *nodes = model.elementNodes();
    QCOMPARE(std::vector<int>(nodes, nodes + 8), std::vector<int>({2, 1, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(model.elementTable().value(2, -1), 0);
}

void TestAnalysisModel::addElementRejectsBadTypeCodes_data()
{
    QTest::addColumn<int>("typeCode");
    // The row names read a type code as hundreds for the class and units for the node count: 200
    // has no nodes, 109 has nine, and 404 is class 4.
    QTest::newRow("no nodes") << 200;
    QTest::newRow("nine nodes") << 109;
    QTest::newRow("class 4") << 404;
    QTest::newRow("negative") << -102;
    QTest::newRow("unknown large") << 1203;
}

void TestAnalysisModel::addElementRejectsBadTypeCodes()
{
    QFETCH(int, typeCode);
    AnalysisModel model(QStringLiteral("m.inp"), 5, QString());
    addNodes(model, 9);
    // Nine node numbers are passed so that no row can fail by reading past the vector.
    QCOMPARE(elementError(model, 1, typeCode, 1, {10, 20, 30, 40, 50, 60, 70, 80, 90}),
             QStringLiteral("Element data is invalid."));
    // A rejected code must not grow the element buffer or create the layer for property 1.
    QCOMPARE(model.elementCount(), 0u);
    QCOMPARE(model.elementCapacity(), 0u);
    QVERIFY(model.elementLayers().isEmpty());
}

void TestAnalysisModel::addElementGoesToGroupOfItsClass_data()
{
    QTest::addColumn<int>("typeCode");
    QTest::addColumn<int>("slot");
    // listed is the last entry expected in the slot's group. It is an element index, except for
    // type 1, whose slot-0 group holds the node index of its point, so its box is that single
    // point, (2, 4, 6).
    QTest::addColumn<int>("listed");
    QTest::addColumn<BoundingBox>("box");
    // The element goes to position 1 after a 102 line; its first node has index 2.
    QTest::newRow("point: node index") << 1 << 0 << 2 << BoundingBox(2, 4, 6, 2, 4, 6);
    // 101 has class 1 like the line, so slot 1 holds both, and its box runs from node 10 at the
    // origin to node 30 at (2, 4, 6).
    QTest::newRow("point of line class") << 101 << 1 << 1 << BoundingBox(0, 0, 0, 2, 4, 6);
    QTest::newRow("triangle") << 203 << 2 << 1 << BoundingBox(0, 0, 0, 2, 4, 6);
    // 308 is filed as a surface in slot 2, and its box reaches node 80 at (7, 14, 21).
    QTest::newRow("hexahedron: surface") << 308 << 2 << 1 << BoundingBox(0, 0, 0, 7, 14, 21);
}

void TestAnalysisModel::addElementGoesToGroupOfItsClass()
{
    QFETCH(int, typeCode);
    QFETCH(int, slot);
    QFETCH(int, listed);
    QFETCH(BoundingBox, box);
    AnalysisModel model(QStringLiteral("m.inp"), 5, QString());
    addNodes(model, 8);
    const std::vector<int> line{10, 20};
    // Element 500 is a line (102) on property 4, so slot 1 already holds element 0 before element
    // 501 arrives.
    model.addElement(500, 102, 4, line.data());
    const std::vector<int> nodes{30, 10, 20, 40, 50, 60, 70, 80};
    model.addElement(501, typeCode, 4, nodes.data());

    QCOMPARE(model.elementCount(), 2u);
    QCOMPARE(model.elementTypes()[1], typeCode);
    ElementLayer *layer = model.elementLayer(4);
    QVERIFY(layer);
    // Slots 3 and 2 of a layer share one group.
    QCOMPARE(layer->group(3), layer->group(2));
    ElementGroup *group = layer->group(slot);
    // Only slot 1 also holds the line, so its count is 2 and the new element is its last entry.
    const int expectedCount = slot == 1 ? 2 : 1;
    QCOMPARE(int(group->elementCount()), expectedCount);
    QCOMPARE(group->elementIndices()[expectedCount - 1], listed);
    QCOMPARE(group->boundingBox(), box);
}

void TestAnalysisModel::setElements()
{
    AnalysisModel model(QStringLiteral("t.stl"), 6, QString());
    addNodes(model, 4);
    // The first face ends at -1 and becomes a triangle, type 203; the second has four indices and
    // becomes type 204. Each element takes eight node slots, so [8 + 3] is the second face's
    // fourth node.
    const int faces[] = {0, 1, 2, -1, 0, 1, 2, 3};
    model.setElements(2, faces, false);
    QCOMPARE(model.elementCount(), 2u);
    QCOMPARE(model.elementTypes()[0], 203);
    QCOMPARE(model.elementNodes()[3], 0);
    QCOMPARE(model.elementTypes()[1], 204);
    QCOMPARE(model.elementNodes()[8 + 3], 3);
    // Elements are numbered by their position plus one.
    QCOMPARE(model.elementNumbers()[1], 2);
    // setElements, unlike addElement, creates no layers.
    QVERIFY(model.elementLayers().isEmpty());

    // Appending two more fills a capacity of 4 exactly; element 4 sits at index 3 and element 3 at
    // index 2.
    model.setElements(2, faces, true);
    QCOMPARE(model.elementCount(), 4u);
    QCOMPARE(model.elementCapacity(), 4u);
    QCOMPARE(model.elementNumbers()[3], 4);
    QCOMPARE(model.elementTable().value(3), 2);
}

void TestAnalysisModel::setElementsRejectsBadPositions()
{
    AnalysisModel model(QStringLiteral("t.stl"), 6, QString());
    addNodes(model, 3);
    const int good[] = {0, 1, 2, -1};
    model.setElements(1, good, false);
    // The second face names node index 3, but only indices 0 to 2 exist.
    const int bad[] = {0, 1, 2, -1, 0, 1, 3, -1};
    // The append fails as a whole, so even the valid first face is not kept.
    QVERIFY_EXCEPTION_THROWN(model.setElements(2, bad, true), SwException);
    const int negative[] = {0, -2, 1, -1};
    // A negative index other than the -1 terminator also fails, and this failed replace leaves the
    // earlier element in place.
    QVERIFY_EXCEPTION_THROWN(model.setElements(1, negative, false), SwException);
    // One element and a capacity of 1 remain after both failures.
    QCOMPARE(model.elementCount(), 1u);
    QCOMPARE(model.elementCapacity(), 1u);
}

void TestAnalysisModel::implicitLayerIsWhiteAndUnnamed()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    addNodes(model, 2);
    MessageLog log;
    const std::vector<int> line{10, 20};
    // An element on property 12 creates layer 12 on demand, named by its number, coloured white
    // and logged once.
    model.addElement(1, 102, 12, line.data());
    // A text on property 13 also creates its layer; label 20 stores the text, a white colour and
    // size 1.
    model.addText(13, 20, QStringLiteral("label"));

    ElementLayer *layer = model.elementLayer(12);
    QVERIFY(layer);
    QCOMPARE(layer->getName(), QStringLiteral("12"));
    QCOMPARE(layer->color(), QColor(Qt::white));
    QCOMPARE(log.matching(QStringLiteral("Element Layer")),
             QStringList({QStringLiteral("Element Layer prop no = 12"),
                          QStringLiteral("Element Layer prop no = 13")}));

    ElementLayer *texts = model.elementLayer(13);
    QCOMPARE(texts->color(), QColor(Qt::white));
    QCOMPARE(texts->labelTexts().value(20), QStringLiteral("label"));
    QCOMPARE(texts->labelColors().value(20), QColor(255, 255, 255, 255));
    QCOMPARE(texts->labelSizes().value(20), 1.0f);

    // The model follows its layers' changes.
    QSignalSpy changed(&model, &AnalysisItem::itemChanged);
    // Changing a layer's colour raises itemChanged on the model once.
    layer->setColor(Qt::green);
    QCOMPARE(changed.count(), 1);
}

void TestAnalysisModel::createElementLayer()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    addNodes(model, 2);
    const std::vector<int> line{10, 20};
    // Layer 3 already exists because of this element before createElementLayer is called.
    model.addElement(1, 102, 3, line.data());
    const float red[] = {1, 0, 0, 0.5f};
    // Creating an existing number returns that layer unchanged: the name stays "3", the colour
    // stays white, and the red is ignored.
    QCOMPARE(model.createElementLayer(3, QStringLiteral("walls"), red), model.elementLayer(3));
    QCOMPARE(model.elementLayer(3)->getName(), QStringLiteral("3"));
    QCOMPARE(model.elementLayer(3)->color(), QColor(Qt::white));

    ElementLayer *named = model.createElementLayer(4, QStringLiteral("walls"), red);
    QCOMPARE(named->getName(), QStringLiteral("walls"));
    // A new layer takes the given name and the RGBA array, alpha 0.5 included.
    QCOMPARE(named->color(), QColor::fromRgbF(1, 0, 0, 0.5));
    float rgba[4];
    named->defaultColor(rgba);
    QVERIFY(qAbs(rgba[3] - 0.5f) < 1e-4f);
    // A created layer gets a settings record carrying its colour; an implicit one gets none.
    const LayerRecord *record = model.modelInfoFile()->layerRecord(QStringLiteral("walls"));
    QVERIFY(record);
    QCOMPARE(record->color[0], 1.0f);
    QVERIFY(qAbs(record->color[3] - 0.5f) < 1e-4f);
    // Layer 3 was made implicitly, so no record exists under its name.
    QVERIFY(!model.modelInfoFile()->layerRecord(QStringLiteral("3")));
    // An empty name and a null colour give a white layer.
    QCOMPARE(model.createElementLayer(5, QString(), nullptr)->color(), QColor(Qt::white));
    QCOMPARE(model.findLayer(QStringLiteral("walls")), named);
    // findLayer matches names case-sensitively.
    QVERIFY(!model.findLayer(QStringLiteral("Walls")));
}

void TestAnalysisModel::layerTable()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    // With no layers, the maximum property number is 0.
    QCOMPARE(model.maxPropertyNumber(), 0);
    // Layers are made in the order 5, 1, 3, and only layer 1 gets a name.
    for (int number : {5, 1, 3})
        model.createElementLayer(number, number == 1 ? QStringLiteral("one") : QString(), nullptr);
    // elementLayers() lists property numbers in ascending order, and layerNames() follows that
    // order, using the number where no name was given.
    QCOMPARE(model.elementLayers(), QList<int>({1, 3, 5}));
    QCOMPARE(model.layerNames(), QStringList({"one", "3", "5"}));
    QCOMPARE(model.maxPropertyNumber(), 5);

    AnalysisModel negative(QStringLiteral("d.dxf"), 0, QString());
    negative.createElementLayer(-4, QString(), nullptr);
    negative.createElementLayer(-2, QString(), nullptr);
    // With only negative layers, the maximum is the largest of them, -2, rather than 0.
    QCOMPARE(negative.maxPropertyNumber(), -2);
}

void TestAnalysisModel::deleteLayer()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    ElementLayer *layer = model.createElementLayer(2, QStringLiteral("a"), nullptr);
    QPointer<ElementLayer> watch(layer);
    QStringList announced;
    // The slot checks that the signal carries the layer while it is still alive; if the QPointer
    // had already been cleared, an empty string would be recorded.
    connect(&model, &AnalysisModel::layerDeleted, this, [&](ElementLayer *deleted) {
        announced << (deleted == layer && watch ? deleted->getName() : QString());
    });
    QSignalSpy changed(&model, &AnalysisItem::itemChanged);
    // After deletion the layer is destroyed, its number no longer resolves, and itemChanged fires
    // once.
    model.deleteLayer(layer);
    QCOMPARE(announced, QStringList(QStringLiteral("a")));
    QVERIFY(watch.isNull());
    QVERIFY(!model.elementLayer(2));
    QCOMPARE(changed.count(), 1);
}

void TestAnalysisModel::defaultColors()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    // The default colour depends only on the index; 13 gives the same colour as 0.
    QCOMPARE(model.defaultColor(0), QColor(QStringLiteral("#ff55ff")));
    QCOMPARE(model.defaultColor(13), model.defaultColor(0));
    QCOMPARE(model.defaultColor(12), QColor(QStringLiteral("#ff0000")));
    QCOMPARE(model.defaultColor(27), QColor(QStringLiteral("#ffff00")));
}

void TestAnalysisModel::destructorClearsFirst()
{
    QStringList events;
    bool dataSetDeleted = false;
    // The model is allocated on the heap so the test controls when its destructor runs.
    auto *model = new AnalysisModel(QStringLiteral("d.dxf"), 0, QString());
    ElementLayer *layer = model->createElementLayer(1, QStringLiteral("a"), nullptr);
    auto *marker = new Marker(model, 1, 0, 0, 0, QStringLiteral("m"));
    model->addMarker(marker);
    model->addDataSet(new KindDataSet(model, 1, &dataSetDeleted));
    QPointer<ElementLayer> watchLayer(layer);
    // cleared must fire while the layer still exists; if it fired after the layer was deleted, the
    // event would read "cleared late".
    connect(model, &AnalysisModel::cleared, this, [&](AnalysisModel *cleared) {
        events << (cleared == model && watchLayer ? "cleared" : "cleared late");
    });
    connect(layer, &QObject::destroyed, this, [&] { events << "layer"; });
    connect(marker, &QObject::destroyed, this, [&] { events << "marker"; });
    delete model;
    // The expected order is cleared, then the marker, then the layer, and the data set is deleted
    // as well.
    QCOMPARE(events, QStringList({"cleared", "marker", "layer"}));
    QVERIFY(dataSetDeleted);
}

void TestAnalysisModel::dataSetsAndTextures()
{
    AnalysisModel model(QStringLiteral("u.inp"), 5, QString());
    // With kinds 1, 2, 2, dataSet() indexes by insertion position and dataSetOfKind() returns the
    // first data set of a kind.
    auto *nodal = new KindDataSet(&model, 1);
    auto *elemental = new KindDataSet(&model, 2);
    model.addDataSet(nodal);
    model.addDataSet(elemental);
    model.addDataSet(new KindDataSet(&model, 2));
    QCOMPARE(model.dataSet(1), elemental);
    // Out-of-range positions, negative ones included, give null.
    QVERIFY(!model.dataSet(3));
    QVERIFY(!model.dataSet(-1));
    QCOMPARE(model.dataSetOfKind(2), elemental);
    QVERIFY(!model.dataSetOfKind(6));

    double coords[] = {0, 0, 1, 0, 1, 1};
    int triangles[] = {0, 1, 2, -1};
    QImage image(2, 2, QImage::Format_RGB32);
    // Three texture coordinate pairs, and one triangle written as four ints ending in -1.
    TextureRecord *texture = model.addTexture(3, coords, 1, triangles, image);
    // Changing the caller's arrays after the call must not reach the texture; the test expects it
    // to keep its own values.
    coords[2] = 9;
    triangles[1] = 9;
    QCOMPARE(model.textures(), QList<TextureRecord *>({texture}));
    QCOMPARE(texture->texCoords()[2], 1.0);
    QCOMPARE(texture->triangles()[1], 1);
    QCOMPARE(texture->triangles()[3], -1);
    QCOMPARE(texture->image().size(), QSize(2, 2));
    // textureName starts at 0.
    QCOMPARE(texture->textureName(), 0u);
}

void TestAnalysisModel::modelOffset()
{
    AnalysisModel model(QStringLiteral("d.dxf"), 0, QString());
    // While offsets are disabled, setOffset has no effect.
    model.setOffset(5, 6);
    QCOMPARE(model.modelOffset(), QPointF(0, 0));
    model.setOffsetEnabled(true);
    // Enabling does not bring back a value that was set while disabled.
    QCOMPARE(model.modelOffset(), QPointF(0, 0));
    model.setOffset(5, 6);
    QCOMPARE(model.modelOffset(), QPointF(5, 6));
    // Disabling and then enabling again resets the offset to zero.
    model.setOffsetEnabled(false);
    model.setOffsetEnabled(true);
    QCOMPARE(model.modelOffset(), QPointF(0, 0));
}

void TestAnalysisModel::numbersLookUpAsAPlainMap_data()
{
    QTest::addColumn<std::vector<int>>("numbers");
    QTest::addColumn<bool>("sequential");

    // Rows marked sequential hold unique numbers that rise by one from any start, negative starts
    // included.
    std::vector<int> fromOne(50);
    std::iota(fromOne.begin(), fromOne.end(), 1);
    std::vector<int> fromMillion(50);
    std::iota(fromMillion.begin(), fromMillion.end(), 1000000);
    std::vector<int> gap = fromOne;
    gap.insert(gap.end(), {60, 61, 62});
    // Long enough to grow the hash several times.
    std::vector<int> descending(3000);
    // Filling through reverse iterators puts 7 last, so the row runs from 3006 down to 7.
    std::iota(descending.rbegin(), descending.rend(), 7);
    std::vector<int> repeated = fromOne;
    // Numbers 20 and 1 appear again and take their later positions; 51 would extend the run, but
    // the row is no longer sequential.
    repeated.insert(repeated.end(), {20, 51, 1});

    QTest::newRow("consecutive from 1") << fromOne << true;
    QTest::newRow("consecutive from 1,000,000") << fromMillion << true;
    QTest::newRow("consecutive through zero") << std::vector<int>{-3, -2, -1, 0, 1, 2} << true;
    QTest::newRow("one gap") << gap << false;
    QTest::newRow("descending") << descending << false;
    QTest::newRow("repeated numbers overwrite") << repeated << false;
    // INT_MAX is followed by INT_MIN, which +1 would wrap to, yet the row is not counted as
    // consecutive.
    QTest::newRow("past the largest int")
        << std::vector<int>{INT_MAX - 1, INT_MAX, INT_MIN, INT_MIN + 1} << false;
}

// Node and element numbers answer as a map of number to last position would,
// before and after the table leaves the arithmetic look-up.
void TestAnalysisModel::numbersLookUpAsAPlainMap()
{
    QFETCH(std::vector<int>, numbers);
    QFETCH(bool, sequential);
    AnalysisModel model(QStringLiteral("m.inp"), 5, QString());
    std::map<int, int> expected;
    for (size_t i = 0; i < numbers.size(); ++i) {
        // Node i sits at position i, and std::map keeps the last position of a repeated number, as
        // the model is expected to.
        model.addNode(numbers[i], double(i), 0.0, 0.0);
        expected[numbers[i]] = int(i);
    }
    const int anyNode = numbers.front();
    for (size_t i = 0; i < numbers.size(); ++i)
        model.addElement(numbers[i], 101, 1, &anyNode);

    std::vector<int> probes = numbers;
    const auto [low, high] = std::minmax_element(numbers.begin(), numbers.end());
    // Probes around the numbers are computed in qint64 and skipped if they fall outside int: in
    // the INT_MAX row, min - 1 and max + 1 would overflow. In the gap row, min + 55 is 56, which
    // lies in the hole between 50 and 60.
    for (qint64 near : {qint64(*low) - 1, qint64(*high) + 1, qint64(*low) + 55, qint64(0)}) {
        if (near >= INT_MIN && near <= INT_MAX)
            probes.push_back(int(near));
    }
    for (int number : probes) {
        const auto found = expected.find(number);
        const int position = found == expected.end() ? -1 : found->second;
        QCOMPARE(model.nodeIndex(number), position);
        QCOMPARE(model.elementIndex(number), position);
        QCOMPARE(model.nodeTable().contains(number), position >= 0);
        // value() returns 0 for a missing number, hence the max with 0.
        QCOMPARE(model.nodeTable().value(number), std::max(position, 0));
    }
    // size counts distinct numbers, so repeats do not add to it.
    QCOMPARE(model.nodeTable().size(), expected.size());
    QCOMPARE(model.nodeTable().isSequential(), sequential);
    QCOMPARE(model.elementTable().isSequential(), sequential);
}

KELVA_TEST(TestAnalysisModel)
#include "tst_analysismodel.moc"
