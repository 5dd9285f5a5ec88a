/*
 * Tests SimpleSphereLayer, which draws a sphere per record on point and line objects, sized and
 * coloured from record fields, and frames selected records with a cube. Settings come from a
 * 40-entry list (settingsFields), read either through the model's createVisualizationLayer or
 * directly. They must round-trip, with the colour scale carried separately through
 * colorScaleRecords and readColorScale. Geometry is checked through glyphFeedback extents, and the
 * last test renders lit pixels to check half-transparent colouring and that blending is left off.
 */
#include "colorscaletestutil.h"
#include "glyphlayertest.h"
#include "simplescene.h"
#include "simplespherelayer.h"
#include "testregistry.h"

#include <QTest>

class TestSimpleSphereLayer : public QObject
{
    Q_OBJECT

private slots:
    void readSettings_data();
    void readSettings();
    void roundTrip();
    void spheresOnPointsAndLines();
    void selectedSphereAndItsBox();
    void halfAlphaSphere();
};

void TestSimpleSphereLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("colorField");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QColor>("color");
    // Field 17 holds the division count: 2 reads as 4, 100 as 40, and an empty entry keeps 20.
    QTest::newRow("2 divisions store 4") << FieldMap{{17, "2"}} << 4 << -1 << -1
                                         << QColor(Qt::blue);
    QTest::newRow("100 divisions store 40") << FieldMap{{17, "100"}} << 40 << -1 << -1
                                            << QColor(Qt::blue);
    QTest::newRow("empty keeps") << FieldMap{{17, ""}} << 20 << -1 << -1 << QColor(Qt::blue);
    // Field 5 selects the colour field counting from 1: 1 gives V (0) with an empty scale, while 0
    // keeps the fixed colour. 2 would be T, a text component, and is refused.
    QTest::newRow("a colour field makes an empty scale") << FieldMap{{5, "1"}} << 20 << 0 << 0
                                                         << QColor(Qt::blue);
    QTest::newRow("0 keeps the fixed colour") << FieldMap{{5, "0"}} << 20 << -1 << -1
                                              << QColor(Qt::blue);
    QTest::newRow("a text component cannot colour") << FieldMap{{5, "2"}} << 20 << -1 << -1
                                                    << QColor(Qt::blue);
    // Fields 13..15 are colour fractions and are used only when all three are present: 1, 0, 0
    // gives red, and a missing one keeps blue.
    QTest::newRow("one fraction empty keeps the colour")
        << FieldMap{{13, "1"}, {15, "0"}} << 20 << -1 << -1 << QColor(Qt::blue);
    QTest::newRow("fractions") << FieldMap{{13, "1"}, {14, "0"}, {15, "0"}} << 20 << -1 << -1
                               << QColor(Qt::red);
}

// A colour field without entries leaves every sphere opaque blue.
void TestSimpleSphereLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(int, divisions);
    QFETCH(int, colorField);
    QFETCH(int, entries);
    QFETCH(QColor, color);
    SimpleScene scene(3, QStringLiteral("V,T"), QStringLiteral("Double,String"));
    scene.addObject(QStringLiteral("P"), {{0, 0, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,7,a"});
    scene.finish();
    const QuietLog quiet;
    // Built through the model's factory for KindCode rather than the constructor; the cast relies
    // on that factory returning a SimpleSphereLayer.
    auto *layer = static_cast<SimpleSphereLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimpleSphereLayer::KindCode, QStringLiteral("s"), settingsFields(fields),
        false));
    QCOMPARE(layer->divisionCount(), divisions);
    QCOMPARE(layer->colorField(), colorField);
    QCOMPARE(layer->colorScale() ? layer->colorScale()->count() : -1, entries);
    QCOMPARE(layer->fixedColor(), color);
    const SimpleObjData *records =
        static_cast<SimpleStepData *>(scene.data->stepData(0))->getObjData(QStringLiteral("P"));
    QCOMPARE(layer->recordColor(records, 0), color);
}

void TestSimpleSphereLayer::roundTrip()
{
    SimpleScene scene(3, QStringLiteral("V,W"), QStringLiteral("Double,Double"));
    scene.finish();
    SimpleSphereLayer layer(&scene.model, scene.data, 9);
    // Colour field 1 (W) is written as 2 in field 5, the count-from-1 form that field 5 is read
    // in. A division count of 7 stays 7 in field 17.
    layer.setColorField(1);
    layer.setColorScale(makeScale({{0.0, Qt::blue}, {5.0, Qt::red}}).get());
    layer.setSizeField(0);
    layer.setScaleFactor(3.5);
    layer.setFixedSize(0.25);
    layer.setDivisionCount(7);
    layer.setFixedColor(QColor(0, 255, 0));
    QStringList written = settingsFields({});
    layer.writeSettings(written);
    QCOMPARE(written.at(5), QStringLiteral("2"));
    QCOMPARE(written.at(17), QStringLiteral("7"));
    QCOMPARE(written.at(22), QStringLiteral("1"));
    SimpleSphereLayer read(&scene.model, scene.data, 10);
    read.readSettings(written);
    // The colour scale is not part of the settings list, so its records are copied across one by
    // one.
    for (const QStringList &record : layer.colorScaleRecords())
        read.readColorScale(record);
    QStringList again = settingsFields({});
    read.writeSettings(again);
    QCOMPARE(again, written);
    QCOMPARE(entriesOf(*read.colorScale()), entriesOf(*layer.colorScale()));
}

// Point records beyond the object's points have no place; line records sit at their
// depth, at the end for the line's length, nowhere past it.
void TestSimpleSphereLayer::spheresOnPointsAndLines()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{10, 10, 0}});
    scene.addObject(QStringLiteral("L"), {{30, 30, 10}, {30, 30, 0}}, true);
    scene.addRecords(QStringLiteral("P"), {"0,1", "1,1"});
    scene.addRecords(QStringLiteral("L"), {"4,1", "10,1", "10.0000005,1"});
    scene.finish();
    SimpleSphereLayer layer(&scene.model, scene.data, 9);
    layer.setDivisionCount(4);
    const Feedback feedback = glyphFeedback(&layer);
    // Division count 4 gives 8 polygons per sphere. There are three spheres: the point record 0,
    // and the line records at depths 4 and 10.
    QCOMPARE(feedback.polygons(), 3 * 8);
    const auto polygons = feedback.of(FeedbackPrimitive::Polygon);
    // With the default size each extent is the centre ±1. The point sphere is at (10, 10, 0),
    // depth 4 sits at z 6 so its top is z 7, and the end sphere at z 0 bottoms at -1.
    QVERIFY(near(Extent(polygons.mid(0, 8)).low, QVector3D(9, 9, -1)));
    QVERIFY(near(Extent(polygons.mid(8, 8)).high, QVector3D(31, 31, 7)));
    QVERIFY(near(Extent(polygons.mid(16, 8)).low, QVector3D(29, 29, -1)));
}

// Size 2.5 times 4: radius 10, a cube 26 wide, the box the centre give or take 10. A
// point object's selected record is drawn and framed but never boxed.
void TestSimpleSphereLayer::selectedSphereAndItsBox()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{32, 32, 10}, {32, 32, -10}}, true);
    scene.addObject(QStringLiteral("P"), {{5, 5, 0}});
    scene.addRecords(QStringLiteral("L"), {"10,2.5"});
    scene.addRecords(QStringLiteral("P"), {"0,0.5"});
    scene.finish();
    scene.data->select(0, {0, 1}, false, false);
    SimpleSphereLayer layer(&scene.model, scene.data, 9);
    layer.setSizeField(0);
    layer.setScaleFactor(4);
    const Feedback feedback = glyphFeedback(&layer);
    // Two cubes of 12 edges each: one for the line record and one for the point record.
    QCOMPARE(feedback.lines(), 24);
    const Extent cube(feedback.of(FeedbackPrimitive::Line).mid(0, 12));
    QVERIFY(near(cube.size(), QVector3D(26, 26, 26)));
    const BoundingBox box = layer.getSelectedBoundary();
    // The line record at depth 10 on a line from z 10 to -10 sits at z 0, so the box is 32 - 10 =
    // 22 in x, 32 + 10 = 42 in y and 0 + 10 = 10 in z.
    QCOMPARE(box.xmin, 22.0);
    QCOMPARE(box.zmax, 10.0);
    QCOMPARE(box.ymax, 42.0);
}

// Over black, a sphere coloured at half alpha by its scale shows at its centre at most
// three quarters as bright as the opaque one, and not black; blending is off after it;
// the selection cube stays opaque yellow.
void TestSimpleSphereLayer::halfAlphaSphere()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{32, 32, 0}});
    scene.addRecords(QStringLiteral("P"), {"0,1"});
    scene.finish();
    scene.data->select(0, {0}, false, false);
    SimpleSphereLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(20);
    layer.setColorField(0);
    bool blend = true;
    int yellow = 0;
    // Renders the sphere red at the given scale transparency, with depth testing and one light. It
    // records whether blending is still on and how many yellow pixels show, then returns the red
    // channel just above the centre.
    const auto redAtCentre = [&](int transparency) {
        // Both scale ends are red, so every value maps to red and only transparency differs
        // between calls.
        auto scale = makeScale({{0.0, Qt::red}, {2.0, Qt::red}});
        scale->setTransparency(transparency);
        layer.setColorScale(scale.get());
        GlTestWidget widget;
        const QImage frame = widget.render([&] {
            pixelProjection();
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_LIGHTING);
            glEnable(GL_LIGHT0);
            // w = 0 makes this a directional light shining along +z toward the viewer side.
            const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
            glLightfv(GL_LIGHT0, GL_POSITION, position);
            layer.draw(nullptr);
            blend = glIsEnabled(GL_BLEND);
        });
        yellow = countNear(frame, QRect(0, 0, 64, 64), Qt::yellow, 8);
        return frame.pixelColor(32, 31).red();
    };
    const int opaque = redAtCentre(100);
    const int half = redAtCentre(50);
    // blend comes from the last render, the half-alpha one.
    QVERIFY(!blend);
    QVERIFY2(yellow > 100, qPrintable(QString::number(yellow)));
    QVERIFY2(opaque > 100, qPrintable(QString::number(opaque)));
    QVERIFY2(half > 10 && half <= opaque * 3 / 4, qPrintable(QString::number(half)));
}

KELVA_TEST(TestSimpleSphereLayer)
#include "tst_simplespherelayer.moc"
