/*
 * Checks SimpleCylinderLayer, which draws cylinder sections along a line object from its depth
 * records, sized and coloured by fields or by fixed settings. The tests read settings through the
 * model, then draw with the shared glyph test helpers. They compare feedback triangle counts and
 * extents in model units, sample lit pixels, and check the selection box.
 */
#include "colorscale.h"
#include "colorscaletestutil.h"
#include "glyphlayertest.h"
#include "simplecylinderlayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

class TestSimpleCylinderLayer : public QObject
{
    Q_OBJECT

private slots:
    void readSettings_data();
    void readSettings();
    void depthRecordsSizedAndColouredByTheFirst();
    void sectionRingsSquareToTheLine();
};

void TestSimpleCylinderLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<int>("divisions");
    QTest::addColumn<int>("entries");
    // Field 5 naming the Double component builds a new 11-entry scale spanning the records' values
    // 1 to 3, with 20 divisions. With fields 9 and 17 set, 40 divisions and 3 entries are
    // expected. Field 17 alone set to 2 gives 4 divisions and no scale.
    QTest::newRow("a colour field fills a new scale") << FieldMap{{5, "1"}} << 20 << 11;
    QTest::newRow("its own partitions replace the filling")
        << FieldMap{{5, "1"}, {9, "2"}, {17, "100"}} << 40 << 3;
    QTest::newRow("2 divisions store 4") << FieldMap{{17, "2"}} << 4 << -1;
}

void TestSimpleCylinderLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(int, divisions);
    QFETCH(int, entries);
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{0, 0, 10}, {0, 0, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0,1", "5,3"});
    scene.finish();
    auto *layer = static_cast<SimpleCylinderLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimpleCylinderLayer::KindCode, QStringLiteral("c"), settingsFields(fields),
        false));
    QCOMPARE(layer->divisionCount(), divisions);
    QCOMPARE(layer->colorScale() ? layer->colorScale()->count() : -1, entries);
    if (entries == 11) {
        QCOMPARE(layer->colorScale()->value(0).toDouble(), 1.0);
        QCOMPARE(layer->colorScale()->value(10).toDouble(), 3.0);
    }
}

// Depths 0, 30 and 60 along y: cylinders 0-30 and 30-60 with the first two records'
// radius and colour; the third record draws nothing and is never boxed; with the
// search result on, a record whose own row does not match draws nothing.
void TestSimpleCylinderLayer::depthRecordsSizedAndColouredByTheFirst()
{
    SimpleScene scene(4, QStringLiteral("V,T"), QStringLiteral("Double,String"));
    // The line runs at x 32 from y 0 to 64, and each record spans to the next record's depth,
    // giving 0 to 30 and 30 to 60; the last record has no next one and draws nothing.
    scene.addObject(QStringLiteral("L"), {{32, 0, 0}, {32, 64, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0,4,a", "30,8,b", "60,12,c"});
    scene.finish();
    scene.data->select(0, {2}, false, false);
    SimpleCylinderLayer layer(&scene.model, scene.data, 9);
    // 4 divisions give 16 triangles per cylinder; the value field acts as the radius, so values 4
    // and 8 give widths 8 and 16.
    layer.setDivisionCount(4);
    layer.setSizeField(0);
    layer.setColorField(0);
    layer.setColorScale(makeScale({{4.0, Qt::blue}, {8.0, Qt::red}}, false).get());
    const Feedback feedback = glyphFeedback(&layer);
    QCOMPARE(feedback.polygons(), 2 * 16);
    QCOMPARE(feedback.lines(), 0);
    const auto polygons = feedback.of(FeedbackPrimitive::Polygon);
    QVERIFY(near(Extent(polygons.mid(0, 16)).size(), QVector3D(8, 30, 8)));
    QVERIFY(near(Extent(polygons.mid(16, 16)).size(), QVector3D(16, 30, 16)));
    // Record 2 is selected but draws nothing, so no selection box is set.
    QVERIFY(!layer.getSelectedBoundary().isValid());

    GlTestWidget widget;
    const QImage frame = widget.render([&] {
        pixelProjection();
        glEnable(GL_DEPTH_TEST);
        glEnable(GL_LIGHTING);
        glEnable(GL_LIGHT0);
        const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
        glLightfv(GL_LIGHT0, GL_POSITION, position);
        layer.draw(nullptr);
    });
    // Image rows count from the top of the 64-pixel frame, so rows 48 and 18 are model y 15 and
    // 45, the middles of the two cylinders.
    const QColor low = frame.pixelColor(32, 63 - 15);
    const QColor high = frame.pixelColor(32, 63 - 45);
    QVERIFY2(low.blue() > 150 && low.red() < 60, qPrintable(low.name()));
    QVERIFY2(high.red() > 150 && high.blue() < 60, qPrintable(high.name()));

    // Only the row with text b matches, leaving its single cylinder.
    showSearchResult(scene.data, 1, {"b"});
    QCOMPARE(glyphFeedback(&layer).polygons(), 16);
}

// On a vertical line both rings of a section lie flat; across a bend each end stands
// square to its own segment.
void TestSimpleCylinderLayer::sectionRingsSquareToTheLine()
{
    SimpleScene scene(5, QStringLiteral("V"), QStringLiteral("Double"));
    // Records hold start depth, end depth and value. 3 to 7 lies on the vertical segment at z 17
    // to 13. 5 to 17.0710678 runs from z 15 across the bend to halfway along the diagonal segment,
    // at (35, 30, 5).
    scene.addObject(QStringLiteral("L"), {{30, 30, 20}, {30, 30, 10}, {40, 30, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"3,7,1", "5,17.0710678,1"});
    scene.finish();
    scene.data->select(0, {0}, false, false);
    SimpleCylinderLayer layer(&scene.model, scene.data, 9);
    layer.setDivisionCount(4);
    layer.setFixedSize(2);
    const Feedback feedback = glyphFeedback(&layer);
    QCOMPARE(feedback.polygons(), 2 * 16);
    // Selecting record 0 adds a box of 12 edges spanning z 13 to 17.
    QCOMPARE(feedback.lines(), 12);
    const auto polygons = feedback.of(FeedbackPrimitive::Polygon);
    for (const FeedbackPrimitive *p : polygons.mid(0, 16)) {
        for (const QVector3D &v : p->positions)
            QVERIFY(qAbs(modelZ(v.z()) - 17) < 1e-3f || qAbs(modelZ(v.z()) - 13) < 1e-3f);
    }
    QVERIFY(near(Extent(polygons.mid(0, 16)).size(), QVector3D(4, 4, 4)));
    // The bent one: the first disc flat at z = 15, the second across (1, 0, -1) at (35, 30, 5).
    for (const FeedbackPrimitive *p : polygons.mid(16 + 8, 4)) {
        for (const QVector3D &v : p->positions)
            QVERIFY(qAbs(modelZ(v.z()) - 15) < 1e-3f);
    }
    for (const FeedbackPrimitive *p : polygons.mid(16 + 12, 4)) {
        for (const QVector3D &v : p->positions)
            QVERIFY(qAbs((v.x() - 35) - (modelZ(v.z()) - 5)) < 1e-3f);
    }
    const BoundingBox box = layer.getSelectedBoundary();
    QCOMPARE(box.zmin, 13.0);
    QCOMPARE(box.zmax, 17.0);

    // Drawn straight, without the glyph's list, the same triangles come out.
    const Feedback straight = glyphFeedback(&layer, nullptr, false);
    QCOMPARE(straight.polygons(), feedback.polygons());
    for (int i = 0; i < polygons.size(); ++i) {
        for (int v = 0; v < 3; ++v)
            QVERIFY(near(straight.of(FeedbackPrimitive::Polygon).at(i)->positions.at(v),
                         polygons.at(i)->positions.at(v), 1e-4f));
    }
}

KELVA_TEST(TestSimpleCylinderLayer)
#include "tst_simplecylinderlayer.moc"
