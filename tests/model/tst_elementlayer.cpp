/*
 * Tests ElementLayer, mainly what finalize derives from the layer's elements and from the model's
 * ModelInfoFile. Those results include the surviving dimension groups, the layer colour and
 * dimension, the sorted used-node and used-element lists, the layer record settings and texture
 * anchors. Later tests cover the setters that copy colour, flags and names into the layer record
 * and emit updated, colorUpdated, displayNameUpdated or the model's itemChanged. LabelLayer
 * overrides drawLabel so label drawing can be checked against the GL state of that moment.
 * StyledLayer answers true to isVisualizationLayer so the renaming path can be tested. The last
 * two tests cover DXF MTEXT output and a layer that has no surface.
 */
#include "analysismodel.h"
#include "elementgroup.h"
#include "elementlayer.h"
#include "glhelper.h"
#include "layerinfoconfig.h"
#include "layerrecord.h"
#include "modelbuilder.h"
#include "modelinfofile.h"
#include "testregistry.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextStream>
#include <QtGui/qopengl.h>

#include <vector>

namespace {

// Copies the layer's raw used-node array into a vector, so QCOMPARE can compare it and print both
// sides on failure.
std::vector<int> usedNodes(const ElementLayer &layer)
{
    return std::vector<int>(layer.usedNodes(), layer.usedNodes() + layer.usedNodeCount());
}

// Does the same as usedNodes for the used-element array.
std::vector<int> usedElements(const ElementLayer &layer)
{
    return std::vector<int>(layer.usedElements(),
                            layer.usedElements() + layer.usedElementCount());
}

// Records every label the layer hands to the view, with the GL state at that moment.
class LabelLayer : public ElementLayer
{
public:
    using ElementLayer::ElementLayer;

    // One recorded label. It holds the position and text passed in, the size, the GL current
    // colour, and whether lighting and blending were on at the call.
    struct Label
    {
        Point3D at;
        QByteArray text;
        int size;
        QColor color;
        bool lighting;
        bool blending;
    };
    QList<Label> labels;

protected:
    // Draws nothing. It reads the GL colour and enable flags, so the test sees the state the layer
    // set up for this label.
    void drawLabel(GLWidget *, double x, double y, double z, const QByteArray &text,
                   int size) override
    {
        GLfloat c[4];
        glGetFloatv(GL_CURRENT_COLOR, c);
        labels.append({Point3D(x, y, z), text, size, QColor::fromRgbF(c[0], c[1], c[2], c[3]),
                       glIsEnabled(GL_LIGHTING) == GL_TRUE, glIsEnabled(GL_BLEND) == GL_TRUE});
    }
};

class StyledLayer : public ElementLayer
{
public:
    using ElementLayer::ElementLayer;
    // Returning true sends setDisplayName down the path that renames the layer and its record, as
    // checked in setDisplayName().
    bool isVisualizationLayer() const override { return true; }
};

} // namespace

class TestElementLayer : public QObject
{
    Q_OBJECT

private slots:
    void finalizeKeepsFilledGroups_data();
    void finalizeKeepsFilledGroups();
    void usedListsAreSortedWithoutRepeats();
    void finalizeTakesSettingsRecord();
    void textureModelsAndAnchors();
    void setColorSignals();
    void flagSettersCopyIntoRecord_data();
    void flagSettersCopyIntoRecord();
    void setDisplayName();
    void labelsDrawn_data();
    void labelsDrawn();
    void mtextEntities();
    void layerWithoutGroupsAnswersNeutrally();
};

// Each row names the type codes put into layer 7 and says which of group slots 0–2 survive
// finalize. It also gives the dimension and colour the layer should take. The three slots are
// given distinct colours (point blue, line green, surface red). The layer's colour thus shows
// which slot it took: the highest surviving one.
void TestElementLayer::finalizeKeepsFilledGroups_data()
{
    QTest::addColumn<QList<int>>("typeCodes");
    QTest::addColumn<QList<bool>>("slotsFilled");
    QTest::addColumn<int>("dimension");
    QTest::addColumn<QColor>("color");

    const QColor point(0, 0, 255), line(0, 255, 0), surface(255, 0, 0);
    QTest::newRow("lines only") << QList<int>{102, 102} << QList<bool>{false, true, false} << 1
                                << line;
    QTest::newRow("points only") << QList<int>{1} << QList<bool>{true, false, false} << 0 << point;
    QTest::newRow("surface over line") << QList<int>{102, 203} << QList<bool>{false, true, true}
                                       << 2 << surface;
    QTest::newRow("solid in surface slot") << QList<int>{304} << QList<bool>{false, false, true}
                                           << 2 << surface;
    // With only a text and no elements, every slot is dropped. The dimension becomes -1 and the
    // colour black.
    QTest::newRow("labels only") << QList<int>{} << QList<bool>{false, false, false} << -1
                                 << QColor(0, 0, 0);
}

void TestElementLayer::finalizeKeepsFilledGroups()
{
    QFETCH(QList<int>, typeCodes);
    QFETCH(QList<bool>, slotsFilled);
    QFETCH(int, dimension);
    QFETCH(QColor, color);

    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    addNodes(model, 4);
    const int nodes[] = {10, 20, 30, 40};
    // The text on layer 7 makes sure model.elementLayer(7) finds the layer even in the row that
    // adds no elements.
    model.addText(7, 10, QStringLiteral("label"));
    for (int i = 0; i < typeCodes.size(); ++i)
        model.addElement(i + 1, typeCodes.at(i), 7, nodes);
    ElementLayer *layer = model.elementLayer(7);
    // All three groups exist before finalize, whatever the elements are. finalize then drops the
    // empty ones.
    layer->group(0)->setColor(QColor(0, 0, 255));
    layer->group(1)->setColor(QColor(0, 255, 0));
    layer->group(2)->setColor(QColor(255, 0, 0));

    layer->finalize(model.modelInfoFile());

    for (int slot = 0; slot < 3; ++slot)
        QCOMPARE(layer->group(slot) != nullptr, slotsFilled.at(slot));
    // Slot 3 answers the same group as slot 2, which is why a solid (304) fills the surface slot.
    QCOMPARE(layer->group(3), layer->group(2));
    QCOMPARE(layer->dimension(), dimension);
    QCOMPARE(layer->color(), color);
    // A layer read without a record gets one in its own colour.
    const LayerRecord *record = model.modelInfoFile()->layerRecord(QStringLiteral("7"));
    QVERIFY(record);
    QCOMPARE(QColor::fromRgbF(record->color[0], record->color[1], record->color[2],
                              record->color[3]),
             color);
}

// Model element 0 belongs to layer 2, and elements 1–4 belong to layer 1. The used nodes of layer
// 1 are 20, 10, 30, 40 and 60, which are indices 0, 1, 2, 3 and 5, sorted without repeats. The
// point element (index 2) adds node index 5, but it does not appear among the used elements.
void TestElementLayer::usedListsAreSortedWithoutRepeats()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    addNodes(model, 6);
    const int point[] = {60};
    const int line[] = {20, 10};
    const int first[] = {10, 20, 30};
    const int second[] = {30, 40, 20};
    const int elsewhere[] = {40, 50, 60};
    model.addElement(1, 203, 2, elsewhere);
    model.addElement(2, 203, 1, second);
    model.addElement(3, 1, 1, point);
    model.addElement(4, 102, 1, line);
    model.addElement(5, 203, 1, first);
    ElementLayer *layer = model.elementLayer(1);
    layer->finalize(model.modelInfoFile());

    QCOMPARE(usedNodes(*layer), (std::vector<int>{0, 1, 2, 3, 5}));
    QCOMPARE(usedElements(*layer), (std::vector<int>{1, 3, 4}));

    // An element listed twice is used once.
    ElementLayer *bulk = model.createElementLayer(3, QStringLiteral("bulk"), nullptr);
    // Listing element 4 twice leaves it in once. Element 0 comes from layer 2, so setElements can
    // take elements outside the layer. Its nodes 3–5 join nodes 0–2 from element 4.
    const int listed[] = {4, 0, 4};
    bulk->setElements(2, listed, 3);
    bulk->finalize(model.modelInfoFile());
    QCOMPARE(usedElements(*bulk), (std::vector<int>{0, 4}));
    QCOMPARE(usedNodes(*bulk), (std::vector<int>{0, 1, 2, 3, 4, 5}));

    // clearElements empties both used lists.
    bulk->clearElements();
    QCOMPARE(bulk->usedNodeCount(), 0);
    QCOMPARE(bulk->usedElementCount(), 0);
}

// createElementLayer already makes a record under the layer name, so the records can be edited
// before finalize reads them. The alpha of 0.25 makes rock transparent. Its record text becomes
// the display name, and visible = false hides it. Sand's record text is emptied, so its display
// name falls back to the layer name.
void TestElementLayer::finalizeTakesSettingsRecord()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    addNodes(model, 3);
    ElementLayer *rock = model.createElementLayer(1, QStringLiteral("rock"), nullptr);
    ElementLayer *sand = model.createElementLayer(2, QStringLiteral("sand"), nullptr);
    const int triangle[] = {10, 20, 30};
    model.addElement(1, 203, 1, triangle);
    model.addElement(2, 203, 2, triangle);

    LayerRecord *rockRecord = model.modelInfoFile()->layerRecord(QStringLiteral("rock"));
    QVERIFY(rockRecord);
    const float shown[4] = {0.0f, 0.5f, 1.0f, 0.25f};
    std::copy_n(shown, 4, rockRecord->color);
    rockRecord->text = QStringLiteral("Rock layer");
    rockRecord->visible = false;
    model.modelInfoFile()->layerRecord(QStringLiteral("sand"))->text.clear();

    rock->finalize(model.modelInfoFile());
    sand->finalize(model.modelInfoFile());

    QCOMPARE(rock->color(), QColor::fromRgbF(0.0, 0.5, 1.0, 0.25));
    QVERIFY(rock->isTransparent());
    QCOMPARE(rock->displayName(), QStringLiteral("Rock layer"));
    QVERIFY(!rock->isVisible());
    QCOMPARE(sand->displayName(), QStringLiteral("sand"));
    QVERIFY(sand->isVisible());
    QVERIFY(!sand->isTransparent());
}

// The settings hold two texture lines for rock and one for another layer, which rock ignores.
// textureModels(0) returns both rock entries in file order, and textureModels(3) returns only the
// second. The four nodes span x 0..10, y 0..10 and z 0..3, so every entry's anchor is the box
// centre (5, 5, 1.5). The layer's anchors are those of its surface group.
void TestElementLayer::textureModelsAndAnchors()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    model.modelInfoFile()->load(QByteArrayLiteral(
        "3,rock,1,First,Sans,10,0,0,0,1,1,1,1\r\n"
        "3,other,1,Elsewhere,Sans,10,0,0,0,1,1,1,1\r\n"
        "3,rock,3,Third,Sans,10,0,0,0,1,1,1,1\r\n"));
    for (int i = 0; i < 4; ++i)
        model.addNode(i + 1, 10.0 * (i % 2), 10.0 * (i / 2), i);
    ElementLayer *rock = model.createElementLayer(1, QStringLiteral("rock"), nullptr);
    const int line[] = {1, 4};
    const int triangle[] = {1, 2, 3};
    model.addElement(1, 102, 1, line);
    model.addElement(2, 203, 1, triangle);
    rock->finalize(model.modelInfoFile());

    const QList<LayerInfoConfig *> all = rock->textureModels(0);
    QCOMPARE(all.size(), 2);
    QCOMPARE(all.at(0)->title, QStringLiteral("First"));
    QCOMPARE(rock->textureModels(3), QList<LayerInfoConfig *>{all.at(1)});
    const Point3D centre(5.0, 5.0, 1.5);
    for (const LayerInfoConfig *entry : all) {
        QCOMPARE(entry->anchor.x, centre.x);
        QCOMPARE(entry->anchor.y, centre.y);
        QCOMPARE(entry->anchor.z, centre.z);
    }
    const QList<Point3D> anchors = rock->group(2)->anchorPoints();
    QCOMPARE(rock->anchorPoints().size(), anchors.size());
    for (int i = 0; i < anchors.size(); ++i)
        QCOMPARE(rock->anchorPoints().at(i).x, anchors.at(i).x);

    // Without texture models the layer keeps no anchors and answers its centre.
    ElementLayer *plain = model.createElementLayer(2, QStringLiteral("plain"), nullptr);
    model.addElement(3, 203, 2, triangle);
    plain->finalize(model.modelInfoFile());
    QVERIFY(plain->textureModels(0).isEmpty());
    QVERIFY(plain->anchorPoints().isEmpty());
    const Point3D nearest = plain->nearestPoint(100.0, 100.0);
    QCOMPARE(nearest.x, 5.0);
    QCOMPARE(nearest.y, 5.0);
    QCOMPARE(nearest.z, 1.0);
}

void TestElementLayer::setColorSignals()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    ElementLayer *layer = model.createElementLayer(1, QStringLiteral("rock"), nullptr);
    QStringList events;
    connect(layer, &ElementLayer::updated, this, [&] { events << QStringLiteral("updated"); });
    connect(layer, &ElementLayer::colorUpdated, this,
            [&](const QColor &c) { events << QStringLiteral("color ") + c.name(); });

    // Setting white is no change for a new layer, so no signal fires.
    layer->setColor(Qt::white);
    QVERIFY(events.isEmpty());

    // A real change emits updated before colorUpdated. It also writes the RGB components into the
    // layer record.
    layer->setColor(QColor(0, 128, 255));
    QCOMPARE(events, QStringList({QStringLiteral("updated"), QStringLiteral("color #0080ff")}));
    const LayerRecord *record = model.modelInfoFile()->layerRecord(QStringLiteral("rock"));
    QCOMPARE(QColor::fromRgbF(record->color[0], record->color[1], record->color[2]),
             QColor(0, 128, 255));

    // Same components, other alpha: a change.
    events.clear();
    layer->setColor(QColor(0, 128, 255, 100));
    QCOMPARE(events.size(), 2);
    QVERIFY(layer->isTransparent());
}

void TestElementLayer::flagSettersCopyIntoRecord_data()
{
    QTest::addColumn<int>("flag");
    QTest::newRow("visible") << 0;
    QTest::newRow("cut") << 1;
    QTest::newRow("fill") << 2;
}

// The three-row tables are indexed by the data row. Each row pairs the record's flag with the
// layer's getter, and both must start true and end false. A single setter call must emit updated
// on the layer once and itemChanged on the model once.
void TestElementLayer::flagSettersCopyIntoRecord()
{
    QFETCH(int, flag);
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    ElementLayer *layer = model.createElementLayer(1, QStringLiteral("rock"), nullptr);
    const LayerRecord *record = model.modelInfoFile()->layerRecord(QStringLiteral("rock"));
    QSignalSpy updated(layer, &ElementLayer::updated);
    QSignalSpy changed(&model, &AnalysisItem::itemChanged);

    const bool flags[3][2] = {{record->visible, layer->isVisible()},
                              {record->cut, layer->isCut()},
                              {record->fill, layer->isFill()}};
    QVERIFY(flags[flag][0] && flags[flag][1]);
    switch (flag) {
    case 0: layer->setVisible(false); break;
    case 1: layer->setCut(false); break;
    default: layer->setFill(false); break;
    }
    const bool after[3][2] = {{record->visible, layer->isVisible()},
                              {record->cut, layer->isCut()},
                              {record->fill, layer->isFill()}};
    QVERIFY(!after[flag][0] && !after[flag][1]);
    QCOMPARE(updated.count(), 1);
    QCOMPARE(changed.count(), 1);
}

// Setting the same display name twice signals only once. On a plain layer getName and the record
// key stay "rock". An empty display name falls back to the layer name.
void TestElementLayer::setDisplayName()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    ModelInfoFile *settings = model.modelInfoFile();
    ElementLayer *plain = model.createElementLayer(5, QStringLiteral("rock"), nullptr);
    plain->finalize(settings);
    QSignalSpy renamed(plain, &ElementLayer::displayNameUpdated);

    plain->setDisplayName(QStringLiteral("Shown"));
    plain->setDisplayName(QStringLiteral("Shown"));
    QCOMPARE(renamed.count(), 1);
    QCOMPARE(renamed.at(0).at(0).toString(), QStringLiteral("Shown"));
    QCOMPARE(plain->getName(), QStringLiteral("rock"));
    QVERIFY(settings->layerRecord(QStringLiteral("rock")));
    plain->setDisplayName(QString());
    QCOMPARE(plain->displayName(), QStringLiteral("rock"));

    // A styled layer takes the new name, and so does its record of the same id.
    const LayerRecord *record = settings->addLayerRecord(QStringLiteral("values"));
    // The record's id serves as the layer number here, and renaming moves the same record object
    // from "values" to "Depth".
    StyledLayer styled(&model, record->id);
    styled.setName(QStringLiteral("values"));
    styled.setDisplayName(QStringLiteral("Depth"));
    QCOMPARE(styled.getName(), QStringLiteral("Depth"));
    QCOMPARE(settings->layerRecord(QStringLiteral("Depth")), record);
    QVERIFY(!settings->layerRecord(QStringLiteral("values")));
}

// state picks the setup, byValue picks drawByValue over draw, and labelCount is the number of
// labels expected. Draw with a visible UCD layer present gives no labels, while drawByValue then
// draws them. A hidden UCD layer behaves like none. A hidden or divided layer draws none either
// way, and so does a model whose text nodes do not exist.
void TestElementLayer::labelsDrawn_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("byValue");
    QTest::addColumn<int>("labelCount");

    QTest::newRow("undivided") << "" << false << 2;
    QTest::newRow("hidden") << "hidden" << false << 0;
    QTest::newRow("divided") << "divided" << false << 0;
    QTest::newRow("divided, by value") << "divided" << true << 0;
    QTest::newRow("UCD layer shown") << "ucd" << false << 0;
    QTest::newRow("UCD layer shown, by value") << "ucd" << true << 2;
    QTest::newRow("UCD layer hidden") << "hidden ucd" << false << 2;
    QTest::newRow("model without nodes") << "no nodes" << false << 0;
}

void TestElementLayer::labelsDrawn()
{
    QFETCH(QString, state);
    QFETCH(bool, byValue);
    QFETCH(int, labelCount);

    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    if (state != QLatin1String("no nodes"))
        addNodes(model, 2);
    LabelLayer layer(&model, 1);
    // Only two of the three texts can be placed, because node 99 does not exist.
    layer.addText(20, QStringLiteral("A"));
    // This entry is drawn first even though it was added second. Its text arrives as the bytes
    // "B\xe9", its size 2.5 becomes 3, and its alpha of 128 is kept.
    layer.addColorEntry(10, QStringLiteral("B\u00e9"), QColor(255, 0, 0, 128), 2.5f);
    layer.addText(99, QStringLiteral("nowhere"));
    layer.finalize(model.modelInfoFile());
    if (state.contains(QLatin1String("ucd"))) {
        ElementLayer *ucd = model.createElementLayer(2, QStringLiteral("ucd"), nullptr);
        ucd->setDisplayCategory(ElementLayer::UcdCategory);
        ucd->setVisible(!state.startsWith(QLatin1String("hidden")));
        QCOMPARE(model.hasVisibleUcdLayer(), ucd->isVisible());
    } else if (state == QLatin1String("hidden")) {
        layer.setVisible(false);
    } else if (state == QLatin1String("divided")) {
        layer.divide(nullptr);
    }

    GlTestWidget widget;
    // Lighting and blending are switched on before drawing. Each label must see both off, and both
    // must be on again afterwards.
    widget.withContext([&] {
        glEnable(GL_LIGHTING);
        glEnable(GL_BLEND);
        if (byValue)
            layer.drawByValue(nullptr, nullptr, nullptr);
        else
            layer.draw(nullptr);
        QVERIFY(glIsEnabled(GL_LIGHTING));
        QVERIFY(glIsEnabled(GL_BLEND));
        glDisable(GL_LIGHTING);
        glDisable(GL_BLEND);
    });

    QCOMPARE(layer.labels.size(), labelCount);
    if (labelCount == 0)
        return;
    const LabelLayer::Label &first = layer.labels.at(0);
    QCOMPARE(first.text, QByteArray("B\xe9"));
    QCOMPARE(first.size, 3);
    QCOMPARE(first.at.x, 0.0);
    QVERIFY(colorNear(first.color, QColor(255, 0, 0)));
    QCOMPARE(first.color.alpha(), 128);
    QVERIFY(!first.lighting && !first.blending);
    const LabelLayer::Label &second = layer.labels.at(1);
    QCOMPARE(second.text, QByteArray("A"));
    QCOMPARE(second.size, 1);
    QCOMPARE(second.at.z, 3.0);
    // A plain text label has size 1 and is drawn in white.
    QVERIFY(colorNear(second.color, QColor(255, 255, 255)));
}

void TestElementLayer::mtextEntities()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    model.addNode(10, 0.5, 1.25, -3.0);
    model.addNode(20, 2.0, 0.0, 7.0);
    // With the offset enabled, 1000 and 2000 are added to x and y but not to z. For example, node
    // 10 (0.5, 1.25, -3) is written at (1000.5, 2001.25, -3).
    model.setOffsetEnabled(true);
    model.setOffset(1000.0, 2000.0);
    model.addText(4, 20, QStringLiteral("B"));
    model.addText(4, 10, QStringLiteral("Top\nBottom"));
    // The text at node 99 has no node and is left out of the output.
    model.addText(4, 99, QStringLiteral("no node"));
    ElementLayer *layer = model.elementLayer(4);
    layer->setName(QStringLiteral("Labels"));
    layer->finalize(model.modelInfoFile());

    QString text;
    QTextStream out(&text);
    // 4491 is 0x118b. Each MTEXT takes two handles: 0x118c and 0x118e are written, and the counter
    // ends at 4495 (0x118f). The owner 31 is written as 1f, and the newline in the text becomes
    // \P.
    int handle = 4491;
    layer->outputDxf(out, &handle, 31);
    out.flush();

    const QString expected = QStringLiteral(
        "  0\nMTEXT\n  5\n118c\n330\n1f\n100\nAcDbEntity\n  8\nLabels\n100\nAcDbMText\n"
        " 10\n1000.50000000000\n 20\n2001.25000000000\n 30\n-3.00000000000\n"
        " 40\n12.0\n 41\n20.0\n 71\n     7\n 72\n     1\n  1\nTop\\PBottom\n"
        "  0\nMTEXT\n  5\n118e\n330\n1f\n100\nAcDbEntity\n  8\nLabels\n100\nAcDbMText\n"
        " 10\n1002.00000000000\n 20\n2000.00000000000\n 30\n7.00000000000\n"
        " 40\n12.0\n 41\n20.0\n 71\n     7\n 72\n     1\n  1\nB\n");
    QCOMPARE(text, expected);
    QCOMPARE(handle, 4495);
}

// A layer with only a line is named by its number. heightAt answers -999999.0, yet found still
// reads true afterwards. The surface point queries return nothing, -1 or an empty string.
// nearestPoint returns the centre of the line's box, (1, 2, 3).
void TestElementLayer::layerWithoutGroupsAnswersNeutrally()
{
    AnalysisModel model(QStringLiteral("m.dxf"), 0, QString());
    addNodes(model, 3);
    const int line[] = {10, 30};
    model.addElement(1, 102, 12, line);
    ElementLayer *layer = model.elementLayer(12);
    layer->finalize(model.modelInfoFile());

    QCOMPARE(layer->getName(), QStringLiteral("12"));
    bool found = true;
    QCOMPARE(layer->heightAt(1.0, 2.0, &found), -999999.0);
    QVERIFY(found);
    QCOMPARE(layer->surfacePointCount(), 0);
    QVERIFY(!layer->surfacePoint(0));
    QCOMPARE(layer->surfacePointIndex(nullptr), -1);
    QVERIFY(layer->surfacePointText(nullptr).isEmpty());
    const Point3D centre = layer->nearestPoint(0.0, 0.0);
    QCOMPARE(centre.x, 1.0);
    QCOMPARE(centre.y, 2.0);
    QCOMPARE(centre.z, 3.0);
}

KELVA_TEST(TestElementLayer)
#include "tst_elementlayer.moc"
