/*
 * Qt Test cases that drive a GLWidget through walk-through mode over small generated AnalysisModel
 * scenes. They check where the eye stands, which way it faces, how it moves, how routes are driven
 * and which pixels are drawn. Helpers build a two-terrace scene and a wide flat plain, and they
 * turn a camera state into exact text so cameras can be compared. Before each slot, init builds a
 * fresh 400 by 300 RecordingView with the terrace model added. Most slots first call walkThrough,
 * which toggles the mode on, and then toggle it off again to check what is restored.
 */
#include "filebytes.h"
#include "analysismodel.h"
#include "glwidget.h"
#include "pointerfixture.h"
#include "testregistry.h"
#include "viewtestsupport.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

// Two level terraces of one layer, seen from above:
// x 0 .. 10 at z 0 and x 20 .. 30 at z 2, both y -5 .. 5; the gap between
// them is the centre of the scene box.
std::unique_ptr<AnalysisModel> terraceModel(const QPointF &offset = QPointF(), const QColor &colour = Qt::gray)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("terrace.stl"), 0, QString());
    // Every node is placed at offset plus corner, so once the model's offset is removed the scene
    // coordinates are the same whatever offset is passed.
    model->setOffsetEnabled(true);
    model->setOffset(offset.x(), offset.y());
    const double terraces[2][2] = {{0, 0}, {20, 2}};
    // Node numbers run on across both terraces: terrace 0 takes nodes 1 to 4 and terrace 1 takes
    // nodes 5 to 8.
    int node = 0;
    const float rgba[4] = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f};
    model->createElementLayer(1, QStringLiteral("Ground"), rgba);
    for (int t = 0; t < 2; ++t) {
        const double x0 = terraces[t][0], z = terraces[t][1];
        const double corners[4][2] = {{x0, -5}, {x0 + 10, -5}, {x0 + 10, 5}, {x0, 5}};
        for (const auto &c : corners)
            model->addNode(++node, offset.x() + c[0], offset.y() + c[1], z);
        // The quad uses the four nodes just added; for t = 1, node is 8, so the quad is {5, 6, 7,
        // 8}.
        const int quad[4] = {node - 3, node - 2, node - 1, node};
        model->addElement(t + 1, 204, 1, quad);
    }
    model->finalizeModel();
    return model;
}

// A flat walk surface far wider than the view reaches, around (centreX, 0).
std::unique_ptr<AnalysisModel> plainModel(const QColor &colour, double centreX = 0.0)
{
    auto model = std::make_unique<AnalysisModel>(QStringLiteral("plain.stl"), 0, QString());
    const float rgba[4] = {float(colour.redF()), float(colour.greenF()), float(colour.blueF()), 1.0f};
    model->createElementLayer(1, QStringLiteral("Plain"), rgba);
    // The corners lie 100 units out in each direction from (centreX, 0).
    const double corners[4][2] = {{-100, -100}, {100, -100}, {100, 100}, {-100, 100}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, centreX + corners[i][0], corners[i][1], 0.0);
    const int quad[4] = {1, 2, 3, 4};
    model->addElement(1, 204, 1, quad);
    model->finalizeModel();
    return model;
}

bool near(const QVector3D &a, const QVector3D &b)
{
    // Euclidean distance under 1e-5, so small float rounding from quaternion rotation still counts
    // as equal.
    return (a - b).length() < 1e-5f;
}

bool isRed(const QColor &c)
{
    // Red must be above 80 and beat both green and blue by more than 50; for example (200, 30, 30)
    // passes and mid grey (128, 128, 128) fails.
    return c.red() > 80 && c.red() > c.green() + 50 && c.red() > c.blue() + 50;
}

GLWidget::ViewState camera(const GLWidget &view)
{
    // The fields are filled in ViewState order: projection mode, translation, view half height,
    // rotation.
    return {view.projectionMode(), view.translation(), view.viewHalfHeight(), view.rotation()};
}

// Projection, translation, zoom and rotation as one line, for exact comparison.
QByteArray text(const GLWidget::ViewState &state)
{
    const Quaternion &q = state.rotation;
    // Seventeen significant digits tell any two distinct doubles apart, so equal text means the
    // values are bit-for-bit equal; the rotation is printed as x y z and then w.
    return QByteArray::number(state.projectionMode) + ' ' + text(state.translation) + ' '
           + QByteArray::number(state.viewHalfHeight, 'g', 17) + ' '
           + text(Point3D(q.x, q.y, q.z)) + ' ' + QByteArray::number(q.w, 'g', 17);
}

// A turned perspective camera, unlike any plan or walking one.
void turnAway(GLWidget &view)
{
    view.rotate(30, 1, 0, 0);
    view.rotate(20, 0, 0, 1);
    view.zoomView(7.5, false, true);
}

} // namespace

// Each slot starts from the view and terrace model built by init and ends with both destroyed by
// cleanup.
class TestWalkThrough : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void entersOverTheSceneCentreFacingMinusX();
    void leavingRestoresTheCameraExactly();
    void leavesAfterTheLastModelClosed();
    void movingKeepsOrSnapsTheHeight();
    void upAndDownWithAndWithoutKeepHeight();
    void settersClampAndIgnoreOutsideWalking();
    void steeringTurnsAndWalksByThePointer();
    void routesPutTheEyeOnTheirPoints();
    void routeChoiceAndBadArguments();
    void walkSurfaceShowsBelowTheHorizon();
    void sectionInputAndWalkKeepTheirOwnCameras();
    void modelOpenedWhileWalkingLeavesTheEye();

private:
    // The view receives only the raw model pointer through addModel; the test keeps ownership in
    // m_model.
    std::unique_ptr<RecordingView> m_view;
    std::unique_ptr<AnalysisModel> m_model;
};

void TestWalkThrough::init()
{
    m_view = std::make_unique<RecordingView>(400, 300);
    m_model = terraceModel();
    m_view->addModel(m_model.get());
}

void TestWalkThrough::cleanup()
{
    // The view is destroyed before the model, so it never holds a pointer to a freed model.
    m_view.reset();
    m_model.reset();
}

void TestWalkThrough::entersOverTheSceneCentreFacingMinusX()
{
    // The spy is attached before entering, so the emission caused by walkThrough itself is
    // recorded.
    QSignalSpy updated(m_view.get(), &GLWidget::viewUpdated);
    m_view->walkThrough();
    QVERIFY(m_view->walkThroughExecuting() && m_view->isWTView());
    QVERIFY(!updated.isEmpty());
    QCOMPARE(updated.last().at(0).value<GLWidget *>(), m_view.get());
    // No surface under the centre (15, 0): the eye stands 1.3 over the box top.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(15, 0, 3.3)), text(m_view->wtEyePoint()));
    QCOMPARE(m_view->viewHalfHeight(), 1.0);
    QCOMPARE(m_view->wtHeadingAngle(), 0.0);
    // Model -x is straight ahead, model z up.
    const QVector3D ahead = m_view->wtRotation().rotatedVector(QVector3D(-1, 0, 0));
    const QVector3D up = m_view->wtRotation().rotatedVector(QVector3D(0, 0, 1));
    QVERIFY(near(ahead, QVector3D(0, 0, -1)) && near(up, QVector3D(0, 1, 0)));
}

void TestWalkThrough::leavingRestoresTheCameraExactly()
{
    // Orthographic projection, a tilt, a zoom and a z-axis scale of 3 build a camera that no walk
    // state could produce by chance.
    m_view->orthoView();
    m_view->rotate(30, 1, 0, 0);
    m_view->zoomView(7.5, false, true);
    m_view->setAxisScale(2, 3.0);
    const GLWidget::ViewState before{m_view->projectionMode(), m_view->translation(), m_view->viewHalfHeight(),
                                     m_view->rotation()};
    QSignalSpy updated(m_view.get(), &GLWidget::viewUpdated);

    m_view->walkThrough();
    m_view->wtRotate(40);
    m_view->wtMove(0, 2, 0);
    // The spy is cleared so that only signals emitted while leaving are counted, and none are
    // expected.
    updated.clear();
    m_view->walkThrough();

    QVERIFY(!m_view->walkThroughExecuting() && !m_view->isWTView());
    QVERIFY(updated.isEmpty());
    QCOMPARE(m_view->projectionMode(), before.projectionMode);
    QCOMPARE(text(m_view->translation()), text(before.translation));
    QCOMPARE(m_view->viewHalfHeight(), before.viewHalfHeight);
    // A tolerance of 0.0 demands that the rotation is restored exactly.
    QVERIFY(closeTo(m_view->rotation(), before.rotation, 0.0));
    QCOMPARE(m_view->wtHeading(), QQuaternion());
    // The axis scale of 3 set before entering is not part of the restored camera: every axis reads
    // 1 after leaving.
    for (int axis = 0; axis < 3; ++axis)
        QCOMPARE(m_view->axisScale(axis), 1.0);
}

void TestWalkThrough::leavesAfterTheLastModelClosed()
{
    const Point3D before = m_view->translation();
    m_view->walkThrough();
    // Removing the last model does not end the walk; a second toggle is still needed to leave.
    m_view->removeModel(m_model.get(), true);
    QVERIFY(m_view->walkThroughExecuting());
    m_view->walkThrough();
    QVERIFY(!m_view->walkThroughExecuting());
    QCOMPARE(text(m_view->translation()), text(before));
    // Without a model there is nothing to walk over.
    m_view->walkThrough();
    QVERIFY(!m_view->walkThroughExecuting());
}

void TestWalkThrough::movingKeepsOrSnapsTheHeight()
{
    m_view->walkThrough();
    // Speed 3: each step of 1 walks 3 units towards -x.
    m_view->wtMove(0, 1, 0);
    // At x 12 the eye is over the gap between the terraces (x 10 to 20), where no surface is
    // found, so the height stays at 3.3.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(12, 0, 3.3)), text(m_view->wtEyePoint()));
    m_view->wtMove(0, 1, 0);
    // At x 9 the eye is over the lower terrace at z 0, so it snaps to 0 + 1.3 = 1.3.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(9, 0, 1.3)), text(m_view->wtEyePoint()));
    m_view->wtMove(0, -4, 0);
    // Minus four steps walk 12 units towards +x: 9 + 12 = 21, over the upper terrace, so the eye
    // is at 2 + 1.3 = 3.3.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(21, 0, 3.3)), text(m_view->wtEyePoint()));
    // Heading 90 walks towards +y, and off the terrace.
    m_view->wtRotate(90);
    // Two steps of 3 along +y reach y 6, past the terrace edge at y 5, where nothing is found, so
    // the height is kept.
    m_view->wtMove(0, 2, 0);
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(21, 6, 3.3)), text(m_view->wtEyePoint()));
    // The heading is a rotation about the view's y axis.
    const QQuaternion heading = QQuaternion::fromAxisAndAngle(0, 1, 0, 90);
    QVERIFY(near(m_view->wtHeading().vector(), heading.vector())
            && qAbs(m_view->wtHeading().scalar() - heading.scalar()) < 1e-5f);
    // The walk-surface height is the highest surface under the point.
    bool found = false;
    QCOMPARE(m_view->wtGroundHeight(25, 0, &found), 2.0);
    QVERIFY(found);
    // Over the gap nothing is found, yet the returned value is still 2, so callers must check
    // found rather than the height.
    QCOMPARE(m_view->wtGroundHeight(15, 0, &found), 2.0);
    QVERIFY(!found);
}

void TestWalkThrough::upAndDownWithAndWithoutKeepHeight()
{
    m_view->walkThrough();
    // Two steps bring the eye to x 9 over the lower terrace, at height offset 1.3.
    m_view->wtMove(0, 2, 0);
    QVERIFY(m_view->isWTKeepZ());
    // With keep-height on, one step up adds 0.1 to the offset: 1.3 becomes 1.4, and the eye stands
    // at 0 + 1.4.
    m_view->wtUp();
    QVERIFY(qFuzzyCompare(m_view->wtOffsetZ(), 1.4));
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(9, 0, 1.4)), text(m_view->wtEyePoint()));
    m_view->wtDown();
    QVERIFY(qFuzzyCompare(m_view->wtOffsetZ(), 1.3));

    m_view->setWTKeepZ(false);
    // With keep-height off, the steps move only the eye: the offset stays at 1.3 while the eye
    // rises twice, 1.3 + 0.2 = 1.5.
    m_view->wtUp();
    m_view->wtUp();
    QVERIFY(qFuzzyCompare(m_view->wtOffsetZ(), 1.3));
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(9, 0, 1.5)), text(m_view->wtEyePoint()));
    // Without keep-height, walking does not follow the ground either.
    m_view->wtMove(0, -4, 0);
    // At x 21 the upper terrace is at z 2, but the eye keeps its absolute height of 1.5.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(21, 0, 1.5)), text(m_view->wtEyePoint()));
    m_view->setWTKeepZ(true);
}

void TestWalkThrough::settersClampAndIgnoreOutsideWalking()
{
    // Outside walking, all three setters are ignored: the speed stays 3, the angle stays 0 and
    // keep-height stays on.
    m_view->setWTAccelFactor(5);
    m_view->setWTEyeAngle(10);
    m_view->setWTKeepZ(false);
    QCOMPARE(m_view->getWTAccelFactor(), 3.0);
    QCOMPARE(m_view->getWTEyeAngle(), 0);
    QVERIFY(m_view->isWTKeepZ());

    m_view->walkThrough();
    const struct
    {
        double accel;
        double expected;
    } speeds[] = {{0.5, 1.0}, {12, 10.0}, {4.5, 4.5}};
    for (const auto &s : speeds) {
        m_view->setWTAccelFactor(s.accel);
        QCOMPARE(m_view->getWTAccelFactor(), s.expected);
    }
    // The eye angle is clamped to -45 .. 45 degrees.
    const int angles[][2] = {{-60, -45}, {60, 45}, {-3, -3}};
    for (const auto &a : angles) {
        m_view->setWTEyeAngle(a[0]);
        QCOMPARE(m_view->getWTEyeAngle(), a[1]);
    }
    // The default speed and eye angle are set back.
    m_view->setWTAccelFactor(3.0);
    m_view->setWTEyeAngle(0);
}

void TestWalkThrough::steeringTurnsAndWalksByThePointer()
{
    m_view->walkThrough();
    const Point3D start = m_view->wtEyePoint();
    const QPoint pressAt(200, 150);
    // A left-button press in the view turns steering on; each wtSteering call is one tick.
    PointerFixture::press(m_view.get(), Qt::LeftButton, pressAt);
    QVERIFY(m_view->isWTSteeringActive());
    QSignalSpy updated(m_view.get(), &GLWidget::viewUpdated);
    // With the pointer still at the press point, a tick emits one update but neither turns nor
    // walks.
    m_view->wtSteering();
    QCOMPARE(updated.count(), 1);
    QCOMPARE(text(m_view->wtEyePoint()), text(start));
    QCOMPARE(m_view->wtHeadingAngle(), 0.0);

    // A pointer a full view width to the right turns the view 5 degrees per tick, so two ticks
    // give 10; with no vertical offset, the eye does not walk.
    PointerFixture::move(m_view.get(), pressAt + QPoint(m_view->width(), 0), Qt::LeftButton);
    m_view->wtSteering();
    m_view->wtSteering();
    QVERIFY(qFuzzyCompare(m_view->wtHeadingAngle(), 10.0));
    QCOMPARE(text(m_view->wtEyePoint()), text(start));

    // A pointer half a view height above the press walks half the speed per tick.
    PointerFixture::move(m_view.get(), pressAt - QPoint(0, m_view->height() / 2), Qt::LeftButton);
    m_view->wtSteering();
    // Degrees to radians, for the 10-degree heading.
    const double a = 10.0 * 0.017453292519943295;
    // Speed 3 at half rate gives 1.5 units along the heading: x falls by 1.5 cos 10° from 15 and y
    // rises by 1.5 sin 10°.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(15 - 1.5 * std::cos(a), 1.5 * std::sin(a), 3.3)),
             text(m_view->wtEyePoint()));

    // Releasing the button ends steering, and later ticks leave the eye where it stopped.
    PointerFixture::release(m_view.get(), Qt::LeftButton, pressAt);
    QVERIFY(!m_view->isWTSteeringActive());
    const Point3D stopped = m_view->wtEyePoint();
    m_view->wtSteering();
    QCOMPARE(text(m_view->wtEyePoint()), text(stopped));
    m_view->walkThrough();
}

void TestWalkThrough::routesPutTheEyeOnTheirPoints()
{
    // Route files hold source coordinates; the scene has the first model's offset removed.
    m_view->removeModel(m_model.get(), false);
    // Source offset (1000, 2000): the route's first point (1005, 2000) becomes scene point (5, 0).
    m_model = terraceModel(QPointF(1000, 2000));
    m_view->addModel(m_model.get());
    QTemporaryDir dir;
    // The route is named after the file's base name up to the first dot, here road.
    const QString road = writeFixture(dir, "road.east.wtp", "# route\n1005,2000,1.5\n1025,2000,1.5,90\n1025,2004,7\n");
    m_view->walkThrough();
    // Passing true makes the opened route current and puts the eye on its first point.
    QCOMPARE(m_view->wtOpenAutoDriveFile(road, true), 0);
    QCOMPARE(m_view->wtGetRouteName(0), QString("road"));
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), 0);
    // Keep-height: the route's z is the height over the walk surface.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(5, 0, 1.5)), text(m_view->wtEyePoint()));
    // The eye faces from the first point towards the second, along +x, which reads as heading 180.
    QCOMPARE(m_view->wtHeadingAngle(), 180.0);

    QSignalSpy updated(m_view.get(), &GLWidget::viewUpdated);
    // Starting the drive does not move the eye; only the ticks do.
    m_view->wtStartAutoRoute(WTRoute::Forward);
    QVERIFY(m_view->wtAutoRouteExecuting());
    QVERIFY(closeTo(m_view->wtEyePoint(), Point3D(5, 0, 1.5)));
    // wtAutoRoute is reached through the meta-object; each call is one driving tick.
    const auto tick = [this] { QVERIFY(QMetaObject::invokeMethod(m_view.get(), "wtAutoRoute")); };
    tick();
    // The second point (25, 0) is over the upper terrace: 2 + 1.5 = 3.5.
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(25, 0, 3.5)), text(m_view->wtEyePoint()));
    // Towards +y, turned by the file's 90 degrees.
    QCOMPARE(m_view->wtHeadingAngle(), 180.0);
    QCOMPARE(updated.count(), 1);
    // Two more ticks reach the third point and then wrap to the first.
    tick();
    tick();
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(5, 0, 1.5)), text(m_view->wtEyePoint()));
    m_view->wtStopAutoRoute();
    QVERIFY(!m_view->wtAutoRouteExecuting());

    // Backward from the first point goes to the last; without keep-height z is absolute.
    m_view->setWTKeepZ(false);
    m_view->wtStartAutoRoute(WTRoute::Backward);
    // Backward from index 0 wraps to the last point, (1025, 2004, 7) minus the offset, with z 7
    // taken as given.
    tick();
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(25, 4, 7)), text(m_view->wtEyePoint()));
    m_view->setWTKeepZ(true);

    // Leaving stops the driving; the route keeps its place for the next walk.
    m_view->walkThrough();
    QVERIFY(!m_view->wtAutoRouteExecuting());
    // Index 2 is the point the backward tick reached.
    QCOMPARE(m_view->wtCurrentRoute()->currentIndex(), 2);
    // Clearing removes every route and leaves no route current.
    m_view->wtClearAutoDriveFiles();
    QCOMPARE(m_view->wtNumberOfRouteFiles(), 0);
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), -1);
}

void TestWalkThrough::routeChoiceAndBadArguments()
{
    QTemporaryDir dir;
    // A .csv file is accepted as a route file just like .wtp.
    const QString road = writeFixture(dir, "Road.csv", "1,0,1\n2,0,1\n");
    const QString lane = writeFixture(dir, "Lane.wtp", "3,1,1\n4,1,1\n");
    const QString empty = writeFixture(dir, "empty.wtp", "# nothing\n");
    m_view->walkThrough();
    // Driving without routes does nothing.
    m_view->wtStartAutoRoute(WTRoute::Forward);
    QVERIFY(!m_view->wtAutoRouteExecuting());
    // A file with only comment lines and a missing file both return -1 and add nothing.
    QCOMPARE(m_view->wtOpenAutoDriveFile(empty), -1);
    QCOMPARE(m_view->wtOpenAutoDriveFile(dir.filePath("missing.wtp")), -1);
    // Indices are handed out in the order the files are opened.
    QCOMPARE(m_view->wtOpenAutoDriveFile(road), 0);
    QCOMPARE(m_view->wtOpenAutoDriveFile(lane), 1);
    QCOMPARE(m_view->wtNumberOfRouteFiles(), 2);
    // Opening without the second argument selects no route.
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), -1);

    // The name match ignores case, so rOAD selects Road; the eye goes to (1, 0), over the lower
    // terrace at z 0, at height 0 + 1.
    m_view->wtSetCurrentAutoRoute(QStringLiteral("rOAD"));
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), 0);
    QVERIFY2(closeTo(m_view->wtEyePoint(), Point3D(1, 0, 1)), text(m_view->wtEyePoint()));
    // An unknown name, an index past the end and a negative index all leave route 0 selected.
    m_view->wtSetCurrentAutoRoute(QStringLiteral("nowhere"));
    m_view->wtSetCurrentAutoRoute(7);
    m_view->wtSetCurrentAutoRoute(-1);
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), 0);
    QCOMPARE(m_view->wtGetRouteName(2), QString());
    QCOMPARE(m_view->wtGetRouteName(-1), QString());
    m_view->wtSetCurrentAutoRoute(1);
    QCOMPARE(m_view->wtGetCurrentRouteIndex(), 1);
    m_view->walkThrough();

    // Without a model no route can be placed.
    m_view->removeModel(m_model.get(), true);
    // Placing fails with no model, yet both routes stay in the list.
    QCOMPARE(m_view->wtOpenAutoDriveFile(road, true), -1);
    QCOMPARE(m_view->wtNumberOfRouteFiles(), 2);
}

void TestWalkThrough::walkSurfaceShowsBelowTheHorizon()
{
    m_view->removeModel(m_model.get(), false);
    m_model = plainModel(Qt::red);
    m_view->addModel(m_model.get());
    // The logo is hidden so it cannot cover the sampled pixels.
    m_view->showLogo(false);
    m_view->walkThrough();
    m_view->updateGL();
    const QImage frame = m_view->grabFramebuffer();
    const QColor background = m_view->backgroundColor();
    // In the 300-pixel-high frame, rows 40 and 100 lie in the upper part and must match the
    // background; rows 200 to 290 lie in the lower part and must show the red plain.
    for (const QPoint &p : {QPoint(200, 40), QPoint(50, 100), QPoint(350, 100)}) {
        const QColor c = frame.pixelColor(p);
        QVERIFY2(qAbs(c.red() - background.red()) <= 2 && qAbs(c.green() - background.green()) <= 2,
                 qPrintable(c.name()));
    }
    for (const QPoint &p : {QPoint(200, 290), QPoint(20, 200), QPoint(380, 250)})
        QVERIFY2(isRed(frame.pixelColor(p)), qPrintable(frame.pixelColor(p).name()));
}

// Section input saves the camera it returns to, and so does walk-through: mixed,
// each mode gives back the camera it found.
void TestWalkThrough::sectionInputAndWalkKeepTheirOwnCameras()
{
    turnAway(*m_view);
    const GLWidget::ViewState before = camera(*m_view);

    // Walking, then section input entered and cancelled, then leaving.
    m_view->walkThrough();
    // Section input is entered and cancelled while walking, and then the walk is left.
    m_view->setMouseMode(GLWidget::SectionLineMode);
    m_view->setMouseMode(GLWidget::NormalMode);
    m_view->walkThrough();
    QVERIFY(!m_view->walkThroughExecuting());
    QCOMPARE(text(camera(*m_view)), text(before));

    // Section input, then a walk inside it, then the input cancelled: the
    // camera of the input alone.
    m_view->setMouseMode(GLWidget::SectionLineMode);
    // plan is the camera that section input sets up.
    const GLWidget::ViewState plan = camera(*m_view);
    m_view->setMouseMode(GLWidget::NormalMode);
    // Only the projection mode is compared with the camera from before, not the whole state.
    const GLWidget::ViewState afterInput = camera(*m_view);
    QCOMPARE(afterInput.projectionMode, before.projectionMode);

    m_view->setMouseMode(GLWidget::SectionLineMode);
    // A walk started inside section input gives back the section camera when it ends, and the
    // section mode stays active.
    m_view->walkThrough();
    m_view->wtMove(0, 2, 0);
    m_view->walkThrough();
    QCOMPARE(m_view->mouseMode(), GLWidget::SectionLineMode);
    QCOMPARE(text(camera(*m_view)), text(plan));
    m_view->setMouseMode(GLWidget::NormalMode);
    QCOMPARE(text(camera(*m_view)), text(afterInput));
}

// The second model deepens the scene: the normal view moves back to keep its
// distance, while the walking eye stays put and the camera it returns to moves
// back the same way.
void TestWalkThrough::modelOpenedWhileWalkingLeavesTheEye()
{
    turnAway(*m_view);
    const GLWidget::ViewState before = camera(*m_view);
    // The midpoint between the near and far planes shows how deep the scene is.
    const double middleBefore = (m_view->nearPlane() + m_view->farPlane()) / 2;
    m_view->walkThrough();
    m_view->wtRotate(30);
    const Point3D eye = m_view->wtEyePoint();
    const QQuaternion heading = m_view->wtHeading();

    // Far to the east, as a model of another place in the same coordinates.
    const std::unique_ptr<AnalysisModel> far = plainModel(Qt::gray, 63000.0);
    // Adding a model while walking moves neither the eye nor its heading.
    m_view->addModel(far.get());
    QCOMPARE(text(m_view->wtEyePoint()), text(eye));
    QCOMPARE(m_view->wtHeading(), heading);
    QVERIFY(m_view->isWTView());

    m_view->walkThrough();
    const double middleAfter = (m_view->nearPlane() + m_view->farPlane()) / 2;
    // The far model, 63000 units east, pushes the midpoint of the clip planes back by more than
    // 1000.
    QVERIFY(middleAfter > middleBefore + 1000);
    GLWidget::ViewState expected = before;
    // The restored camera is the saved one, moved back along z by exactly the shift of the
    // midpoint, with everything else unchanged.
    expected.translation.z -= middleAfter - middleBefore;
    QCOMPARE(text(camera(*m_view)), text(expected));

    // The first model of an empty scene, opened while walking, leaves the eye too.
    m_view->walkThrough();
    m_view->removeAllModels();
    const Point3D lastEye = m_view->wtEyePoint();
    m_view->addModel(m_model.get());
    QCOMPARE(text(m_view->wtEyePoint()), text(lastEye));
    QVERIFY(m_view->isWTView());
}

KELVA_TEST(TestWalkThrough)
#include "tst_walkthrough.moc"
