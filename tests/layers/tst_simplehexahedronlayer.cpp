#include "colorscale.h"
#include "glyphlayertest.h"
#include "simplehexahedronlayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

class TestSimpleHexaHedronLayer : public QObject
{
    Q_OBJECT

private slots:
    void readSettings_data();
    void readSettings();
    void roundTrip();
    void uprightPrismOnADownwardLine();
    void depthRecordsSpanToTheNext();
    void sectionEndsAndPointObjects();
};

void TestSimpleHexaHedronLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<int>("colorField");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("sizeField");
    QTest::newRow("colour field fills a new scale")
        << FieldMap{{5, "1"}} << 0 << 11 << -1;
    QTest::newRow("its own range then replaces the filling")
        << FieldMap{{5, "1"}, {7, "0"}, {8, "4"}, {9, "4"}} << 0 << 5 << -1;
    QTest::newRow("a text component cannot colour") << FieldMap{{5, "2"}} << -1 << -1 << -1;
    QTest::newRow("a size field past the count is the first")
        << FieldMap{{22, "9"}} << -1 << -1 << 0;
}

void TestSimpleHexaHedronLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(int, colorField);
    QFETCH(int, entries);
    QFETCH(int, sizeField);
    SimpleScene scene(4, QStringLiteral("V,T"), QStringLiteral("Double,String"));
    scene.addObject(QStringLiteral("L"), {{0, 0, 10}, {0, 0, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0,1,a", "5,3,b"});
    scene.finish();
    const QuietLog quiet;
    auto *layer = static_cast<SimpleHexaHedronLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimpleHexaHedronLayer::KindCode, QStringLiteral("h"), settingsFields(fields),
        false));
    QCOMPARE(layer->colorField(), colorField);
    QCOMPARE(layer->colorScale() ? layer->colorScale()->count() : -1, entries);
    QCOMPARE(layer->sizeField(), sizeField);
}

// Field 17 is not the hexahedron's: it is neither written nor read.
void TestSimpleHexaHedronLayer::roundTrip()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.finish();
    SimpleHexaHedronLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(2.5);
    layer.setScaleFactor(0.125);
    layer.setFixedColor(QColor(255, 0, 255));
    QStringList written = settingsFields({});
    layer.writeSettings(written);
    QCOMPARE(written.mid(13, 10), (QStringList{"1", "0", "1", "2.5", "", "", "0.125", "", "", ""}));
    QCOMPARE(written.at(5), QString());
    written[17] = QStringLiteral("8");
    SimpleHexaHedronLayer read(&scene.model, scene.data, 10);
    read.readSettings(written);
    QStringList again = settingsFields({});
    read.writeSettings(again);
    written[17].clear();
    QCOMPARE(again, written);
}

// Size 2 on a vertical line downwards: the corners stand 0.7071 from the axis on both
// axes, the square's sides along x and y.
void TestSimpleHexaHedronLayer::uprightPrismOnADownwardLine()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{30, 30, 10}, {30, 30, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0,1", "4,1"});
    scene.finish();
    SimpleHexaHedronLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(2);
    const Feedback feedback = glyphFeedback(&layer);
    QCOMPARE(feedback.polygons(), 16);
    const float c = 0.70711f;
    for (const FeedbackPrimitive *p : feedback.of(FeedbackPrimitive::Polygon)) {
        for (const QVector3D &v : p->positions) {
            const QVector3D m(v.x() - 30, v.y() - 30, modelZ(v.z()));
            const bool onAxis = qAbs(m.x()) < 1e-3f && qAbs(m.y()) < 1e-3f;
            QVERIFY(onAxis || (qAbs(qAbs(m.x()) - c) < 1e-3f && qAbs(qAbs(m.y()) - c) < 1e-3f));
            QVERIFY(qAbs(m.z() - 10) < 1e-3f || qAbs(m.z() - 6) < 1e-3f);
        }
    }
}

// Depths 0, 2 and 5 along x: prisms 0 to 2 and 2 to 5 sized by the first two records;
// the third record is never drawn, framed or boxed, and two records at one depth give
// no prism.
void TestSimpleHexaHedronLayer::depthRecordsSpanToTheNext()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{10, 30, 0}, {60, 30, 0}}, true);
    scene.addRecords(QStringLiteral("L"), {"0,2", "2,4", "5,6", "8,1", "8,1"});
    scene.finish();
    scene.data->select(0, {2, 4}, false, false);
    SimpleHexaHedronLayer layer(&scene.model, scene.data, 9);
    layer.setSizeField(0);
    const Feedback feedback = glyphFeedback(&layer);
    // 0-2, 2-5, 5-8; 8-8 has no direction.
    QCOMPARE(feedback.polygons(), 3 * 16);
    const auto polygons = feedback.of(FeedbackPrimitive::Polygon);
    const Extent first(polygons.mid(0, 16));
    QVERIFY(near(first.low, QVector3D(10, 30 - 0.70711f, -0.70711f)));
    QVERIFY(near(first.high, QVector3D(12, 30 + 0.70711f, 0.70711f)));
    const Extent second(polygons.mid(16, 16));
    QVERIFY(near(second.size(), QVector3D(3, 2.82843f, 2.82843f)));
    // The selected third record frames its prism 5 to 8; the last never.
    QCOMPARE(feedback.lines(), 12);
    const Extent frame(feedback.of(FeedbackPrimitive::Line));
    QVERIFY(near(frame.low.toVector2D().toVector3D(), QVector3D(15, 30 - 1.3f * 3, 0)));
    BoundingBox box = layer.getSelectedBoundary();
    QCOMPARE(box.xmin, 15.0);
    QCOMPARE(box.xmax, 18.0);
    scene.data->select(0, {4}, false, false);
    QVERIFY(!layer.getSelectedBoundary().isValid());
}

// A section on a vertical line stands square to it at both ends; a bottom within 1e-6
// past the line's end reaches the end, one further off is not drawn. Point objects of
// the same data draw nothing and are never boxed.
void TestSimpleHexaHedronLayer::sectionEndsAndPointObjects()
{
    SimpleScene scene(5, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{30, 30, 20}, {30, 30, 0}}, true);
    scene.addObject(QStringLiteral("P"), {{10, 10, 0}});
    scene.addRecords(QStringLiteral("L"), {"3,7,1", "12,20.0000005,1", "15,20.01,1"});
    scene.addRecords(QStringLiteral("P"), {"0,1,1"});
    scene.finish();
    scene.data->select(0, {0, 3}, false, false);
    SimpleHexaHedronLayer layer(&scene.model, scene.data, 9);
    const Feedback feedback = glyphFeedback(&layer);
    QCOMPARE(feedback.polygons(), 2 * 16);
    const auto polygons = feedback.of(FeedbackPrimitive::Polygon);
    const Extent first(polygons.mid(0, 16));
    QVERIFY(qAbs(first.low.z() - 13) < 1e-3f && qAbs(first.high.z() - 17) < 1e-3f);
    const Extent second(polygons.mid(16, 16));
    QVERIFY(qAbs(second.low.z()) < 1e-3f);
    const BoundingBox box = layer.getSelectedBoundary();
    QCOMPARE(box.zmin, 13.0);
    QCOMPARE(box.zmax, 17.0);
    QCOMPARE(box.xmin, 30.0);
}

KELVA_TEST(TestSimpleHexaHedronLayer)
#include "tst_simplehexahedronlayer.moc"
