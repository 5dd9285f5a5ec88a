/*
 * Checks how the GL view turns mouse, key and gesture input into mouse modes, camera moves,
 * section points, region edits, zoom bands and opened links. Tests build a scene through the
 * PointerFixture helpers, send synthetic events at pixels found from model coordinates with
 * pixelOf, and then inspect the view's state and signal spies. cameraOf and sameCamera snapshot
 * the view so a test can assert whether input moved it. pixelSize turns pixel distances into model
 * units to predict pans, region edits and point moves.
 */
#include "layerinfoconfig.h"
#include "marker.h"
#include "pointerfixture.h"
#include "testregistry.h"

#include <QRubberBand>
#include <QSignalSpy>

#include <cmath>

using namespace PointerFixture;

namespace {

// The four parts of view state compared to decide whether an input moved the camera.
struct Camera
{
    Point3D translation;
    double halfHeight = 0.0;
    Quaternion rotation;
    int projection = 0;
};

Camera cameraOf(const GLWidget &view)
{
    return {view.translation(), view.viewHalfHeight(), view.rotation(), view.projectionMode()};
}

bool sameCamera(const Camera &a, const Camera &b)
{
    // Translation, half height and rotation are compared within closeTo's default tolerance; the
    // projection must match exactly.
    return closeTo(a.translation, b.translation) && closeTo(a.halfHeight, b.halfHeight)
        && closeTo(a.rotation, b.rotation) && a.projection == b.projection;
}

double pixelSize(const GLWidget &view)
{
    // Model units per pixel: twice the half height over the widget height; a half height of 2.5
    // over 300 rows gives 1/60. The tests use it for x steps as well.
    return 2.0 * view.viewHalfHeight() / view.height();
}

// The widget pixel of a centre offset.
QPoint widgetPixel(const GLWidget &view, int x, int y)
{
    // Turns a centre-relative, y-up offset into a widget pixel with y down; on 400 x 300, (10, 5)
    // gives (210, 145).
    return QPoint(view.width() / 2 + x, view.height() / 2 - y);
}

} // namespace

class TestPointerInput : public QObject
{
    Q_OBJECT

private slots:
    void modeEntry_data();
    void modeEntry();
    void leavingSectionModeRestoresCamera();
    void emptyRegionStartsInsideTheScene();
    void sectionPointButtons_data();
    void sectionPointButtons();
    void sweepLineSecondPointCuts();
    void sectionLineDoubleClick();
    void dragBindings_data();
    void dragBindings();
    void trackballWithoutMovementKeepsRotation();
    void turntableFollowsWidgetWidth();
    void zoomBandIsNormalised();
    void zoomBandWithoutPressAndMiddleRelease();
    void setPositionReportsModelCoordinates();
    void regionDoubleClick_data();
    void regionDoubleClick();
    void regionHandles();
    void regionEdgeDraggedPastItsOpposite();
    void picksFindNothing();
    void markerLink();
    void infoBoxLinkAndDrag();
    void modifyModeGrabsByHover();
    void gestureSwallowsClicks();
};

void TestPointerInput::modeEntry_data()
{
    // stored is the mode the view keeps, which differs from the requested one for 1, 2 and unknown
    // values.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("stored");
    QTest::addColumn<bool>("rotationEnabled");
    QTest::addColumn<bool>("viewSaved");
    QTest::addColumn<int>("cursor");

    // Modes 1, 2 and 12 are stored as 0. The section modes 4, 5 and 11 turn rotation off, save the
    // view and show a cross; 6 saves the view with a cross, 7 saves it with an arrow, and the pick
    // modes change nothing but the mode.
    QTest::newRow("0") << 0 << 0 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("1 acts as 0") << 1 << 0 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("2 acts as 0") << 2 << 0 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("zoom rectangle") << 3 << 3 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("section line") << 4 << 4 << false << true << int(Qt::CrossCursor);
    QTest::newRow("sweep line") << 5 << 5 << false << true << int(Qt::CrossCursor);
    QTest::newRow("set position") << 6 << 6 << true << true << int(Qt::CrossCursor);
    QTest::newRow("assign region") << 7 << 7 << true << true << int(Qt::ArrowCursor);
    QTest::newRow("pick point") << 8 << 8 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("pick any index") << 10 << 10 << true << false << int(Qt::ArrowCursor);
    QTest::newRow("modify section") << 11 << 11 << false << true << int(Qt::CrossCursor);
    QTest::newRow("unknown") << 12 << 0 << true << false << int(Qt::ArrowCursor);
}

void TestPointerInput::modeEntry()
{
    QFETCH(int, mode);
    QFETCH(int, stored);
    QFETCH(bool, rotationEnabled);
    QFETCH(bool, viewSaved);
    QFETCH(int, cursor);

    SquareScene scene;
    auto &[model, view] = scene;
    // The rotation lets the saved-view rows show that the view is reset to the top.
    view.rotate(30, 1, 0, 0);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    // Clears the counter so frames > 0 proves that setting the mode redraws.
    view.clearFrames();

    view.setMouseMode(GLWidget::MouseMode(mode));
    QCOMPARE(int(view.mouseMode()), stored);
    QCOMPARE(view.isRotationEnabled(), rotationEnabled);
    QCOMPARE(view.isViewSaved(), viewSaved);
    QCOMPARE(int(view.cursor().shape()), cursor);
    QVERIFY(view.frames > 0);
    // Setting the mode from code raises no mouseModeChanged; the tests below see it only when
    // input ends a mode.
    QCOMPARE(changed.count(), 0);
    if (viewSaved) {
        // The plan modes look from the top in parallel.
        QCOMPARE(view.projectionMode(), 0);
        // Quaternion (1, 0, 0, 0) is no rotation, a straight top view.
        QVERIFY(closeTo(view.rotation(), Quaternion(1, 0, 0, 0)));
    }
}

void TestPointerInput::leavingSectionModeRestoresCamera()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.rotate(30, 1, 0, 0);
    const Quaternion before = view.rotation();
    QCOMPARE(view.projectionMode(), 1);

    // Leaving a saved-view mode restores the earlier rotation and perspective and enables rotation
    // again.
    view.setMouseMode(GLWidget::SectionLineMode);
    view.setMouseMode(GLWidget::ZoomRectMode);
    QVERIFY(closeTo(view.rotation(), before));
    QCOMPARE(view.projectionMode(), 1);
    QVERIFY(!view.isViewSaved());
    QVERIFY(view.isRotationEnabled());
}

void TestPointerInput::emptyRegionStartsInsideTheScene()
{
    // The point passed is an origin offset that later shows up in marker text.
    SquareScene scene(QPointF(100, 200));
    auto &[model, view] = scene;
    view.startAssignRegion(QRectF());
    QCOMPARE(view.mouseMode(), GLWidget::AssignRegionMode);
    // An empty rectangle is replaced by (-8, -8, 16, 16), and the region stays editable.
    QCOMPARE(view.region(), QRectF(-8, -8, 16, 16));
    QVERIFY(!view.isRegionReadOnly());

    view.startAssignRegion(QRectF(1, 2, 3, 4), true);
    QCOMPARE(view.region(), QRectF(1, 2, 3, 4));
    QVERIFY(view.isRegionReadOnly());
    // A read-only region ignores updateRegion.
    view.updateRegion(QRectF(0, 0, 1, 1));
    QCOMPARE(view.region(), QRectF(1, 2, 3, 4));
}

void TestPointerInput::sectionPointButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("points");
    // Left and middle clicks each add one section point; the right button adds none.
    QTest::newRow("left") << int(Qt::LeftButton) << 1;
    QTest::newRow("middle") << int(Qt::MiddleButton) << 1;
    QTest::newRow("right") << int(Qt::RightButton) << 0;
}

void TestPointerInput::sectionPointButtons()
{
    QFETCH(int, button);
    QFETCH(int, points);
    SquareScene scene(QPointF(100, 200));
    auto &[model, view] = scene;
    view.setMouseMode(GLWidget::SectionLineMode);

    click(&view, Qt::MouseButton(button), pixelOf(view, 3, -4));
    QCOMPARE(view.dividingPoints().size(), points);
    QCOMPARE(view.dividingPointMarkers().size(), points);
    if (points == 0)
        return;
    const QPointF p = view.dividingPoints().first();
    // The clicked point must come back within one pixel of the model point (3, -4) it was aimed
    // at.
    QVERIFY(std::abs(p.x() - 3) <= pixelSize(view) && std::abs(p.y() + 4) <= pixelSize(view));
    const Marker *marker = view.dividingPointMarkers().first();
    QCOMPARE(marker->id(), 1);
    QCOMPARE(marker->model(), nullptr);
    // Marker text adds the scene offset (100, 200) with three decimals, so a point at (3, -4)
    // reads about (103.000, 196.000).
    QCOMPARE(marker->text(), QStringLiteral("(%1, %2)")
                                 .arg(QString::number(p.x() + 100, 'f', 3), QString::number(p.y() + 200, 'f', 3)));
}

void TestPointerInput::sweepLineSecondPointCuts()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.rotate(30, 1, 0, 0);
    const Quaternion before = view.rotation();

    view.setMouseMode(GLWidget::SweepLineMode);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    // One point is not yet a line: the model is not cut and the mode stays.
    click(&view, Qt::LeftButton, pixelOf(view, -5, -2));
    QVERIFY(!model->isDivided());
    QCOMPARE(view.mouseMode(), GLWidget::SweepLineMode);

    click(&view, Qt::LeftButton, pixelOf(view, 5, 2));
    // The second point cuts the model and returns to normal mode with one change signal.
    QVERIFY(model->isDivided());
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.dividingPoints().size(), 2);
    QVERIFY(closeTo(view.rotation(), before));
    QCOMPARE(view.projectionMode(), 1);
    // Fitted to the scene.
    const Camera fitted = cameraOf(view);
    // Fitting to the scene box again changes nothing, so the cut already left the view fitted.
    view.autoScale(view.sceneBox());
    QVERIFY(sameCamera(cameraOf(view), fitted));
}

void TestPointerInput::sectionLineDoubleClick()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.setMouseMode(GLWidget::SectionLineMode);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    {
        // The double-click's own release goes to the warning box.
        ModalAnswerer answerer;
        // Double-clicking on the first point's own pixel leaves a single point; the view warns
        // that the plane is invalid and stays in section mode.
        click(&view, Qt::LeftButton, pixelOf(view, -5, 0));
        send(&view, QEvent::MouseButtonDblClick, pixelOf(view, -5, 0), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().text, QStringLiteral("The specified cutting plane is invalid."));
        QCOMPARE(answerer.boxes().first().title, QStringLiteral("KELVA"));
    }
    QCOMPARE(view.mouseMode(), GLWidget::SectionLineMode);
    QCOMPARE(view.dividingPoints().size(), 1);
    QVERIFY(!model->isDivided());
    QCOMPARE(changed.count(), 0);

    click(&view, Qt::LeftButton, pixelOf(view, 0, 5));
    // The double-click adds its own point, making three, then cuts and leaves the mode with one
    // change signal.
    doubleClick(&view, pixelOf(view, 5, 0));
    QCOMPARE(view.dividingPoints().size(), 3);
    QVERIFY(model->isDivided());
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    QCOMPARE(changed.count(), 1);
}

void TestPointerInput::dragBindings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("pans");
    QTest::addColumn<bool>("rotates");

    // Each settings line is code, key and value; MoveButton 1 and RotateButton 1 put pan and
    // rotate on the left button, and MoveModifier 1 gives panning to shift.
    const QByteArray bothLeft = "0,MoveButton,1\n0,RotateButton,1\n";
    const QByteArray shiftPans = bothLeft + "0,MoveModifier,1\n";
    // Default bindings: right pans, left rotates, shift with left does neither.
    QTest::newRow("default right") << QByteArray() << int(Qt::RightButton) << 0 << true << false;
    QTest::newRow("default left") << QByteArray() << int(Qt::LeftButton) << 0 << false << true;
    QTest::newRow("default shift left") << QByteArray() << int(Qt::LeftButton) << int(Qt::ShiftModifier)
                                        << false << false;
    // With both on the left button, panning wins.
    QTest::newRow("both left") << bothLeft << int(Qt::LeftButton) << 0 << true << false;
    QTest::newRow("shift pans, plain") << shiftPans << int(Qt::LeftButton) << 0 << false << true;
    QTest::newRow("shift pans, shift") << shiftPans << int(Qt::LeftButton) << int(Qt::ShiftModifier) << true
                                       << false;
    // Shift with ctrl matches neither binding, so the modifiers must match exactly.
    QTest::newRow("shift pans, shift ctrl")
        << shiftPans << int(Qt::LeftButton) << int(Qt::ShiftModifier | Qt::ControlModifier) << false << false;
}

void TestPointerInput::dragBindings()
{
    QFETCH(QByteArray, settings);
    QFETCH(int, button);
    QFETCH(int, modifiers);
    QFETCH(bool, pans);
    QFETCH(bool, rotates);

    SquareScene scene(QPointF(), settings);
    auto &[model, view] = scene;
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    const Camera before = cameraOf(view);

    // The drag runs 40 pixels right and 20 down from the centre.
    drag(&view, Qt::MouseButton(button), QPoint(200, 150), QPoint(240, 170), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(!closeTo(view.translation(), before.translation), pans);
    QCOMPARE(!closeTo(view.rotation(), before.rotation), rotates);
    // viewUpdated is raised only when the drag panned or rotated.
    QCOMPARE(updated.isEmpty(), !pans && !rotates);
    if (pans) {
        // The scene follows the pointer.
        const double s = pixelSize(view);
        // Pixel y grows downward, so 20 pixels down move the translation by -20 s in model y.
        QVERIFY(closeTo(view.translation().x - before.translation.x, 40 * s, 1e-6));
        QVERIFY(closeTo(view.translation().y - before.translation.y, -20 * s, 1e-6));
    }
}

void TestPointerInput::trackballWithoutMovementKeepsRotation()
{
    // RotateMode 0 switches left drags from the default turntable to this rotation.
    SquareScene scene(QPointF(), "0,RotateMode,0\n");
    auto &[model, view] = scene;
    view.rotate(30, 1, 0, 0);
    const Quaternion before = view.rotation();

    // A drag with no movement must not change the rotation.
    drag(&view, Qt::LeftButton, QPoint(230, 120), QPoint(230, 120));
    QVERIFY(closeTo(view.rotation(), before));

    drag(&view, Qt::LeftButton, QPoint(230, 120), QPoint(260, 120));
    QVERIFY(!closeTo(view.rotation(), before, 1e-3));
    // A real drag changes the rotation by more than 1e-3 and keeps the quaternion at unit length.
    QVERIFY(closeTo(view.rotation().length(), 1.0));
}

void TestPointerInput::turntableFollowsWidgetWidth()
{
    auto model = squareModel();
    RecordingView view(400, 300);
    view.addModel(model.get());
    const Quaternion top = view.rotation();

    // A quarter of the width turns a quarter turn about the vertical axis.
    drag(&view, Qt::LeftButton, QPoint(100, 150), QPoint(200, 150));
    const Quaternion q = view.rotation();
    QVERIFY2(closeTo(std::abs(q.w), std::sqrt(0.5), 1e-9) && closeTo(std::abs(q.z), std::sqrt(0.5), 1e-9)
                 && std::abs(q.x) < 1e-9 && std::abs(q.y) < 1e-9,
             qPrintable(QString("%1 %2 %3 %4").arg(q.w).arg(q.x).arg(q.y).arg(q.z)));

    drag(&view, Qt::LeftButton, QPoint(200, 150), QPoint(100, 150));
    // Dragging back the same distance undoes the turn.
    QVERIFY(closeTo(view.rotation(), top, 1e-9));

    // The full width is a whole turn.
    drag(&view, Qt::LeftButton, QPoint(0, 150), QPoint(400, 150));
    const Quaternion r = view.rotation();
    QVERIFY(closeTo(r, top, 1e-9) || closeTo(r, Quaternion(-top.w, -top.x, -top.y, -top.z), 1e-9));
}

void TestPointerInput::zoomBandIsNormalised()
{
    QList<Camera> results;
    // The same band drawn from either corner must give the same rectangle and camera.
    const QPair<QPoint, QPoint> drags[] = {{QPoint(300, 250), QPoint(100, 80)},
                                           {QPoint(100, 80), QPoint(300, 250)}};
    for (const auto &d : drags) {
        auto model = squareModel();
        // A fresh model and view each pass so both drags start from the same camera.
        RecordingView view;
        view.addModel(model.get());
        view.setMouseMode(GLWidget::ZoomRectMode);
        QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
        const double halfHeight = view.viewHalfHeight();

        press(&view, Qt::LeftButton, d.first);
        move(&view, d.second, Qt::LeftButton);
        // The rubber band exists only while the button is held.
        QVERIFY(view.zoomBand());
        QCOMPARE(view.zoomBand()->geometry(), QRect(QPoint(100, 80), QPoint(300, 250)));
        release(&view, Qt::LeftButton, d.second);

        QVERIFY(!view.zoomBand());
        QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
        QCOMPARE(changed.count(), 1);
        // A smaller half height means the view zoomed into the band.
        QVERIFY(view.viewHalfHeight() < halfHeight);
        results << cameraOf(view);
    }
    QVERIFY(sameCamera(results.at(0), results.at(1)));
}

void TestPointerInput::zoomBandWithoutPressAndMiddleRelease()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.setMouseMode(GLWidget::ZoomRectMode);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    const Camera before = cameraOf(view);

    // Moves with no button pressed neither open a band nor zoom.
    move(&view, QPoint(50, 50));
    move(&view, QPoint(150, 120));
    QVERIFY(!view.zoomBand());
    QVERIFY(sameCamera(cameraOf(view), before));
    QCOMPARE(view.mouseMode(), GLWidget::ZoomRectMode);

    // A middle-button drag leaves zoom mode without zooming and raises the change signal once.
    drag(&view, Qt::MiddleButton, QPoint(100, 80), QPoint(300, 250));
    QVERIFY(sameCamera(cameraOf(view), before));
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    QCOMPARE(changed.count(), 1);
}

void TestPointerInput::setPositionReportsModelCoordinates()
{
    SquareScene scene(QPointF(100, 200));
    auto &[model, view] = scene;
    view.startSetPosition();
    QCOMPARE(view.mouseMode(), GLWidget::SetPositionMode);
    QSignalSpy position(&view, &GLWidget::setPosition);

    click(&view, Qt::RightButton, pixelOf(view, 3, -4));
    QVERIFY(position.isEmpty());
    click(&view, Qt::LeftButton, pixelOf(view, 3, -4));
    QCOMPARE(position.count(), 1);
    // The reported point is (3, -4) itself, without the scene offset that marker text adds.
    const QPointF p = position.first().first().toPointF();
    QVERIFY(std::abs(p.x() - 3) <= pixelSize(view) && std::abs(p.y() + 4) <= pixelSize(view));
    // The mode stays after a click, so several positions can be set in a row.
    QCOMPARE(view.mouseMode(), GLWidget::SetPositionMode);

    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);
    // Ending the mode returns to normal and perspective without a change signal.
    view.endSetPosition();
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    QCOMPARE(view.projectionMode(), 1);
    QVERIFY(changed.isEmpty());
}

void TestPointerInput::regionDoubleClick_data()
{
    QTest::addColumn<QPointF>("at");
    QTest::addColumn<bool>("assigned");
    // (1, 2) lies inside the region (-5, -5, 10, 10), (8, 8) outside it.
    QTest::newRow("inside") << QPointF(1, 2) << true;
    QTest::newRow("outside") << QPointF(8, 8) << false;
}

void TestPointerInput::regionDoubleClick()
{
    QFETCH(QPointF, at);
    QFETCH(bool, assigned);
    SquareScene scene;
    auto &[model, view] = scene;
    const QRectF region(-5, -5, 10, 10);
    view.startAssignRegion(region);
    QSignalSpy assignedSpy(&view, &GLWidget::regionAssigned);
    QSignalSpy changed(&view, &GLWidget::mouseModeChanged);

    doubleClick(&view, pixelOf(view, at.x(), at.y()));
    QCOMPARE(assignedSpy.count(), assigned ? 1 : 0);
    // Either way the double-click ends the mode; only one inside the region emits the region.
    if (assigned)
        QCOMPARE(assignedSpy.first().first().toRectF(), region);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(view.mouseMode(), GLWidget::NormalMode);
    QVERIFY(!view.isViewSaved());
}

void TestPointerInput::regionHandles()
{
    SquareScene scene;
    auto &[model, view] = scene;
    // With no region being edited, no handle is found.
    QCOMPARE(view.regionHandleAt(200, 150), 0);
    view.startAssignRegion(QRectF(-5, -5, 10, 10));

    const QPoint topLeft = pixelOf(view, -5, 5);
    const QPoint bottomRight = pixelOf(view, 5, -5);
    const int l = topLeft.x(), t = topLeft.y(), r = bottomRight.x(), b = bottomRight.y();
    const int cx = (l + r) / 2, cy = (t + b) / 2;
    // Handles: 1 inside, 2 bottom edge, 3 top, 4 left, 5 right, 6 bottom-left, 7 bottom-right, 8
    // top-left, 9 top-right, 0 none. Edges reach 2 pixels out but not 5 or 10, and 12 pixels in
    // from a corner already counts as inside.
    const struct
    {
        QPoint at;
        int handle;
    } cases[] = {
        {{l, t}, 8},          {{r, t}, 9},          {{l, b}, 6},          {{r + 1, b + 1}, 7},
        {{cx, b + 2}, 2},     {{cx, t - 2}, 3},     {{r + 2, cy}, 5},     {{l - 2, cy}, 4},
        {{cx, cy}, 1},        {{l + 12, t + 12}, 1}, {{l - 5, cy}, 0},    {{cx, b + 10}, 0},
    };
    for (const auto &c : cases)
        QVERIFY2(view.regionHandleAt(c.at.x(), c.at.y()) == c.handle,
                 qPrintable(QString("(%1, %2): %3").arg(c.at.x()).arg(c.at.y()).arg(view.regionHandleAt(c.at.x(), c.at.y()))));

    // The cursor follows the handle under the pointer.
    move(&view, QPoint(l, t));
    // Corners on the main diagonal get the FDiag cursor, the other diagonal BDiag, the inside the
    // move cursor.
    QCOMPARE(view.cursor().shape(), Qt::SizeFDiagCursor);
    move(&view, QPoint(r, t));
    QCOMPARE(view.cursor().shape(), Qt::SizeBDiagCursor);
    move(&view, QPoint(cx, cy));
    QCOMPARE(view.cursor().shape(), Qt::SizeAllCursor);
}

void TestPointerInput::regionEdgeDraggedPastItsOpposite()
{
    SquareScene scene;
    auto &[model, view] = scene;
    view.startAssignRegion(QRectF(-5, -5, 10, 10));
    QSignalSpy updated(&view, &GLWidget::regionUpdated);
    const QPoint left = pixelOf(view, -5, 0);
    const QPoint right = pixelOf(view, 5, 0);
    const double s = pixelSize(view);

    // The left edge dragged 20 pixels past the right edge.
    drag(&view, Qt::LeftButton, left, QPoint(right.x() + 20, left.y()));
    QCOMPARE(updated.count(), 1);
    const QRectF region = updated.first().first().toRectF();
    const double step = (right.x() + 20 - left.x()) * s;
    QVERIFY(closeTo(region.x(), -5 + step, 1e-9));
    QVERIFY(closeTo(region.width(), 10 - step, 1e-9));
    QVERIFY(region.width() < 0);
    // The view keeps the same rectangle it emitted.
    QCOMPARE(view.region(), region);

    // The inside moves the whole region.
    updated.clear();
    view.startAssignRegion(QRectF(-5, -5, 10, 10));
    // 10 pixels right and 10 up move x and y by 10 s each and keep the width.
    drag(&view, Qt::LeftButton, pixelOf(view, 0, 0), pixelOf(view, 0, 0) + QPoint(10, -10));
    QVERIFY(closeTo(view.region().x(), -5 + 10 * s, 1e-9));
    QVERIFY(closeTo(view.region().y(), -5 + 10 * s, 1e-9));
    QVERIFY(closeTo(view.region().width(), 10));
}

void TestPointerInput::picksFindNothing()
{
    SquareScene scene;
    auto &[model, view] = scene;
    int emitted = 0;
    // Every pick signal adds to one counter, so any pick in any mode fails the test.
    connect(&view, qOverload<Point3D>(&GLWidget::picked), this, [&emitted] { ++emitted; });
    connect(&view, qOverload<int>(&GLWidget::picked), this, [&emitted] { ++emitted; });
    connect(&view, &GLWidget::pickback, this, [&emitted] { ++emitted; });

    // Each mode gets a hover, a click at the centre and the U key, and each must redraw; none of
    // them emits a pick in this scene.
    for (const auto mode : {GLWidget::PickPointMode, GLWidget::PickIndexMode, GLWidget::PickAnyIndexMode}) {
        view.setMouseMode(mode);
        view.clearFrames();
        move(&view, QPoint(150, 100));
        click(&view, Qt::LeftButton, QPoint(200, 150));
        QTest::keyClick(&view, Qt::Key_U);
        QVERIFY(view.frames > 0);
    }
    QCOMPARE(emitted, 0);
}

void TestPointerInput::markerLink()
{
    auto model = squareModel();
    auto *marker = new Marker(model.get(), 1, 0.0, 0.0, 0.0, QStringLiteral("Borehole"));
    marker->setLinkFile(QStringLiteral("log.pdf"));
    marker->update();
    model->addMarker(marker);
    RecordingView view;
    view.addModel(model.get());
    view.showMarker();
    QList<Marker *> opened;
    connect(&view, qOverload<Marker *>(&GLWidget::openLinkFile), this,
            [&opened](Marker *m) { opened << m; });

    // 4 pixels right of and 4 above the marker at the origin, on its label.
    const QPoint onLabel = pixelOf(view, 0, 0) + QPoint(4, -4);
    // markerAt takes centre-relative, y-up coordinates, unlike the widget pixels used for events.
    QCOMPARE(view.markerAt(onLabel.x() - view.width() / 2, view.height() / 2 - onLabel.y()), marker);
    move(&view, onLabel);
    QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);

    const Camera before = cameraOf(view);
    press(&view, Qt::LeftButton, onLabel);
    // Releasing away from the label opens nothing.
    release(&view, Qt::LeftButton, QPoint(10, 10));
    QVERIFY(opened.isEmpty());

    press(&view, Qt::LeftButton, onLabel);
    release(&view, Qt::LeftButton, onLabel);
    QCOMPARE(opened, QList<Marker *>{marker});
    // A press and release on the label opens the link once and leaves the camera where it was.
    QVERIFY(sameCamera(cameraOf(view), before));
}

void TestPointerInput::infoBoxLinkAndDrag()
{
    // One item of box 1 in the top-left corner, 20 pixels in, with a link label.
    SquareScene scene(QPointF(), "1,Plan,1,0.5,0.5,0.5,1\n"
                                        "3,Plan,1,Sand,Sans,12,0,0,0,1,1,1,1,0,notes.txt,Open notes,1,20,30,0,0,0\n");
    auto &[model, view] = scene;
    // Box 1 shows the single item set up above.
    view.setInfoBox(1);
    QCOMPARE(view.infoBoxItems().size(), 1);
    LayerInfoConfig *item = view.infoBoxItems().first();
    QVERIFY(!item->labelRect.isEmpty());
    QList<LayerInfoConfig *> opened;
    connect(&view, qOverload<LayerInfoConfig *>(&GLWidget::openLinkFile), this,
            [&opened](LayerInfoConfig *info) { opened << info; });

    // Item screen coordinates are centre-relative with y up, while the label rectangle's y runs
    // down, so its centre is subtracted.
    const QPoint label = widgetPixel(view, item->screenX + item->labelRect.center().x(),
                                     item->screenY - item->labelRect.center().y() - 1);
    move(&view, label);
    QCOMPARE(view.cursor().shape(), Qt::PointingHandCursor);
    click(&view, Qt::LeftButton, label);
    QCOMPARE(opened, QList<LayerInfoConfig *>{item});

    // Moved off the label before the release: nothing opens.
    const QPoint offLabel = widgetPixel(view, item->screenX + 3, item->screenY - 3);
    press(&view, Qt::LeftButton, label);
    // Moving off the label before the release cancels the open.
    move(&view, offLabel, Qt::LeftButton);
    release(&view, Qt::LeftButton, offLabel);
    QCOMPARE(opened.size(), 1);

    // Elsewhere in the box the item is dragged with the pointer, the camera stays.
    const Camera before = cameraOf(view);
    const int x = item->screenX;
    const int y = item->screenY;
    press(&view, Qt::LeftButton, offLabel);
    // The item follows the pointer: 30 right and 20 down give screenX + 30 and screenY - 20, since
    // screenY runs up.
    move(&view, offLabel + QPoint(30, 20), Qt::LeftButton);
    QCOMPARE(item->screenX, x + 30);
    QCOMPARE(item->screenY, y - 20);
    // The release point counts too, taking x to + 40.
    release(&view, Qt::LeftButton, offLabel + QPoint(40, 20));
    QCOMPARE(item->screenX, x + 40);
    QCOMPARE(item->screenY, y - 20);
    QVERIFY(sameCamera(cameraOf(view), before));
    QCOMPARE(opened.size(), 1);
}

void TestPointerInput::modifyModeGrabsByHover()
{
    SquareScene scene;
    auto &[model, view] = scene;
    // Two points at (-5, 0) and (5, 0), taken before the mode change.
    clickSectionPoints(view, {{-5, 0}, {5, 0}});
    const QList<QPointF> points = view.dividingPoints();
    view.setMouseMode(GLWidget::ModifySectionMode);
    const double s = pixelSize(view);
    const QPoint first = pixelOf(view, points.at(0).x(), points.at(0).y());
    const QPoint second = pixelOf(view, points.at(1).x(), points.at(1).y());

    // Pressing away from the points and dragging: the pan binding pans, no point moves.
    Point3D t = view.translation();
    move(&view, QPoint(200, 60));
    QCOMPARE(view.grabbedDividingPoint(), -1);
    // Away from a point the rotate binding does nothing here, while the right-button pan moves the
    // view 20 pixels and no point.
    drag(&view, Qt::LeftButton, QPoint(200, 60), QPoint(220, 60));
    QVERIFY(closeTo(view.translation(), t));
    drag(&view, Qt::RightButton, QPoint(200, 60), QPoint(220, 60));
    QVERIFY(!closeTo(view.translation(), t));
    QCOMPARE(view.dividingPoints(), points);

    // Hovered, then dragged with the rotate binding: only the point moves.
    const QPoint firstNow = first + QPoint(20, 0);
    move(&view, firstNow + QPoint(3, -2));
    // Hovering within a few pixels grabs point 0.
    QCOMPARE(view.grabbedDividingPoint(), 0);
    t = view.translation();
    const Quaternion rotation = view.rotation();
    drag(&view, Qt::LeftButton, firstNow + QPoint(3, -2), firstNow + QPoint(13, -2));
    // The grab ends with the drag; the point moved 10 s in x, the camera stayed, and its marker
    // followed with new text.
    QCOMPARE(view.grabbedDividingPoint(), -1);
    QVERIFY(closeTo(view.dividingPoints().at(0).x(), points.at(0).x() + 10 * s, 1e-9));
    QVERIFY(closeTo(view.dividingPoints().at(0).y(), points.at(0).y(), 1e-9));
    QVERIFY(closeTo(view.translation(), t));
    QVERIFY(closeTo(view.rotation(), rotation));
    const Marker *marker = view.dividingPointMarkers().at(0);
    QVERIFY(closeTo(marker->position().x, view.dividingPoints().at(0).x()));
    QCOMPARE(marker->text(), QStringLiteral("(%1, %2)")
                                 .arg(QString::number(view.dividingPoints().at(0).x(), 'f', 3),
                                      QString::number(view.dividingPoints().at(0).y(), 'f', 3)));

    // With the pan binding the point moves and the view pans in the same step.
    const QPoint secondNow = second + QPoint(20, 0);
    move(&view, secondNow);
    QCOMPARE(view.grabbedDividingPoint(), 1);
    // Dragging up 10 pixels with the pan binding moves the point and the view each by 10 s in
    // model y.
    drag(&view, Qt::RightButton, secondNow, secondNow + QPoint(0, -10));
    QVERIFY(closeTo(view.dividingPoints().at(1).y(), points.at(1).y() + 10 * s, 1e-9));
    QVERIFY(closeTo(view.translation().y, t.y + 10 * s, 1e-9));
}

void TestPointerInput::gestureSwallowsClicks()
{
    // A running pan gesture swallows every mouse event.
    SquareScene scene;
    auto &[model, view] = scene;
    view.setMouseMode(GLWidget::SectionLineMode);
    // Starting a pan gesture puts the view into gesture panning.
    view.panBy(QPointF(1, 1), false);
    QVERIFY(view.isPanningByGesture());
    click(&view, Qt::LeftButton, QPoint(200, 150));
    // While it runs, the click adds no section point.
    QVERIFY(view.dividingPoints().isEmpty());
}

KELVA_TEST(TestPointerInput)
#include "tst_pointerinput.moc"
