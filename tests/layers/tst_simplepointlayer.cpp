/*
 * Checks the point layer by building small scenes, reading and writing its settings as a 40-field
 * line, and drawing it into a test widget. Results are read back as pixel colours or as counts of
 * GL feedback primitives. ThreePoints gives most tests a shared scene and a layer made through the
 * model. line turns a sparse map of field index to text into a full settings line. Selection,
 * search results and hidden layers come from the scene's data and are checked against what is
 * drawn and against the selected boundary.
 */
#include "colorscaletestutil.h"
#include "glfeedback.h"
#include "glhelper.h"
#include "simplepointlayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

namespace {

using FieldMap = QMap<int, QString>;

// Builds a 40-field settings line in which each index takes the map's text or an empty string.
// Field 0 is then forced to "1" whatever the map held there, so an empty map gives "1" followed by
// 39 empty fields.
QStringList line(const FieldMap &fields)
{
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << fields.value(i);
    list[0] = QStringLiteral("1");
    return list;
}

// Three points at model (x, 10.5), x = 10.5, 30.5, 50.5, each a pixel centre of the
// test widget; object "P" with components V (real), S (size) and T (text).
struct ThreePoints
{
    // The first column of a record is its key, so the default records give V = 0, 5, 10 and S = 4,
    // 0, 4 to the three points. The layer is made through the model with no settings, so it starts
    // from its defaults.
    ThreePoints(const QStringList &records = {"1,0,4,a", "2,5,0,b", "3,10,4,c"})
        : scene(3, QStringLiteral("V,S,T"), QStringLiteral("Double,Double,String"))
    {
        scene.addObject(QStringLiteral("P"),
                        {{10.5f, 10.5f, 0}, {30.5f, 10.5f, 0}, {50.5f, 10.5f, 0}});
        scene.addRecords(QStringLiteral("P"), records);
        scene.finish();
        layer = static_cast<SimplePointLayer *>(scene.model.createVisualizationLayer(
            scene.data, SimplePointLayer::KindCode, QStringLiteral("pts"), {}, false));
    }

    // The pixel projection is set before drawing so that a model unit is one pixel and a point's x
    // picks its pixel column.
    QImage render(GlTestWidget &widget)
    {
        return widget.render([this] {
            pixelProjection();
            layer->draw(nullptr);
        });
    }

    SimpleScene scene;
    SimplePointLayer *layer;
};

// The pixel showing model point (x, 10.5).
QColor pixelAtX(const QImage &frame, int x)
{
    // Image rows count from the top, so model y 10 (pixel centre 10.5) lands on row 63 - 10 = 53.
    // Other tests use row 53 directly for the same reason.
    return frame.pixelColor(x, 63 - 10);
}

// Halfway between blue and red, as value 5 gives on a scale from 0 blue to 10 red; it is compared
// within a tolerance of 8.
const QColor Purple(128, 0, 128);

} // namespace

class TestSimplePointLayer : public QObject
{
    Q_OBJECT

private slots:
    void newLayerWritesItsDefaults();
    void readSettings_data();
    void readSettings();
    void writeReadWriteKeepsEveryField();
    void coloursByValueAtFixedSize();
    void selectionIsFramedAtFixedSizeOnly();
    void searchResultFiltersPoints();
    void coloursWaitForUpdate();
    void variableSizes();
    void recordsBeyondThePointsAreSkipped();
    void sharedNodesAndGlStateAfterDraw();
    void selectedBoundary();
};

void TestSimplePointLayer::newLayerWritesItsDefaults()
{
    ThreePoints f;
    QCOMPARE(f.layer->displayCategory(), int(ElementLayer::SimpleCategory));
    QCOMPARE(f.layer->displayName(), QStringLiteral("pts"));
    QCOMPARE(f.layer->dimension(), -1);
    QStringList fields = line({});
    f.layer->writeSettings(fields);
    // Fields 13 to 15 hold the fixed colour's fractions, here 0, 0, 1 for blue; 16 holds the fixed
    // size 1.5 and 19 the scale factor 1. The colour field, size field and scale fields stay
    // empty.
    FieldMap expected{{13, "0"}, {14, "0"}, {15, "1"}, {16, "1.5"}, {19, "1"}};
    QCOMPARE(fields, line(expected));
}

// Field 5 is the colour component and field 22 the size component, both counted from 1. A value of
// 0, text that is not a number, a text component or a scene without components leaves them at -1.
// A colour component past the count falls back to component 0. A new colour field gets an
// automatic scale of 11 entries unless fields 7 to 9 are given, which give 5 entries here.
void TestSimplePointLayer::readSettings_data()
{
    QTest::addColumn<QString>("types");
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<int>("colorField");
    QTest::addColumn<int>("scaleEntries"); // -1: no scale
    QTest::addColumn<int>("sizeField");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<double>("size");
    QTest::addColumn<double>("factor");

    const QString numbers = QStringLiteral("Double,Int");
    QTest::newRow("empty line keeps the defaults")
        << numbers << FieldMap{} << -1 << -1 << -1 << QColor(Qt::blue) << 1.5 << 1.0;
    QTest::newRow("component out of range becomes 0, auto scale")
        << numbers << FieldMap{{5, "3"}} << 0 << 11 << -1 << QColor(Qt::blue) << 1.5 << 1.0;
    QTest::newRow("second component, size by the first")
        << numbers << FieldMap{{5, "2"}, {22, "1"}, {16, "4"}, {19, "2.5"}} << 1 << 11 << 0
        << QColor(Qt::blue) << 4.0 << 2.5;
    QTest::newRow("0 and no number keep the fields")
        << numbers << FieldMap{{5, "0"}, {22, "x"}} << -1 << -1 << -1 << QColor(Qt::blue) << 1.5
        << 1.0;
    // Field 14 is empty, so the fractions are not applied and the colour stays blue.
    QTest::newRow("a missing colour fraction keeps the colour")
        << numbers << FieldMap{{13, "1"}, {15, "0"}} << -1 << -1 << -1 << QColor(Qt::blue)
        << 1.5 << 1.0;
    QTest::newRow("all three fractions")
        << numbers << FieldMap{{13, "1"}, {14, "0"}, {15, "0"}} << -1 << -1 << -1
        << QColor(Qt::red) << 1.5 << 1.0;
    QTest::newRow("a text component has no scale: fixed colour")
        << QStringLiteral("String,Double") << FieldMap{{5, "1"}} << -1 << -1 << -1
        << QColor(Qt::blue) << 1.5 << 1.0;
    QTest::newRow("no components: no field, no scale")
        << QString() << FieldMap{{5, "1"}, {22, "1"}} << -1 << -1 << -1 << QColor(Qt::blue)
        << 1.5 << 1.0;
    QTest::newRow("scale fields regenerate the automatic scale")
        << numbers << FieldMap{{5, "1"}, {7, "0"}, {8, "100"}, {9, "4"}} << 0 << 5 << -1
        << QColor(Qt::blue) << 1.5 << 1.0;
}

void TestSimplePointLayer::readSettings()
{
    QFETCH(QString, types);
    QFETCH(FieldMap, fields);
    QFETCH(int, colorField);
    QFETCH(int, scaleEntries);
    QFETCH(int, sizeField);
    QFETCH(QColor, color);
    QFETCH(double, size);
    QFETCH(double, factor);

    // Without types the scene has no components, and the records carry only their key column.
    const QString names = types.isEmpty() ? QString() : QStringLiteral("A,B");
    SimpleScene scene(3, names, types);
    scene.addObject(QStringLiteral("P"), {{0, 0, 0}, {1, 0, 0}});
    scene.addRecords(QStringLiteral("P"),
                     types.isEmpty() ? QStringList{"1", "2"} : QStringList{"1,2,7", "2,3,9"});
    scene.finish();
    const QuietLog quiet;
    auto *layer = static_cast<SimplePointLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimplePointLayer::KindCode, QStringLiteral("pts"), line(fields), false));

    QCOMPARE(layer->colorField(), colorField);
    QCOMPARE(layer->colorScale() ? layer->colorScale()->count() : -1, scaleEntries);
    QCOMPARE(layer->sizeField(), sizeField);
    QCOMPARE(layer->fixedColor(), color);
    QCOMPARE(layer->fixedSize(), size);
    QCOMPARE(layer->scaleFactor(), factor);
    // Only an automatic scale is checked here. Its first and last of 11 entries are the
    // component's minimum and maximum: A holds 2 and 3, B holds 7 and 9. When fields 7 to 9 are
    // given they replace that spread.
    if (scaleEntries > 0 && !fields.contains(7)) {
        // Spread over the component's values in the step.
        QCOMPARE(layer->colorScale()->value(0).toDouble(), colorField == 0 ? 2.0 : 7.0);
        QCOMPARE(layer->colorScale()->value(10).toDouble(), colorField == 0 ? 3.0 : 9.0);
    }
}

void TestSimplePointLayer::writeReadWriteKeepsEveryField()
{
    ThreePoints f;
    f.layer->setColorField(0);
    f.layer->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    f.layer->setFixedColor(QColor(51, 102, 153));
    f.layer->setSizeField(1);
    f.layer->setFixedSize(3.25);
    f.layer->setScaleFactor(0.125);
    QStringList written = line({});
    f.layer->writeSettings(written);
    // Components are written counted from 1, so colour component 0 is written as "1" and size
    // component 1 as "2". The scale is named after the layer with "_CS" appended.
    QCOMPARE(written.at(5), QStringLiteral("1"));
    QCOMPARE(written.at(6), QStringLiteral("pts_CS"));
    QCOMPARE(written.at(22), QStringLiteral("2"));

    // Reading the written line through the model and writing it again must reproduce all 40
    // fields.
    auto *read = static_cast<SimplePointLayer *>(f.scene.model.createVisualizationLayer(
        f.scene.data, SimplePointLayer::KindCode, QStringLiteral("pts"), written, false));
    QStringList again = line({});
    read->writeSettings(again);
    QCOMPARE(again, written);
    QCOMPARE(read->fixedColor(), QColor(51, 102, 153));
}

void TestSimplePointLayer::coloursByValueAtFixedSize()
{
    ThreePoints f;
    f.layer->setFixedSize(5);
    f.layer->setColorField(0);
    f.layer->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    // Without update() the new colour field and scale would not reach drawing; see
    // coloursWaitForUpdate.
    f.layer->update();
    GlTestWidget widget;
    const QImage frame = f.render(widget);
    // Values 0, 5 and 10 on the blue-to-red scale give blue, purple and red at x 10, 30 and 50.
    QVERIFY(colorNear(pixelAtX(frame, 10), Qt::blue, 8));
    QVERIFY(colorNear(pixelAtX(frame, 30), Purple, 8));
    QVERIFY(colorNear(pixelAtX(frame, 50), Qt::red, 8));
    // Size 5 covers two pixels either side, not three.
    QVERIFY(colorNear(frame.pixelColor(12, 53), Qt::blue, 8));
    QVERIFY(colorNear(frame.pixelColor(13, 53), Qt::black));
}

void TestSimplePointLayer::selectionIsFramedAtFixedSizeOnly()
{
    ThreePoints f;
    f.layer->setFixedSize(2);
    // Record 1 is the middle point at x 30.5. Only it is framed, so the left strip holding point 0
    // has no yellow.
    f.scene.data->select(0, {1}, false, false);
    GlTestWidget widget;
    // Half-size twice the point size: the frame's sides run 4 units from the point.
    QImage frame = f.render(widget);
    QVERIFY(colorNear(frame.pixelColor(30 + 4, 53), Qt::yellow, 8));
    QVERIFY(colorNear(frame.pixelColor(30, 53 - 4), Qt::yellow, 8));
    QCOMPARE(countNear(frame, QRect(0, 0, 25, 64), Qt::yellow), 0);

    // Once sizes come from a component, no frame is drawn at all.
    f.layer->setSizeField(1);
    frame = f.render(widget);
    QCOMPARE(countNear(frame, frame.rect(), Qt::yellow), 0);
}

void TestSimplePointLayer::searchResultFiltersPoints()
{
    SimpleScene scene(3, QStringLiteral("T"), QStringLiteral("String"));
    scene.addObject(QStringLiteral("A"), {{10.5f, 10.5f, 0}, {20.5f, 10.5f, 0}});
    scene.addObject(QStringLiteral("B"), {{40.5f, 10.5f, 0}, {50.5f, 10.5f, 0}});
    scene.addRecords(QStringLiteral("A"), {"1,x", "2,y"});
    scene.addRecords(QStringLiteral("B"), {"3,z", "4,z"});
    scene.finish();
    auto *layer = scene.model.createVisualizationLayer(scene.data, SimplePointLayer::KindCode,
                                                       QStringLiteral("pts"), {}, false);
    GlTestWidget widget;
    int drawn = 0;
    const auto count = [&] {
        widget.render([&] {
            pixelProjection();
            // Counts the point primitives sent during draw instead of reading pixels.
            drawn = feedbackOf([&] { layer->draw(nullptr); }).points();
        });
        return drawn;
    };
    QCOMPARE(count(), 4);
    // Only "y" of A is found; B, without a result, draws nothing at all.
    showSearchResult(scene.data, 0, {"y"});
    QCOMPARE(count(), 1);
    // Turning the highlight off removes the filter and all four points return. A search matching
    // nothing hides every point.
    scene.data->setHighlight(false);
    QCOMPARE(count(), 4);
    showSearchResult(scene.data, 0, {"none"});
    QCOMPARE(count(), 0);
}

void TestSimplePointLayer::coloursWaitForUpdate()
{
    ThreePoints f;
    f.layer->setFixedSize(5);
    GlTestWidget widget;
    QVERIFY(colorNear(pixelAtX(f.render(widget), 30), Qt::blue, 8));
    f.layer->setColorField(0);
    f.layer->setColorScale(makeScale({{0.0, Qt::green}, {10.0, Qt::red}}).get());
    // Setting the field and scale alone leaves the middle point blue. Only after update() does
    // value 5 move off blue on the green-to-red scale.
    QVERIFY(colorNear(pixelAtX(f.render(widget), 30), Qt::blue, 8));
    f.layer->update();
    QVERIFY(!colorNear(pixelAtX(f.render(widget), 30), Qt::blue, 8));
}

void TestSimplePointLayer::variableSizes()
{
    // Sizes 4, 0, 4; then a missing and a non-numeric size.
    for (const QStringList &records :
         {QStringList{"1,0,4,a", "2,5,0,b", "3,10,4,c"},
          QStringList{"1,0,4,a", "2,5,,b", "3,10,big,c"}}) {
        // The size comes from S. In the first set the middle record's size 0 is not drawn, so two
        // points are sent. In the second set the empty and the non-numeric sizes drop the last two
        // points, leaving one.
        ThreePoints f(records);
        f.layer->setSizeField(1);
        f.layer->setColorField(0);
        f.layer->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
        GlTestWidget widget;
        int drawn = 0;
        const QImage frame = widget.render([&] {
            pixelProjection();
            drawn = feedbackOf([&] { f.layer->draw(nullptr); }).points();
            // Drawn a second time outside the feedback capture so that the frame also gets pixels.
            f.layer->draw(nullptr);
        });
        QCOMPARE(drawn, records.at(2) == "3,10,4,c" ? 2 : 1);
        QVERIFY(colorNear(pixelAtX(frame, 10), Qt::blue, 8));
        // Size 4 at the first point reaches pixel 11, one past its own column. The middle point at
        // x 30 stays background black.
        QVERIFY(colorNear(frame.pixelColor(11, 53), Qt::blue, 8));
        QVERIFY(colorNear(pixelAtX(frame, 30), Qt::black));
    }
}

void TestSimplePointLayer::recordsBeyondThePointsAreSkipped()
{
    // Five records but three points: records 3 and 4 have no point. Selecting them adds no points
    // and draws no frame, whether the size is fixed or comes from a component.
    ThreePoints f({"1,0,4,a", "2,5,4,b", "3,10,4,c", "4,3,4,d", "5,3,4,e"});
    f.scene.data->select(0, {3, 4}, false, false);
    f.layer->setColorField(0);
    f.layer->setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    GlTestWidget widget;
    Feedback fixed, variable;
    widget.render([&] {
        pixelProjection();
        fixed = feedbackOf([&] { f.layer->draw(nullptr); });
        f.layer->setSizeField(1);
        variable = feedbackOf([&] { f.layer->draw(nullptr); });
    });
    QCOMPARE(fixed.points(), 3);
    QCOMPARE(fixed.lines(), 0);
    QCOMPARE(variable.points(), 3);
    // The boundary ignores selected records that have no point, so it stays invalid.
    QVERIFY(!f.layer->getSelectedBoundary().isValid());
}

// Two layers on the same nodes fill more indices than the model has nodes; the
// model's own arrays and the GL state are as before afterwards.
void TestSimplePointLayer::sharedNodesAndGlStateAfterDraw()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("A"), {{10.5f, 10.5f, 0}, {20.5f, 10.5f, 0}});
    scene.addObjectOnNodes(QStringLiteral("B"), {1, 2});
    scene.addObjectOnNodes(QStringLiteral("C"), {1, 2});
    for (const char *name : {"A", "B", "C"})
        scene.addRecords(QLatin1String(name), {"1,1", "2,2"});
    scene.finish();
    auto *layer = scene.model.createVisualizationLayer(scene.data, SimplePointLayer::KindCode,
                                                       QStringLiteral("pts"), {}, false);
    // A colour array owned by the test that must still be bound after the layer has drawn.
    const float modelColors[6] = {1, 1, 1, 1, 1, 1};
    GlTestWidget widget;
    int drawn = 0;
    GLboolean lighting = GL_FALSE, colorArray = GL_FALSE;
    GLfloat pointSize = 0, color[4] = {};
    GLvoid *colorPointer = nullptr;
    GLint colorSize = 0;
    widget.render([&] {
        pixelProjection();
        // Lighting, point size, current colour and a colour array are set beforehand so that any
        // change draw makes to them shows up afterwards.
        glEnable(GL_LIGHTING);
        glPointSize(7.0f);
        glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
        glEnableClientState(GL_COLOR_ARRAY);
        glColorPointer(3, GL_FLOAT, 0, modelColors);
        drawn = feedbackOf([&] { layer->draw(nullptr); }).points();
        lighting = glIsEnabled(GL_LIGHTING);
        colorArray = glIsEnabled(GL_COLOR_ARRAY);
        glGetFloatv(GL_POINT_SIZE, &pointSize);
        glGetFloatv(GL_CURRENT_COLOR, color);
        glGetPointerv(GL_COLOR_ARRAY_POINTER, &colorPointer);
        glGetIntegerv(GL_COLOR_ARRAY_SIZE, &colorSize);
        glDisableClientState(GL_COLOR_ARRAY);
    });
    // Three objects of two records each give 6 points, even though B and C are placed on nodes 1
    // and 2 rather than on nodes of their own.
    QCOMPARE(drawn, 6);
    QCOMPARE(lighting, GLboolean(GL_TRUE));
    QCOMPARE(colorArray, GLboolean(GL_TRUE));
    QCOMPARE(pointSize, 7.0f);
    QCOMPARE(color[2], 0.75f);
    QCOMPARE(colorPointer, static_cast<const void *>(modelColors));
    QCOMPARE(colorSize, 3);
}

void TestSimplePointLayer::selectedBoundary()
{
    ThreePoints f;
    // With nothing selected the box is invalid. Selecting record 2 gives a zero-size box at its
    // point (50.5, 10.5, 0).
    QVERIFY(!f.layer->getSelectedBoundary().isValid());
    f.scene.data->select(0, {2}, false, false);
    QCOMPARE(f.layer->getSelectedBoundary(), BoundingBox(50.5, 10.5, 0, 50.5, 10.5, 0));
    // The search filter does not narrow the box; hidden objects count.
    showSearchResult(f.scene.data, 2, {"a"});
    f.scene.model.findLayer(QStringLiteral("P"))->setVisible(false);
    QCOMPARE(f.layer->getSelectedBoundary(), BoundingBox(50.5, 10.5, 0, 50.5, 10.5, 0));
}

KELVA_TEST(TestSimplePointLayer)
#include "tst_simplepointlayer.moc"
