/*
 * Checks SimpleCircleLayer, which draws one disc per record, either at its object's point or at a
 * distance along its line. A disc is sized by a field or by a fixed size, times a scale factor,
 * and coloured through a color scale or with a fixed colour. Each test builds a SimpleScene and
 * configures the layer by setters or by a settings line. It then renders the layer in a GL test
 * widget under a pixel projection, mostly capturing GL feedback rather than pixels. The expected
 * geometry is rebuilt here from the layer's own unit outline and rotation helpers, then compared
 * triangle by triangle.
 */
#include "colorscaletestutil.h"
#include "glfeedback.h"
#include "glhelper.h"
#include "simplecirclelayer.h"
#include "simplescene.h"
#include "testregistry.h"

#include <QTest>

namespace {

using FieldMap = QMap<int, QString>;

// Builds a 40-field settings line in which every index is empty except those in fields; this is
// the form that createVisualizationLayer and readSettings take.
QStringList line(const FieldMap &fields)
{
    QStringList list;
    for (int i = 0; i < 40; ++i)
        list << fields.value(i);
    return list;
}

// The extent of a set of feedback positions along x and y.
QSizeF extent(const QVector<const FeedbackPrimitive *> &primitives)
{
    // Because the bounds start from opposite extremes, an empty input returns a negative size of
    // about -2e9 on both axes.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (const FeedbackPrimitive *p : primitives) {
        for (const QVector3D &v : p->positions) {
            x0 = qMin(x0, v.x());
            x1 = qMax(x1, v.x());
            y0 = qMin(y0, v.y());
            y1 = qMax(y1, v.y());
        }
    }
    return QSizeF(x1 - x0, y1 - y0);
}

// The line width is set to 2 before drawing so that widthAfter can show whether the layer restored
// it after drawing its thicker frame lines.
Feedback drawn(VisualizationLayer *layer, GLfloat *widthAfter = nullptr)
{
    GlTestWidget widget;
    Feedback feedback;
    widget.render([&] {
        pixelProjection();
        glLineWidth(2.0f);
        feedback = feedbackOf([&] { layer->draw(nullptr); });
        if (widthAfter)
            glGetFloatv(GL_LINE_WIDTH, widthAfter);
    });
    return feedback;
}

// Window position of a model point under the pixel projection.
QVector3D window(double x, double y, double z)
{
    // x and y pass through unchanged; depth falls by 1/200 per unit of z from 0.5, so z = 10 gives
    // 0.45 and z = 0 gives 0.5.
    return QVector3D(float(x), float(y), float(0.5 - z / 200.0));
}

// The triangles of a disc of diameter d about centre: the outline in the plane, for a
// line object turned by the angle and then tilted from the downward vertical onto the
// line's direction.
QVector<QVector3D> expectedDisc(int plane, double angle, double d, const Point3D &centre,
                                const QVector3D &direction)
{
    // The angle turns the outline about -z only for discs on lines; with a null direction the unit
    // outline is used as it stands, as on points.
    const QQuaternion turn = QQuaternion::fromAxisAndAngle(0, 0, -1, float(angle));
    double m[16];
    VisualizationLayer::vectorRotationMatrix(QVector3D(0, 0, -1), direction, m);
    QVector<QVector3D> outline;
    // The outline has radius 0.5, so scaling by d gives diameter d; a disc on a line is then
    // rotated about its centre by the matrix taking -z onto the line's direction.
    for (const QVector3D &unit : SimpleCircleLayer::circleOutline(plane)) {
        const QVector3D p = direction.isNull() ? unit : turn.rotatedVector(unit);
        double x = centre.x + d * p.x(), y = centre.y + d * p.y(), z = centre.z + d * p.z();
        if (!direction.isNull())
            VisualizationLayer::rotateAboutCenter(centre.x, centre.y, centre.z, &x, &y, &z, m);
        outline << window(x, y, z);
    }
    QVector<QVector3D> triangles;
    // A fan: each consecutive pair of outline points forms a triangle with the centre, so 21
    // closed outline points make 20 triangles, in the order the feedback is compared.
    for (int k = 0; k + 1 < outline.size(); ++k)
        triangles << window(centre.x, centre.y, centre.z) << outline[k] << outline[k + 1];
    return triangles;
}

} // namespace

class TestSimpleCircleLayer : public QObject
{
    Q_OBJECT

private slots:
    void unitShapes();
    void readSettings_data();
    void readSettings();
    void fixedLayerRoundTrip();
    void discOnAPoint();
    void discsAlongALine();
    void searchResultFilters();
    void pixels();
    void placedDiscs_data();
    void placedDiscs();
};

void TestSimpleCircleLayer::unitShapes()
{
    // Plane 2 puts every point at x = 0, on a closed ring of 21 points at radius 0.5; the normal
    // of plane 3 is +y.
    const QVector<QVector3D> outline = SimpleCircleLayer::circleOutline(2);
    QCOMPARE(outline.size(), 21);
    QCOMPARE(outline.first(), outline.last());
    for (const QVector3D &p : outline) {
        QCOMPARE(p.x(), 0.0f);
        QVERIFY(qAbs(p.length() - 0.5f) < 1e-6f);
    }
    QCOMPARE(SimpleCircleLayer::selectionSquare(3).size(), 5);
    QCOMPARE(SimpleCircleLayer::planeNormal(3), QVector3D(0, 1, 0));
}

void TestSimpleCircleLayer::readSettings_data()
{
    QTest::addColumn<FieldMap>("fields");
    QTest::addColumn<int>("colorField");
    QTest::addColumn<bool>("scale");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<int>("plane");
    QTest::addColumn<double>("angle");
    // Field 5 is the 1-based colour field. 0 keeps the fixed colour, values past the count or
    // below zero fall back to component 0 with a scale, and a String component gives no colour
    // field. Fields 13 to 15 set the fixed colour, and with one of them empty it stays blue. Field
    // 20 is the plane, with 0 read as 1, and field 21 is the angle.
    QTest::newRow("0 keeps the fixed colour") << FieldMap{{5, "0"}, {21, "30"}} << -1 << false
                                              << QColor(Qt::blue) << 1 << 30.0;
    QTest::newRow("1 is the first component") << FieldMap{{5, "1"}} << 0 << true
                                              << QColor(Qt::blue) << 1 << 0.0;
    QTest::newRow("past the count") << FieldMap{{5, "7"}} << 0 << true << QColor(Qt::blue) << 1
                                    << 0.0;
    QTest::newRow("negative") << FieldMap{{5, "-3"}} << 0 << true << QColor(Qt::blue) << 1
                              << 0.0;
    QTest::newRow("text component: fixed") << FieldMap{{5, "2"}} << -1 << false
                                           << QColor(Qt::blue) << 1 << 0.0;
    QTest::newRow("one fraction empty keeps the colour")
        << FieldMap{{13, "1"}, {15, "0"}, {20, "0"}} << -1 << false << QColor(Qt::blue) << 1
        << 0.0;
    QTest::newRow("colour and plane") << FieldMap{{13, "1"}, {14, "0"}, {15, "0"}, {20, "3"}}
                                      << -1 << false << QColor(Qt::red) << 3 << 0.0;
}

void TestSimpleCircleLayer::readSettings()
{
    QFETCH(FieldMap, fields);
    QFETCH(int, colorField);
    QFETCH(bool, scale);
    QFETCH(QColor, color);
    QFETCH(int, plane);
    QFETCH(double, angle);
    // One Double and one String component, so colour field 2 names the text column.
    SimpleScene scene(3, QStringLiteral("V,T"), QStringLiteral("Double,String"));
    scene.addObject(QStringLiteral("P"), {{0, 0, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,2,a"});
    scene.finish();
    const QuietLog quiet;
    auto *layer = static_cast<SimpleCircleLayer *>(scene.model.createVisualizationLayer(
        scene.data, SimpleCircleLayer::KindCode, QStringLiteral("c"), line(fields), false));
    QCOMPARE(layer->colorField(), colorField);
    QCOMPARE(layer->colorScale() != nullptr, scale);
    QCOMPARE(layer->fixedColor(), color);
    QCOMPARE(layer->drawingPlane(), plane);
    QCOMPARE(layer->planeAngle(), angle);
}

void TestSimpleCircleLayer::fixedLayerRoundTrip()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.finish();
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(2.5);
    layer.setScaleFactor(3);
    layer.setDrawingPlane(2);
    layer.setPlaneAngle(15);
    layer.setFixedColor(QColor(0, 255, 0));
    // A layer with fixed size and fixed colour leaves fields 5 and 22 empty, and reading that line
    // back and writing it again must reproduce it exactly.
    QStringList written = line({});
    layer.writeSettings(written);
    QCOMPARE(written.at(5), QString());
    QCOMPARE(written.at(22), QString());
    SimpleCircleLayer read(&scene.model, scene.data, 10);
    read.readSettings(written);
    QStringList again = line({});
    read.writeSettings(again);
    QCOMPARE(again, written);
    QCOMPARE(read.colorField(), -1);
    QCOMPARE(read.sizeField(), -1);
}

// Size 2.5 times 4: diameter 10, framed 12 wide, lines three times as thick, the
// width restored.
void TestSimpleCircleLayer::discOnAPoint()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{30, 30, 0}, {50, 50, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,2.5", "2,1", "3,9"});
    scene.finish();
    // Selecting record 0 puts a square frame of four lines around its disc.
    scene.data->select(0, {0}, false, false);
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    layer.setSizeField(0);
    layer.setScaleFactor(4);
    layer.setPlaneAngle(45);
    GLfloat width = 0;
    // Record 1 has size 2.5 times factor 4, giving diameter 10, and record 2 gives diameter 4; the
    // frame is 1.2 times the diameter, which is 12.
    const Feedback feedback = drawn(&layer, &width);
    // Records beyond the points draw nothing.
    QCOMPARE(feedback.polygons(), 2 * SimpleCircleLayer::SegmentCount);
    QCOMPARE(feedback.lines(), 4);
    QCOMPARE(width, 2.0f);
    QVector<const FeedbackPrimitive *> first = feedback.of(FeedbackPrimitive::Polygon).mid(0, 20);
    const QSizeF disc = extent(first);
    // The y extent may fall up to 0.2 short of the diameter, since the polygon's vertices need not
    // reach the circle along y.
    QVERIFY(qAbs(disc.width() - 10) < 1e-3 && qAbs(disc.height() - 10) < 0.2);
    const QSizeF frame = extent(feedback.of(FeedbackPrimitive::Line));
    // The angle does not turn discs on points.
    QVERIFY(qAbs(frame.width() - 12) < 1e-3 && qAbs(frame.height() - 12) < 1e-3);
}

// On a downward line in plane 1 the discs lie flat; the last record sits within
// 1e-6 past the end, a further one is off the line.
void TestSimpleCircleLayer::discsAlongALine()
{
    SimpleScene scene(4, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("L"), {{30, 30, 10}, {30, 30, 0}}, true);
    // The line runs 10 units straight down. Depth 2 lies on it, 10.0000005 is within the 1e-6 end
    // tolerance, and 10.01 is past the end, so two discs are drawn.
    scene.addRecords(QStringLiteral("L"), {"2,1", "10.0000005,1", "10.01,1"});
    scene.finish();
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(8);
    const Feedback feedback = drawn(&layer);
    QCOMPARE(feedback.polygons(), 2 * SimpleCircleLayer::SegmentCount);
    // Window depth 0.5 - z / 200 under the test projection: the deepest is z = 0.
    float deepest = -1e9f;
    for (const FeedbackPrimitive *p : feedback.of(FeedbackPrimitive::Polygon)) {
        for (const QVector3D &v : p->positions)
            deepest = qMax(deepest, v.z());
    }
    const QSizeF disc = extent(feedback.of(FeedbackPrimitive::Polygon).mid(0, 20));
    QVERIFY(qAbs(disc.width() - 8) < 1e-3);
    // Window depth 0.5 means model z = 0: the disc at the end of the line lies flat there.
    QVERIFY(qAbs(deepest - 0.5f) < 1e-4f);
}

void TestSimpleCircleLayer::searchResultFilters()
{
    SimpleScene scene(3, QStringLiteral("T"), QStringLiteral("String"));
    scene.addObject(QStringLiteral("A"), {{10, 10, 0}, {20, 10, 0}});
    scene.addObject(QStringLiteral("B"), {{40, 10, 0}});
    scene.addRecords(QStringLiteral("A"), {"1,x", "2,y"});
    scene.addRecords(QStringLiteral("B"), {"1,z"});
    scene.finish();
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    // Only record y of object A matches, so one disc is drawn; with no match at all, nothing is
    // drawn.
    showSearchResult(scene.data, 0, {"y"});
    QCOMPARE(drawn(&layer).polygons(), SimpleCircleLayer::SegmentCount);
    showSearchResult(scene.data, 0, {"none"});
    QCOMPARE(drawn(&layer).polygons(), 0);
}

void TestSimpleCircleLayer::pixels()
{
    SimpleScene scene(3, QStringLiteral("V"), QStringLiteral("Double"));
    scene.addObject(QStringLiteral("P"), {{16.5f, 32.5f, 0}, {46.5f, 32.5f, 0}});
    scene.addRecords(QStringLiteral("P"), {"1,0", "2,10"});
    scene.finish();
    // Record 1, with value 10, is selected, so the frame surrounds only the second disc at x 46.5.
    scene.data->select(0, {1}, false, false);
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    layer.setFixedSize(16);
    layer.setColorField(0);
    layer.setColorScale(makeScale({{0.0, Qt::blue}, {10.0, Qt::red}}).get());
    GlTestWidget widget;
    const QImage frame = widget.render([&] {
        pixelProjection();
        layer.draw(nullptr);
    });
    // The disc centres at x 16.5 and 46.5 sample blue for value 0 and red for value 10.
    QVERIFY(colorNear(frame.pixelColor(16, 31), Qt::blue, 8));
    QVERIFY(colorNear(frame.pixelColor(46, 31), Qt::red, 8));
    // The frame: 19.2 wide around the second disc.
    QVERIFY(countNear(frame, QRect(36, 20, 22, 24), Qt::magenta, 8) > 40);
    QCOMPARE(countNear(frame, QRect(0, 0, 32, 64), Qt::magenta, 8), 0);
}

void TestSimpleCircleLayer::placedDiscs_data()
{
    QTest::addColumn<bool>("onLine");
    QTest::addColumn<int>("plane");
    QTest::addColumn<double>("angle");
    QTest::addColumn<bool>("listed");
    // Twelve rows: listed or direct, each of planes 1 to 3, for a point object and for a line
    // object, all at angle 30.
    for (const bool listed : {true, false}) {
        const char *how = listed ? "listed" : "direct";
        for (int plane = 1; plane <= 3; ++plane) {
            QTest::addRow("%s point, plane %d", how, plane) << false << plane << 30.0 << listed;
            QTest::addRow("%s tilted line, plane %d", how, plane)
                << true << plane << 30.0 << listed;
        }
    }
}

// Discs drawn from the shared unit disc, compiled into a list first as the model
// does or drawn straight, lie where the outline placed vertex by vertex would.
void TestSimpleCircleLayer::placedDiscs()
{
    QFETCH(bool, onLine);
    QFETCH(int, plane);
    QFETCH(double, angle);
    QFETCH(bool, listed);
    SimpleScene scene(onLine ? 4 : 3, QStringLiteral("V"), QStringLiteral("Double"));
    // The two points are also the line's ends; records 5,6 and 12,3 with factor 0.5 give diameters
    // 3 and 1.5.
    const Point3D a(20, 20, 10), b(40, 30, -5);
    if (onLine)
        scene.addObject(QStringLiteral("L"), {{20, 20, 10}, {40, 30, -5}}, true);
    else
        scene.addObject(QStringLiteral("P"), {{20, 20, 10}, {40, 30, -5}});
    scene.addRecords(onLine ? QStringLiteral("L") : QStringLiteral("P"), {"5,6", "12,3"});
    scene.finish();
    SimpleCircleLayer layer(&scene.model, scene.data, 9);
    layer.setSizeField(0);
    layer.setScaleFactor(0.5);
    layer.setDrawingPlane(plane);
    layer.setPlaneAngle(angle);

    QVector<QVector3D> expected;
    if (onLine) {
        const QVector3D direction(float(b.x - a.x), float(b.y - a.y), float(b.z - a.z));
        const double length = VisualizationLayer::distance(a, b);
        // The line's length is the root of 20, 10 and 15 squared, about 26.93, so depth 5 sits at
        // t of about 0.186 and depth 12 at t of about 0.446 from a to b.
        for (const QPointF record : {QPointF(5, 3), QPointF(12, 1.5)}) {
            const double t = record.x() / length;
            const Point3D centre(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y),
                                 a.z + t * (b.z - a.z));
            expected << expectedDisc(plane, angle, record.y(), centre, direction);
        }
    } else {
        // On points each record takes its point in order, and the angle has no effect because the
        // direction is null.
        expected << expectedDisc(plane, angle, 3, a, QVector3D())
                 << expectedDisc(plane, angle, 1.5, b, QVector3D());
    }

    GlTestWidget widget;
    Feedback feedback;
    widget.render([&] {
        pixelProjection();
        if (!listed) {
            feedback = feedbackOf([&] { layer.draw(nullptr); });
            return;
        }
        // prepareDraw runs outside the list compile, as the model does; then draw is recorded into
        // the list and replayed under feedback.
        layer.prepareDraw(nullptr);
        const GLuint list = glGenLists(1);
        glNewList(list, GL_COMPILE);
        layer.draw(nullptr);
        glEndList();
        feedback = feedbackOf([&] { glCallList(list); });
        glDeleteLists(list, 1);
    });
    const QVector<const FeedbackPrimitive *> triangles = feedback.of(FeedbackPrimitive::Polygon);
    QCOMPARE(triangles.size(), 2 * SimpleCircleLayer::SegmentCount);
    for (int t = 0; t < triangles.size(); ++t) {
        for (int k = 0; k < 3; ++k) {
            // value() yields a zero vector for a missing vertex, so a short primitive fails the
            // comparison instead of being read out of range.
            const QVector3D got = triangles[t]->positions.value(k);
            const QVector3D want = expected[3 * t + k];
            if ((got - want).length() > 1e-3f)
                QFAIL(qPrintable(QStringLiteral("triangle %1 vertex %2: (%3, %4, %5) for (%6, %7, %8)")
                                     .arg(t).arg(k).arg(got.x()).arg(got.y()).arg(got.z())
                                     .arg(want.x()).arg(want.y()).arg(want.z())));
        }
    }
}

KELVA_TEST(TestSimpleCircleLayer)
#include "tst_simplecirclelayer.moc"
