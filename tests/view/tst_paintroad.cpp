/*
 * Checks how the GL view draws models and maps between model and screen coordinates, using
 * RecordingView, BoxModel and two local models. Each test builds its models, adds them to a view
 * and sets projection, rotation or rendering mode. It then either queries the view's conversions
 * or grabs the framebuffer and reads pixels, which relies on the default 400 x 300 frame and the
 * Grey background. DotModel and dotPixel compare a computed screen point with the pixel GL really
 * lit. LitPlaneModel and litPlaneColour compare shading across vertical exaggerations.
 */
#include "glhelper.h"
#include "layerinfoconfig.h"
#include "testregistry.h"
#include "viewtestsupport.h"
#include "waituntil.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {

// Colour expected at the top of every frame and wherever no model is drawn; colorNear allows small
// differences.
const QColor Grey = QColor::fromRgbF(0.8, 0.8, 0.8);

// One red pixel at a model point that the view's scene box does not include.
class DotModel : public BoxModel
{
public:
    // The box is a single point at (50, 50, 5), inside the 100 x 100 x 10 scene it is used with,
    // so adding the dot leaves the union of boxes the scene's own.
    DotModel() : BoxModel(QStringLiteral("dot"), BoundingBox(50, 50, 5, 50, 50, 5)) {}

    void draw(GLWidget *) override
    {
        // The enable and point attributes are pushed so that turning off lighting, depth test and
        // smoothing and setting the point size are undone by glPopAttrib, not carried into later
        // models.
        glPushAttrib(GL_ENABLE_BIT | GL_POINT_BIT);
        // With lighting, depth test and smoothing off, the point comes out pure red over one whole
        // pixel whatever the scene holds, which is the colour dotPixel looks for.
        glDisable(GL_LIGHTING);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_POINT_SMOOTH);
        glPointSize(1.0f);
        glColor3d(1.0, 0.0, 0.0);
        glBegin(GL_POINTS);
        glVertex3d(position.x, position.y, position.z);
        glEnd();
        glPopAttrib();
    }

    // Set by the caller before the frame is grabbed; draw reads it on every draw.
    Point3D position;
};

// The pixel of the red dot; (-1, -1) when none is drawn.
QPoint dotPixel(const QImage &frame)
{
    // Scans row by row and returns the first match, which is the dot because only one red point is
    // drawn.
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QColor c = frame.pixelColor(x, y);
            // The loose thresholds accept a red that blending or colour conversion has moved
            // slightly.
            if (c.red() > 200 && c.green() < 60 && c.blue() < 60)
                return QPoint(x, y);
        }
    }
    // Callers check x() >= 0 to tell that a dot was found.
    return QPoint(-1, -1);
}

// A lit plane z = slope x over (-2,-1)-(2,1) with its true unit normal, drawn through a
// display list compiled at its first draw, as models keep their lists.
class LitPlaneModel : public BoxModel
{
public:
    // The box spans z from -2 slope to 2 slope, the heights of the quad's corners, so the fitted
    // view covers the whole plane.
    explicit LitPlaneModel(double slope)
        : BoxModel(QStringLiteral("plane"), BoundingBox(-2, -1, -2 * slope, 2, 1, 2 * slope)), m_slope(slope)
    {
    }

    void draw(GLWidget *) override
    {
        // An id of 0 means not compiled yet. The list holds the material and normal too, so every
        // later draw replays the same fixed normal and any change in shade must come from the
        // view's own handling of scaling.
        if (m_list == 0) {
            m_list = glGenLists(1);
            glNewList(m_list, GL_COMPILE);
            drawPlane();
            glEndList();
        }
        glCallList(m_list);
    }

private:
    void drawPlane() const
    {
        const GLfloat ambient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
        const GLfloat diffuse[4] = {0.2f, 0.9f, 0.2f, 1.0f};
        const GLfloat none[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, ambient);
        glMaterialfv(GL_FRONT_AND_BACK, GL_DIFFUSE, diffuse);
        glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, none);
        glMaterialfv(GL_FRONT_AND_BACK, GL_EMISSION, none);
        // Normal of z = s x is (-s, 0, 1) divided by sqrt(1 + s^2); for s = 0.5 the length is
        // 1.118 and the normal is about (-0.447, 0, 0.894).
        const double length = std::sqrt(1.0 + m_slope * m_slope);
        glNormal3d(-m_slope / length, 0.0, 1.0 / length);
        // Corners run counterclockwise seen from +z, so the front face points up toward a top
        // view.
        glBegin(GL_QUADS);
        glVertex3d(-2, -1, -2 * m_slope);
        glVertex3d(2, -1, 2 * m_slope);
        glVertex3d(2, 1, 2 * m_slope);
        glVertex3d(-2, 1, -2 * m_slope);
        glEnd();
    }

    // Rise in z per unit of x.
    double m_slope;
    // Display list id; 0 until the first draw compiles it.
    GLuint m_list = 0;
};

// The colour at the centre of a parallel top view of the plane, lit from the viewer,
// at the given vertical exaggeration.
QColor litPlaneColour(double slope, double exaggeration)
{
    // The model is declared before the view, so on return the view is destroyed first while the
    // model it holds still exists.
    LitPlaneModel model(slope);
    // ProjectionMode 0 gives the parallel projection the centre pixel relies on.
    model.setSettings({"0,ProjectionMode,0"});
    RecordingView view;
    view.showLogo(false);
    view.addModel(&model);
    view.showAxis(false);
    view.showScale(false);
    // Axis 2 is z, so this scales heights only.
    view.setAxisScale(2, exaggeration);
    // (200, 150) is the centre of the 400 x 300 frame, where the plane always lies.
    return view.grabFramebuffer().pixelColor(200, 150);
}

} // namespace

class TestPaintRoad : public QObject
{
    Q_OBJECT

private slots:
    void lightPosition_data();
    void lightPosition();
    void zeroRotationIsIdentity();
    void screenConversionsAreInverse_data();
    void screenConversionsAreInverse();
    void modelToScreenPixels();
    void perspectivePointsWhereDrawn_data();
    void perspectivePointsWhereDrawn();
    void modelPasses();
    void nothingIsDrawnWhileUpdatesAreOff();
    void background_data();
    void background();
    void modelPixels_data();
    void modelPixels();
    void wireframeLeavesFacesOpen();
    void shadingFollowsTheExaggeratedSlope_data();
    void shadingFollowsTheExaggeratedSlope();
    void resizeIsAnnounced();
};

// Codes 0 to 7 step clockwise from north in 45 degree turns in the xy plane. z is the sine of the
// elevation while xy stays unit length (the 90 degree row keeps (0, 1)), and w 0 marks a
// directional light. Code 8 points straight down from above; any other code gives (1, 1, z).
void TestPaintRoad::lightPosition_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("elevation");
    QTest::addColumn<QVector4D>("expected");
    const float s = std::sqrt(0.5f);
    const float z = 0.5f; // sin 30 degrees
    QTest::newRow("0 north") << 0 << 30 << QVector4D(0, 1, z, 0);
    QTest::newRow("1") << 1 << 30 << QVector4D(s, s, z, 0);
    QTest::newRow("2 east") << 2 << 30 << QVector4D(1, 0, z, 0);
    QTest::newRow("3") << 3 << 30 << QVector4D(s, -s, z, 0);
    QTest::newRow("4 south") << 4 << 30 << QVector4D(0, -1, z, 0);
    QTest::newRow("5") << 5 << 30 << QVector4D(-s, -s, z, 0);
    QTest::newRow("6 west") << 6 << 30 << QVector4D(-1, 0, z, 0);
    QTest::newRow("7") << 7 << 30 << QVector4D(-s, s, z, 0);
    QTest::newRow("8 ignores the elevation") << 8 << 30 << QVector4D(0, 0, 1, 0);
    QTest::newRow("0 at 90 is not scaled") << 0 << 90 << QVector4D(0, 1, 1, 0);
    QTest::newRow("9 unknown") << 9 << 30 << QVector4D(1, 1, z, 0);
    QTest::newRow("-1 unknown") << -1 << 30 << QVector4D(1, 1, z, 0);
}

void TestPaintRoad::lightPosition()
{
    QFETCH(int, code);
    QFETCH(int, elevation);
    QFETCH(QVector4D, expected);
    RecordingView view;
    view.setLightPosition(code, elevation);
    const QVector4D light = view.lightPosition();
    // The message prints all four components so a failing row shows what came back.
    QVERIFY2((light - expected).length() < 1e-6f,
             qPrintable(QStringLiteral("%1 %2 %3 %4").arg(light.x()).arg(light.y()).arg(light.z()).arg(light.w())));
}

// A fresh view reports a rotation with w 0, yet its rotation matrix is still the identity.
void TestPaintRoad::zeroRotationIsIdentity()
{
    RecordingView view;
    QCOMPARE(view.rotation().w, 0.0);
    QVERIFY(view.rotationMatrix().isIdentity());
}

// Projection 0 is parallel and 1 perspective; angle is in degrees about the given axis, and move
// is passed to moveTo.
void TestPaintRoad::screenConversionsAreInverse_data()
{
    QTest::addColumn<int>("projection");
    QTest::addColumn<double>("angle");
    QTest::addColumn<QVector3D>("axis");
    QTest::addColumn<QVector3D>("move");
    QTest::newRow("parallel, top") << 0 << 0.0 << QVector3D(0, 0, 1) << QVector3D(3, -4, -7);
    QTest::newRow("parallel, turned") << 0 << 70.0 << QVector3D(1, 2, 0.5) << QVector3D(-10, 2, 5);
    QTest::newRow("perspective, turned") << 1 << -130.0 << QVector3D(0.3, -1, 2) << QVector3D(1, 1, -20);
}

// Each offset is in centre-relative pixels with y up; the largest, (199, 149), stays inside the
// 400 x 300 frame. Screen to model to screen must return the offset with z 0 to 1e-9.
void TestPaintRoad::screenConversionsAreInverse()
{
    QFETCH(int, projection);
    QFETCH(double, angle);
    QFETCH(QVector3D, axis);
    QFETCH(QVector3D, move);
    RecordingView view;
    view.setViewMode(projection);
    view.topView();
    view.zoomView(5, false, false);
    view.rotate(angle, axis.x(), axis.y(), axis.z());
    view.moveTo(move.x(), move.y(), move.z());

    Point3D origin;
    // The model point under the centre is the base against which the relative conversion is
    // checked.
    view.screenToModel(0, 0, origin);
    const QList<QPoint> offsets{{0, 0}, {37, -12}, {-150, 110}, {199, 149}};
    for (const QPoint &offset : offsets) {
        Point3D p;
        view.screenToModel(offset.x(), offset.y(), p);
        Point3D screen;
        view.modelToScreen(p.x, p.y, p.z, screen);
        QVERIFY2(closeTo(screen, Point3D(offset.x(), offset.y(), 0), 1e-9), text(screen));

        // The relative form is the step between two absolute points.
        Point3D step;
        view.screenOffsetToModel(offset.x(), offset.y(), step, false);
        QVERIFY2(closeTo(step, Point3D(p.x - origin.x, p.y - origin.y, p.z - origin.z), 1e-9), text(step));

        // The z of 42 is seeded to check that modelToScreenXY writes only x and y.
        Point3D xy(0, 0, 42);
        view.modelToScreenXY(p.x, p.y, p.z, xy);
        QVERIFY(closeTo(xy, Point3D(offset.x(), offset.y(), 42), 1e-9));
    }
}

void TestPaintRoad::modelToScreenPixels()
{
    BoxModel model(QStringLiteral("a.dat"), BoundingBox(0, 0, 0, 10, 4, 2));
    RecordingView view;
    view.addModel(&model);
    // m is the depth halfway between the near and far planes, used to scale the perspective
    // expectations.
    const double m = (view.nearPlane() + view.farPlane()) / 2;

    // h = 6.25 over 150 pixels: 24 pixels per unit at the frustum's middle depth m. The
    // centre (5, 2, 1) lies on the scene's mid-depth plane, set one unit beyond it.
    Point3D screen;
    view.modelToScreen(6, 1, 1, screen);
    // The offset (1, -1) from the centre sits one unit farther than m, so perspective shrinks it
    // by m / (m + 1) from 24 pixels per unit; y comes out negative.
    QVERIFY2(closeTo(screen, Point3D(24 * m / (m + 1), -24 * m / (m + 1), 0)), text(screen));
    // One unit nearer the viewer the point is at the middle depth.
    view.modelToScreen(6, 2, 2, screen);
    // Screen z 1 is the one unit this point lies toward the viewer from the mid-depth plane.
    QVERIFY2(closeTo(screen, Point3D(24, 0, 1)), text(screen));
    // At the middle depth parallel and perspective agree, so the same expected value holds after
    // orthoView.
    view.orthoView();
    view.modelToScreen(6, 2, 2, screen);
    QVERIFY2(closeTo(screen, Point3D(24, 0, 1)), text(screen));
}

void TestPaintRoad::perspectivePointsWhereDrawn_data()
{
    // Depths as fractions of the middle depth, toward the viewer and away.
    QTest::addColumn<double>("depth");
    // Negative depths lie toward the viewer, positive away; each is a fraction of m.
    for (double depth : {-0.4, -0.2, 0.0, 0.2, 0.3})
        QTest::addRow("%g m", depth) << depth;
}

// The computed screen point of a model point is where GL draws it.
void TestPaintRoad::perspectivePointsWhereDrawn()
{
    QFETCH(double, depth);
    BoxModel scene(QStringLiteral("scene"), BoundingBox(0, 0, 0, 100, 100, 10));
    DotModel dot;
    RecordingView view;
    view.addModel(&scene);
    view.addModel(&dot);
    // Mode 1 is perspective; the rotation below tilts the scene so the depth offset also moves the
    // point on screen.
    view.setViewMode(1);
    view.topView();
    view.rotate(25.0, 1.0, 0.4, 0.0);
    // With axis, scale and logo off, the frame holds only the scene and the dot.
    view.showAxis(false);
    view.showScale(false);
    view.showLogo(false);
    const double m = (view.nearPlane() + view.farPlane()) / 2;

    Point3D centre;
    view.screenToModel(0, 0, centre);
    // The dot sits 15 units right of and 10 below the point under the centre, shifted in model z
    // by depth times m.
    dot.position = Point3D(centre.x + 15, centre.y - 10, centre.z + depth * m);
    const QImage frame = view.grabFramebuffer();
    const QPoint drawn = dotPixel(frame);
    QVERIFY(drawn.x() >= 0);
    Point3D screen;
    view.modelToScreen(dot.position.x, dot.position.y, dot.position.z, screen);
    // Converts centre-relative, y-up screen coordinates to pixel coordinates with y down; on 400 x
    // 300, screen (15, -10) gives (215, 160). The drawn pixel is compared at its centre (+0.5)
    // within one pixel.
    const QPointF computed(view.width() / 2.0 + screen.x, view.height() / 2.0 - screen.y);
    QVERIFY2(std::abs(computed.x() - (drawn.x() + 0.5)) <= 1.0
                 && std::abs(computed.y() - (drawn.y() + 0.5)) <= 1.0,
             qPrintable(QStringLiteral("computed %1 %2, drawn %3 %4")
                            .arg(computed.x()).arg(computed.y()).arg(drawn.x()).arg(drawn.y())));

    // Read back on the mid-depth plane, the drawn pixel gives the point it came from.
    if (depth == 0.0) {
        Point3D back;
        view.screenToModel(drawn.x() - view.width() / 2, view.height() / 2 - drawn.y(), back);
        Point3D again;
        view.modelToScreen(back.x, back.y, back.z, again);
        QVERIFY2(std::abs(again.x - (drawn.x() - view.width() / 2)) < 1e-6, text(again));
    }
}

void TestPaintRoad::modelPasses()
{
    QStringList log;
    // The third argument marks point clouds (top and cloud); each draw appends the model's name to
    // log.
    BoxModel top(QStringLiteral("top"), BoundingBox(0, 0, 0, 1, 1, 1), 1, &log);
    top.setSettings({"8,PointCloudAlwaysTop,1"});
    BoxModel cloud(QStringLiteral("cloud"), BoundingBox(0, 0, 0, 1, 1, 1), 1, &log);
    BoxModel listed(QStringLiteral("listed"), BoundingBox(0, 0, 0, 1, 1, 1), 0, &log);
    BoxModel unlisted(QStringLiteral("unlisted"), BoundingBox(0, 0, 0, 1, 1, 1), 0, &log);
    BoxModel hidden(QStringLiteral("hidden"), BoundingBox(0, 0, 0, 1, 1, 1), 0, &log);
    hidden.setVisible(false);
    RecordingView view;
    for (BoxModel *model : {&top, &cloud, &listed, &unlisted, &hidden})
        view.addModel(model);
    view.setDisplayOrder({&top, &listed, &cloud, &hidden});

    // Entries logged while setting up are dropped so only this frame's passes count.
    log.clear();
    view.updateGL();
    // Listed models come in display order, then unlisted ones, and the always-top cloud comes last
    // wherever it is listed; hidden is never drawn.
    QCOMPARE(log, (QStringList{"listed", "cloud", "unlisted", "top"}));

    // Outlines replace every model but the point clouds.
    view.setRenderingMode(3);
    log.clear();
    view.updateGL();
    QCOMPARE(log, (QStringList{"cloud", "top"}));
}

void TestPaintRoad::nothingIsDrawnWhileUpdatesAreOff()
{
    QStringList log;
    BoxModel model(QStringLiteral("a"), BoundingBox(0, 0, 0, 1, 1, 1), 0, &log);
    RecordingView view;
    view.addModel(&model);
    view.setUpdateEnabled(false);
    log.clear();
    // Resets the frame counter so the next value counts only the frames below.
    view.clearFrames();
    view.updateGL();
    // A frame is still produced while updates are off, but no model is drawn into it.
    QCOMPARE(view.frames, 1);
    QVERIFY(log.isEmpty());
    view.setUpdateEnabled(true);
    // Turning updates back on does not by itself add a frame; the next updateGL draws the model.
    QCOMPARE(view.frames, 1);
    view.updateGL();
    QCOMPARE(log, QStringList{"a"});
}

void TestPaintRoad::background_data()
{
    // An invalid bottom colour means a flat background; a valid one gives a gradient from Grey at
    // the top.
    QTest::addColumn<QColor>("bottom");
    QTest::addColumn<QColor>("expectedBottom");
    QTest::addColumn<QColor>("expectedMiddle");
    QTest::addColumn<int>("renderingMode");
    QTest::newRow("flat") << QColor() << Grey << Grey << 0;
    // The middle row is the mean of top and bottom: (0.8 + 0) / 2 = 0.4 for red and green, (0.8 +
    // 1) / 2 = 0.9 for blue.
    QTest::newRow("gradient") << QColor(0, 0, 255) << QColor(0, 0, 255)
                              << QColor::fromRgbF(0.4, 0.4, 0.9) << 0;
    // Flat shading and wireframe rows check the gradient does not depend on the rendering mode.
    QTest::newRow("gradient under flat shading") << QColor(0, 0, 255) << QColor(0, 0, 255)
                                                 << QColor::fromRgbF(0.4, 0.4, 0.9) << 1;
    QTest::newRow("gradient under wireframe") << QColor(0, 0, 255) << QColor(0, 0, 255)
                                              << QColor::fromRgbF(0.4, 0.4, 0.9) << 2;
}

void TestPaintRoad::background()
{
    QFETCH(QColor, bottom);
    QFETCH(QColor, expectedBottom);
    QFETCH(QColor, expectedMiddle);
    QFETCH(int, renderingMode);
    RecordingView view;
    view.showLogo(false);
    view.setRenderingMode(renderingMode);
    view.setBackgroundColor2(bottom);
    const QImage frame = view.grabFramebuffer();
    QCOMPARE(frame.size(), QSize(400, 300));
    // Left, centre and right columns are each checked at the top, middle and bottom rows.
    for (int x : {0, 200, 399}) {
        QVERIFY(colorNear(frame.pixelColor(x, 0), Grey));
        QVERIFY(colorNear(frame.pixelColor(x, 299), expectedBottom));
        QVERIFY2(colorNear(frame.pixelColor(x, 150), expectedMiddle),
                 qPrintable(frame.pixelColor(x, 150).name()));
    }
}

void TestPaintRoad::modelPixels_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<QList<QPoint>>("inside");
    QTest::addColumn<QList<QPoint>>("outside");
    // The plan rectangle (-2,-1)-(2,1) at z 0 fitted into 400 x 300 pixels: 60 pixels per unit,
    // columns 80..320 and rows 90..210 in parallel projection. In perspective it lies one unit
    // behind the mid-depth plane (m = 12.6) and shrinks by 12.6 / 13.6 to columns 89..311, rows 94..206.
    QTest::newRow("parallel") << QStringList{"0,ProjectionMode,0"}
                              << QList<QPoint>{{200, 150}, {84, 150}, {315, 150}, {200, 92}, {200, 207}}
                              << QList<QPoint>{{76, 150}, {324, 150}, {200, 86}, {200, 214}};
    // No settings leave the view's default projection, which the expected pixels treat as
    // perspective.
    QTest::newRow("perspective") << QStringList{}
                                 << QList<QPoint>{{200, 150}, {93, 150}, {307, 150}, {200, 97}}
                                 << QList<QPoint>{{84, 150}, {315, 150}, {200, 92}, {200, 209}};
}

void TestPaintRoad::modelPixels()
{
    QFETCH(QStringList, settings);
    QFETCH(QList<QPoint>, inside);
    QFETCH(QList<QPoint>, outside);
    BoxModel model(QStringLiteral("plan.dat"), BoundingBox(-2, -1, 0, 2, 1, 0));
    model.colour = QColor(255, 0, 0);
    model.setSettings(settings);
    RecordingView view;
    view.showLogo(false);
    view.addModel(&model);
    // The model's settings switch the axis and scale on again.
    view.showAxis(false);
    view.showScale(false);
    // 150 rows over a half height of 2.5 units give the 60 pixels per unit that the pixel lists
    // above assume.
    QCOMPARE(view.viewHalfHeight(), 2.5);

    const QImage frame = view.grabFramebuffer();
    // Inside and outside points lie a few pixels from each edge so rounding at the border cannot
    // flip them.
    for (const QPoint &p : inside)
        QVERIFY2(colorNear(frame.pixelColor(p), model.colour), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
    for (const QPoint &p : outside)
        QVERIFY2(colorNear(frame.pixelColor(p), Grey), qPrintable(QStringLiteral("%1,%2").arg(p.x()).arg(p.y())));
}

void TestPaintRoad::wireframeLeavesFacesOpen()
{
    BoxModel model(QStringLiteral("plan.dat"), BoundingBox(-2, -1, 0, 2, 1, 0));
    model.colour = QColor(255, 0, 0);
    // RenderingMode 2 is wireframe, in the same parallel projection as the parallel pixel row.
    model.setSettings({"0,ProjectionMode,0", "0,RenderingMode,2"});
    RecordingView view;
    view.showLogo(false);
    view.addModel(&model);
    view.showAxis(false);
    view.showScale(false);
    const QImage frame = view.grabFramebuffer();
    // The centre must not be near red even with the wider tolerance of 60, so the face itself is
    // not filled.
    QVERIFY(!colorNear(frame.pixelColor(200, 150), model.colour, 60));
    // The left edge is drawn, one pixel wide.
    bool edge = false;
    // The left edge falls at column 200 - 2 x 60 = 80; columns 78 to 82 leave room for rounding.
    for (int x = 78; x <= 82; ++x)
        edge = edge || colorNear(frame.pixelColor(x, 150), model.colour);
    QVERIFY(edge);
}

void TestPaintRoad::shadingFollowsTheExaggeratedSlope_data()
{
    QTest::addColumn<double>("slope");
    QTest::addColumn<double>("exaggeration");
    // Two slopes times three exaggerations give six rows.
    for (double slope : {0.0, 0.5}) {
        for (double exaggeration : {0.3, 1.0, 3.0})
            QTest::addRow("slope %g at %g", slope, exaggeration) << slope << exaggeration;
    }
}

// An exaggerated plane is shaded as a plane of the exaggerated slope drawn unscaled:
// a level plane keeps its colour, a tilted one changes as its slope does.
void TestPaintRoad::shadingFollowsTheExaggeratedSlope()
{
    QFETCH(double, slope);
    QFETCH(double, exaggeration);
    // The reference is a plane already tilted to slope times exaggeration and drawn unscaled; for
    // 0.5 at 3 that is slope 1.5.
    const QColor expected = litPlaneColour(slope * exaggeration, 1.0);
    const QColor shown = litPlaneColour(slope, exaggeration);
    QVERIFY2(colorNear(shown, expected), qPrintable(shown.name() + " != " + expected.name()));
    // The reference itself is lit: steeper is darker.
    if (slope * exaggeration > 1.0)
        QVERIFY(expected.green() < litPlaneColour(0.0, 1.0).green() - 40);
}

void TestPaintRoad::resizeIsAnnounced()
{
    BoxModel model(QStringLiteral("a.dat"), BoundingBox(0, 0, 0, 1, 1, 1));
    // This settings line adds one texture model item, the only one the checks below look at.
    model.setSettings({"3,Layer1,1,Title,Sans,10,0,0,0,1,1,1,1"});
    QCOMPARE(model.modelInfoFile()->textureModelCount(), 1);
    LayerInfoConfig *item = model.modelInfoFile()->textureModelAt(0);
    RecordingView view;
    view.addModel(&model);
    // Set after addModel so only the resize can clear it again.
    item->placed = true;

    QSignalSpy resized(&view, &GLWidget::glResized);
    view.resize(500, 350);
    // The signal can arrive through the event loop, so the test waits for it rather than checking
    // at once.
    waitUntil([&] { return !resized.isEmpty(); });
    QCOMPARE(resized.last().at(0).toInt(), 500);
    QCOMPARE(resized.last().at(1).toInt(), 350);
    // Items are placed again for the new size.
    QVERIFY(!item->placed);
}

KELVA_TEST(TestPaintRoad)
#include "tst_paintroad.moc"
