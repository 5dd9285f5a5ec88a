/*
 * Reads DXF fixtures into an AnalysisModel and checks what each kind of entity becomes. The
 * entities test reads one fixture per row through a DxfInterface with no parent. It then flattens
 * the model into four string lists, compares each with the row's expected list, and stops at the
 * first mismatch. The lists are nodes with coordinates, elements with layer number, type and node
 * numbers, layer names, and labels. Two further tests check the debug message for a polyface index
 * that names no vertex, and the OCS axes derived from an extrusion direction.
 */
#include "analysismodel.h"
#include "dxfinterface.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "testregistry.h"

#include <QMap>
#include <QTest>

#include <algorithm>

#include <memory>

namespace {

// Builds the path from the test data folder compiled into KELVA_TEST_DATA, so "line_old.dxf"
// becomes that folder plus "/import/line_old.dxf".
QString fixture(const QString &name)
{
    return QStringLiteral(KELVA_TEST_DATA "/import/") + name;
}

std::unique_ptr<DxfInterface> readFixture(const QString &name)
{
    // The importer itself is returned because the model is reached through it, so callers keep it
    // alive for as long as they read the model.
    auto importer = std::make_unique<DxfInterface>(nullptr, false);
    importer->readFile(fixture(name));
    return importer;
}

// Adding 0 turns -0 into 0.
QString pointText(double x, double y, double z)
{
    // Format 'g' with six significant digits prints 1.0 as "1" and 1/3 as "0.333333", so expected
    // strings stay short and exact to six digits.
    return QStringLiteral("%1 %2 %3").arg(x + 0.0, 0, 'g', 6).arg(y + 0.0, 0, 'g', 6)
        .arg(z + 0.0, 0, 'g', 6);
}

// "x y z" of every node in number order.
QStringList nodes(const AnalysisModel &model)
{
    QStringList result;
    for (unsigned int i = 0; i < model.nodeCount(); ++i) {
        // Coordinates sit in one flat array, three doubles per node, so node i starts at index 3 *
        // i; nodes are listed in storage order.
        const double *p = model.nodeCoordinates() + 3 * i;
        result << pointText(p[0], p[1], p[2]);
    }
    return result;
}

// "property type: node numbers" of every element in element order.
QStringList elements(const AnalysisModel &model)
{
    // Maps element index to layer number. It must be complete before the element loop below, which
    // looks each element up in it.
    QMap<int, int> propertyOf;
    for (int number : model.elementLayers()) {
        const ElementLayer *layer = model.elementLayer(number);
        // Each layer has three group slots and any of them may be null, which the group check in
        // the inner loop condition covers. An element listed in two layers keeps the later layer
        // number, since QMap::insert replaces.
        for (int slot = 0; slot < 3; ++slot) {
            const ElementGroup *group = layer->group(slot);
            for (unsigned int i = 0; group && i < group->elementCount(); ++i)
                propertyOf.insert(group->elementIndices()[i], number);
        }
    }
    QStringList result;
    for (unsigned int e = 0; e < model.elementCount(); ++e) {
        const int type = model.elementTypes()[e];
        // Elements found in no group print -1 as their layer; a two-node element in layer 1 on
        // nodes 1 and 2 prints "1 102: 1 2".
        QString text = QStringLiteral("%1 %2:").arg(propertyOf.value(int(e), -1)).arg(type);
        // Node positions are stored MaxElementNodes per element, so element e's begin at
        // MaxElementNodes * e. They index nodeNumbers, so the text shows node numbers, not storage
        // positions.
        const int *positions = model.elementNodes() + AnalysisModel::MaxElementNodes * e;
        // The last two digits of the type give the node count: 102 has 2, 203 has 3 and 204 has 4.
        for (int k = 0; k < type % 100; ++k)
            text += QLatin1Char(' ') + QString::number(model.nodeNumbers()[positions[k]]);
        result << text;
    }
    return result;
}

// "property name" of every element layer.
QStringList layers(const AnalysisModel &model)
{
    QStringList result;
    for (int number : model.elementLayers())
        result << QStringLiteral("%1 %2").arg(number).arg(model.elementLayer(number)->getName());
    return result;
}

// "property node: text" of every label.
QStringList labels(const AnalysisModel &model)
{
    QStringList result;
    for (int number : model.elementLayers()) {
        const auto &texts = model.elementLayer(number)->labelTexts();
        // Keys are sorted so labels come out by node number within each layer, whatever order
        // labelTexts keeps them in.
        QList<int> keys = texts.keys();
        std::sort(keys.begin(), keys.end());
        for (int node : keys)
            result << QStringLiteral("%1 %2: %3").arg(number).arg(node).arg(texts.value(node));
    }
    return result;
}

} // namespace

class TestDxfEntities : public QObject
{
    Q_OBJECT

private slots:
    // Each row names a fixture and the four lists expected from it; an element reads "layer type:
    // node numbers", and an empty list means the fixture gives nothing of that kind.
    void entities_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expectedNodes");
        QTest::addColumn<QStringList>("expectedElements");
        QTest::addColumn<QStringList>("expectedLayers");
        QTest::addColumn<QStringList>("expectedLabels");

        QTest::newRow("LINE, subclass form; BLOCKS and INSERT give nothing")
            << "line_subclass.dxf" << QStringList{"0 0 0", "1 2 3"}
            << QStringList{"1 102: 1 2"} << QStringList{"1 A"} << QStringList();
        QTest::newRow("LINE, old form; one without a layer gives nothing")
            << "line_old.dxf" << QStringList{"0 0 0", "1 2 3"} << QStringList{"1 102: 1 2"}
            << QStringList{"1 A"} << QStringList();
        QTest::newRow("LINE without z ends at the next entity")
            << "line_without_z.dxf" << QStringList{"1 2 0", "3 4 0", "5 6 7", "8 9 10"}
            << QStringList{"1 102: 1 2", "2 102: 3 4"} << QStringList{"1 A", "2 B"}
            << QStringList();
        // Layers are numbered as entities first use them: B gets 1 and A gets 2, and the third
        // line joins layer 1 again. Each line makes its own two nodes, so the origin appears three
        // times.
        QTest::newRow("numbers by first use, not by the LAYER table")
            << "layer_order.dxf"
            << QStringList{"0 0 0", "1 1 1", "0 0 0", "2 2 2", "0 0 0", "3 3 3"}
            << QStringList{"1 102: 1 2", "2 102: 3 4", "1 102: 5 6"}
            << QStringList{"1 B", "2 A"} << QStringList();
        QTest::newRow("2-D polylines: closed, open, extrusion (0, 0, -1)")
            << "polyline_2d.dxf"
            << QStringList{"0 0 0", "1 0 0", "1 1 0", "0 1 0", "0 0 0", "1 0 0", "1 1 0",
                           "0 1 0", "-1 2 -3", "-4 5 -6"}
            << QStringList{"1 102: 1 2", "1 102: 2 3", "1 102: 3 4", "1 102: 4 1",
                           "2 102: 5 6", "2 102: 6 7", "2 102: 7 8", "3 102: 9 10"}
            << QStringList{"1 Closed", "2 Open", "3 Mirrored"} << QStringList();
        QTest::newRow("3-D polyline closed; form without markers stays open")
            << "polyline_3d.dxf"
            << QStringList{"1 2 3", "4 5 6", "7 8 9", "1 1 1", "2 2 2", "3 3 3"}
            << QStringList{"1 102: 1 2", "1 102: 2 3", "1 102: 3 1", "2 102: 4 5",
                           "2 102: 5 6"}
            << QStringList{"1 P3", "2 Old"} << QStringList();
        // Face records and results: 1,2,3 is a triangle; 1,3,4,2 a quad; 1,2,3,3 with its repeated
        // last index a triangle; -1,-2,3 is taken without signs; 9 names no vertex and gives
        // nothing; then 2,3,4; and 1,2,3,0 a triangle. That makes six elements from seven records.
        QTest::newRow("polyface: 1,2,3 / 1,3,4,2 / 1,2,3,3 / -1,-2,3 / 9 / 2,3,4 / 1,2,3,0")
            << "polyface.dxf" << QStringList{"0 0 0", "1 0 0", "1 1 0", "0 1 0"}
            << QStringList{"1 203: 1 2 3", "1 204: 1 3 4 2", "1 203: 1 2 3", "1 203: 1 2 3",
                           "1 203: 2 3 4", "1 203: 1 2 3"}
            << QStringList{"1 Mesh"} << QStringList();
        // The 3DFACE makes nodes 1 to 4, so the polyface's vertices 1 to 3 become nodes 5 to 7
        // rather than 1 to 3.
        QTest::newRow("polyface after a 3DFACE of its layer counts from its own vertices")
            << "polyface_offset.dxf"
            << QStringList{"10 0 0", "11 0 0", "11 1 0", "10 1 0", "0 0 5", "1 0 5", "1 1 5"}
            << QStringList{"1 204: 1 2 3 4", "1 203: 5 6 7"} << QStringList{"1 F"}
            << QStringList();
        // The first face's third and fourth corners are the same point, yet it keeps type 204,
        // with nodes 3 and 4 both at "1 1 1".
        QTest::newRow("3DFACE: triangle keeps four nodes; one without a layer gives nothing")
            << "face3d.dxf"
            << QStringList{"0 0 0", "1 0 0", "1 1 1", "1 1 1", "0 0 0", "2 0 0", "2 2 0",
                           "0 2 0"}
            << QStringList{"1 204: 1 2 3 4", "2 204: 5 6 7 8"} << QStringList{"1 F", "2 G"}
            << QStringList();
        // Text gives a node and a label but no element. The label key is the node number, so "1 3:
        // ..." is layer 1, node 3.
        QTest::newRow("TEXT and MTEXT")
            << "text.dxf" << QStringList{"1 2 3", "4 5 6", "7 8 9", "-1 2 -3"} << QStringList()
            << QStringList{"1 T", "2 M", "3 Turned"}
            << QStringList{"1 1: Hello", "1 3: \\fNoSemicolon", "2 2: Second", "3 4: Back"};
        QTest::newRow("escapes: \\U+ in names and texts, MTEXT's own in MTEXT only")
            << "text_escapes.dxf" << QStringList{"1 2 3", "4 5 6"} << QStringList()
            << QStringList{QStringLiteral("1 Caf\u00e9")}
            << QStringList{QStringLiteral("1 1: Caf\u00e9 \\{x\\}"),
                           QStringLiteral("1 2: {\\fArial|b0;Stra\u00dfe} \\ {x} x^2 \\P")};
        QTest::newRow("LWPOLYLINE, CIRCLE, POINT, INSERT and polygon meshes give nothing")
            << "ignored.dxf" << QStringList{"0 0 0", "1 1 1"} << QStringList{"1 102: 1 2"}
            << QStringList{"1 Kept"} << QStringList();
    }

    // Each QCOMPARE ends the row at its first mismatch, so a wrong node list hides the element,
    // layer and label results.
    void entities()
    {
        QFETCH(QString, file);
        const auto importer = readFixture(file);
        const AnalysisModel *model = importer->model();
        QVERIFY(model);
        QFETCH(QStringList, expectedNodes);
        QCOMPARE(nodes(*model), expectedNodes);
        QFETCH(QStringList, expectedElements);
        QCOMPARE(elements(*model), expectedElements);
        QFETCH(QStringList, expectedLayers);
        QCOMPARE(layers(*model), expectedLayers);
        QFETCH(QStringList, expectedLabels);
        QCOMPARE(labels(*model), expectedLabels);
    }

    void faceRecord_unknownIndexIsLogged()
    {
        // The test fails unless this debug message is emitted. Element No 5 and Layer Node No 9
        // fit the fifth face record of polyface.dxf, the lone index 9, and six elements remain
        // after it.
        QTest::ignoreMessage(
            QtDebugMsg,
            "Illegal Node No : Group Prop No = 1, Element No = 5, Layer Node No = 9");
        const auto importer = readFixture(QStringLiteral("polyface.dxf"));
        QCOMPARE(importer->model()->elementCount(), 6u);
    }

    void ocsAxes_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<QStringList>("expected");

        QTest::newRow("up: identity") << 0.0 << 0.0 << 1.0
                                      << QStringList{"1 0 0", "0 1 0", "0 0 1"};
        QTest::newRow("down: mirrored in x") << 0.0 << 0.0 << -1.0
                                             << QStringList{"-1 0 0", "0 1 0", "0 0 -1"};
        QTest::newRow("x axis: world z rule") << 1.0 << 0.0 << 0.0
                                              << QStringList{"0 1 0", "0 0 1", "1 0 0"};
        // 0.015 is under 1/64 = 0.015625 in both x and y, so the first axis is world y crossed
        // with the direction. (1, 0, -0.015) scaled to unit length gives (0.999888, 0,
        // -0.0149983). The third row is the direction as passed, which prints as "0.015 0 1".
        QTest::newRow("just under 1/64: world y rule")
            << 0.015 << 0.0 << 1.0 << QStringList{"0.999888 0 -0.0149983", "0 1 0", "0.015 0 1"};
        QTest::newRow("zero length: identity") << 0.0 << 0.0 << 0.0
                                               << QStringList{"1 0 0", "0 1 0", "0 0 1"};
    }

    void ocsAxes()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        // Rows 0, 1 and 2 are the first, second and third OCS axes, each printed through pointText
        // so that -0 shows as 0.
        const OcsMatrix axes = DxfInterface::ocsAxes(x, y, z);
        QStringList rows;
        for (int row = 0; row < 3; ++row) {
            const Point3D axis = axes.axis(row);
            rows << pointText(axis.x, axis.y, axis.z);
        }
        QFETCH(QStringList, expected);
        QCOMPARE(rows, expected);
    }
};

KELVA_TEST(TestDxfEntities)
#include "tst_dxfentities.moc"
