/*
 * Tests the GL view's camera: fitting, zoom steps, rectangle zoom, view directions, rotation, axis
 * scaling, wheel, pan and pinch gestures, projection and moves. Each test shows a BoxModel of one
 * fixed scene box in a RecordingView and reads back the half height, translation and rotation. It
 * also reads the per-frame records (frames, halfHeights, translations, rotations) and counts
 * viewUpdated signals to check how many frames and signals each change costs. Helpers map between
 * widget pixels and model points with the widget centre as origin and y upward. Most expected
 * numbers follow from the box size: fitted from the top, its half height is 0.625 × 10 = 6.25.
 */
#include "testregistry.h"
#include "viewtestsupport.h"
#include "waituntil.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVector3D>
#include <QWheelEvent>

#include <cmath>

namespace {

// From (0,0,0) to (10,4,2): centre (5,2,1), so fitting it translates by (-5,-2,-1) plus the mid
// depth.
const BoundingBox SceneBox(0, 0, 0, 10, 4, 2);

double middleDepth(const GLWidget &view)
{
    // Expected translations place the target centre at this depth between the clip planes, so
    // their z is the negated centre z minus this value.
    return (view.nearPlane() + view.farPlane()) / 2;
}

void sendWheel(QWidget *widget, const QPoint &position, int delta)
{
    // Only a vertical angle delta, in eighths of a degree as Qt gives it, so 120 is one wheel
    // notch; the pixel delta is left empty.
    QWheelEvent event(QPointF(position), QPointF(widget->mapToGlobal(position)), QPoint(), QPoint(0, delta),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(widget, &event);
}

// The model point under a pixel of the view, on the mid-depth plane.
Point3D underPixel(const GLWidget &view, const QPoint &pixel)
{
    Point3D p;
    // Pixel to view coordinates: x measured from the widget centre, y flipped to point up.
    view.screenToModel(pixel.x() - view.width() / 2, view.height() / 2 - pixel.y(), p);
    return p;
}

QPointF screenOf(const GLWidget &view, const Point3D &p)
{
    Point3D screen;
    view.modelToScreen(p.x, p.y, p.z, screen);
    // The inverse of underPixel, kept in floating point so samePixel can compare to 1e-6.
    return QPointF(screen.x + view.width() / 2, view.height() / 2 - screen.y);
}

bool sameVector(const QVector3D &a, const QVector3D &b)
{
    return (a - b).length() < 1e-6f;
}

bool samePixel(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 1e-6 && std::abs(a.y() - b.y()) < 1e-6;
}

} // namespace

class TestCamera : public QObject
{
    Q_OBJECT

private slots:
    void firstModelTurnsToTopAndFits();
    void autoScaleSteps_data();
    void autoScaleSteps();
    void showAreaMovesOrFits();
    void fitsTheViewWidth_data();
    void fitsTheViewWidth();
    void zoomSteps();
    void zoomRectBringsRectangleToCentre();
    void degenerateRectanglesAreClamped();
    void viewDirections_data();
    void viewDirections();
    void unknownViewDirectionChangesNothing();
    void rotateSteps_data();
    void rotateSteps();
    void rotateRefusesBadAxis();
    void slowFramesSkipToTheEnd_data();
    void slowFramesSkipToTheEnd();
    void axisScaleKeepsCentreDepth();
    void axisScaleRefusesBadArguments_data();
    void axisScaleRefusesBadArguments();
    void wheelKeepsPointUnderCursor_data();
    void wheelKeepsPointUnderCursor();
    void wheelZoomIsClamped();
    void panGesture();
    void pinchGesture_data();
    void pinchGesture();
    void projectionSwitch();
    void moveToAndSetCenter();
};

void TestCamera::firstModelTurnsToTopAndFits()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    // The first model turns the view to the top (identity rotation) and fits it: half height 6.25,
    // with centre (5,2,1) at the mid depth.
    QVERIFY(closeTo(view.rotation(), Quaternion(1, 0, 0, 0), 0.0));
    QCOMPARE(view.viewHalfHeight(), 6.25);
    QVERIFY(closeTo(view.translation(), Point3D(-5, -2, -1 - middleDepth(view))));

    // A second model does not turn the view back.
    view.rotate(20, 1, 0, 0);
    const Quaternion turned = view.rotation();
    BoxModel second(QStringLiteral("b.dat"), SceneBox);
    view.addModel(&second);
    QVERIFY(closeTo(view.rotation(), turned, 0.0));
}

void TestCamera::autoScaleSteps_data()
{
    // start is the half height before fitting; steps is how many frames autoScale paints to reach
    // 6.25.
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("steps");
    QTest::newRow("from 1: 4 steps") << 1.0 << 4;
    QTest::newRow("from 6: 1 step") << 6.0 << 1;
    QTest::newRow("from 6.25: 1 step") << 6.25 << 1;
    QTest::newRow("from 7.5: 2 steps") << 7.5 << 2;
}

void TestCamera::autoScaleSteps()
{
    QFETCH(double, start);
    QFETCH(int, steps);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    // Sets a start zoom and an off-centre position, then clears their frames so only autoScale's
    // frames are counted.
    view.zoomView(start, false, false);
    view.moveTo(0, 0, 0);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();

    view.autoScale(SceneBox);
    QCOMPARE(view.frames, steps);
    for (int i = 0; i < steps; ++i)
        QVERIFY(closeTo(view.halfHeights.at(i), start + (6.25 - start) * (i + 1) / steps));
    QCOMPARE(view.viewHalfHeight(), 6.25);
    // The centre is set before the zoom steps paint.
    QVERIFY(closeTo(view.translations.first(), Point3D(-5, -2, -1 - middleDepth(view))));
    // autoScale emits viewUpdated twice, whatever the number of steps.
    QCOMPARE(updated.count(), 2);
}

void TestCamera::showAreaMovesOrFits()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    const double m = middleDepth(view);

    // 4 x 0.625 = 2.5 fits into 6.25: only the centre moves.
    view.showArea(BoundingBox(20, 20, 0, 24, 22, 0));
    QCOMPARE(view.viewHalfHeight(), 6.25);
    // The area centre (22,21,0) moves to the view centre; with z 0 only the mid depth is left in
    // z.
    QVERIFY(closeTo(view.translation(), Point3D(-22, -21, -m)));

    view.showArea(BoundingBox(0, 0, 0, 40, 10, 0));
    // A 40-wide area needs 0.625 × 40 = 25.
    QCOMPARE(view.viewHalfHeight(), 25.0);
    QVERIFY(closeTo(view.translation(), Point3D(-20, -5, -m)));
}

void TestCamera::fitsTheViewWidth_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("jumped");
    QTest::addColumn<double>("fitted");
    // A landscape view fits the larger extent into its height: 100 x 0.625.
    QTest::newRow("landscape") << QSize(400, 300) << 1.0 << 62.5 << 62.5;
    // A start already large enough is kept when jumping to the box, but fitting the model sets the
    // fitted value even if that zooms in.
    QTest::newRow("landscape, box shown") << QSize(400, 300) << 70.0 << 70.0 << 62.5;
    // A portrait view of 300 x 400 fits the width: 100 x 0.625 x 400 / 300.
    const double portrait = 250.0 / 3.0;
    QTest::newRow("portrait") << QSize(300, 400) << 1.0 << portrait << portrait;
    QTest::newRow("portrait, box shown") << QSize(300, 400) << 90.0 << 90.0 << portrait;
}

// A wide selection jumped to, and a wide model fitted, stay whole on screen in a
// view narrower than tall.
void TestCamera::fitsTheViewWidth()
{
    QFETCH(QSize, size);
    QFETCH(double, start);
    QFETCH(double, jumped);
    QFETCH(double, fitted);
    const BoundingBox wide(0, 0, 0, 100, 10, 0);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view(size.width(), size.height());
    view.addModel(&model);
    // True only when all four corners of the wide box fall inside the widget.
    const auto cornersOnScreen = [&view, &wide] {
        for (double x : {wide.xmin, wide.xmax}) {
            for (double y : {wide.ymin, wide.ymax}) {
                const QPointF p = screenOf(view, Point3D(x, y, 0));
                if (p.x() < 0 || p.x() > view.width() || p.y() < 0 || p.y() > view.height())
                    return false;
            }
        }
        return true;
    };

    view.zoomView(start, false, false);
    view.showArea(wide);
    QVERIFY(closeTo(view.viewHalfHeight(), jumped));
    // The wide box's centre (50,5,0) goes to the view centre.
    QVERIFY(closeTo(view.translation(), Point3D(-50, -5, -middleDepth(view))));
    QVERIFY(cornersOnScreen());

    // Makes the model itself wide, so autoScale fits it rather than the scene box.
    model.setBox(wide);
    view.zoomView(start, false, false);
    view.autoScale();
    QVERIFY(closeTo(view.viewHalfHeight(), fitted));
    QVERIFY(cornersOnScreen());
}

void TestCamera::zoomSteps()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    // Twenty-five default steps halve the half height from 6.25 to 3.125, painting one frame and
    // emitting one signal each.
    for (int i = 0; i < 25; ++i)
        view.zoomGL();
    QVERIFY(closeTo(view.viewHalfHeight(), 3.125, 1e-12));
    QCOMPARE(view.frames, 25);
    QCOMPARE(updated.count(), 25);

    // One step in and one step out cancel.
    view.zoomGL();
    view.unzoomGL();
    QVERIFY(closeTo(view.viewHalfHeight(), 3.125, 1e-12));
    // An argument of 500 doubles the half height, and -500 halves it back.
    view.zoomGL(500);
    QVERIFY(closeTo(view.viewHalfHeight(), 6.25, 1e-12));
    view.zoomGL(-500);
    QVERIFY(closeTo(view.viewHalfHeight(), 3.125, 1e-12));

    // Extreme arguments stop exactly at the range limits of 1e9 and 1e-7.
    view.zoomGL(100000);
    QCOMPARE(view.viewHalfHeight(), 1000000000.0);
    view.zoomGL(-100000);
    QCOMPARE(view.viewHalfHeight(), 0.0000001);
}

void TestCamera::zoomRectBringsRectangleToCentre()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    // Parallel projection, so that pixel and model offsets scale alike everywhere on screen.
    model.setSettings({"0,ProjectionMode,0"});
    RecordingView view;
    view.addModel(&model);
    // A turn about a slanted axis, so the check does not rely on an axis-aligned view.
    view.rotate(30, 1, 1, 0);

    // A 100 × 100 rectangle around pixel (149,99); the model point there must end at the centre
    // (200,150) of the 400 × 300 view.
    const QRect rect(QPoint(100, 50), QPoint(199, 149));
    const Point3D target = underPixel(view, QPoint(149, 99));
    view.zoomRect(rect);
    QVERIFY(samePixel(screenOf(view, target), QPointF(200, 150)));
    // The taller side decides: 100 of 300 rows.
    QVERIFY(closeTo(view.viewHalfHeight(), 6.25 / 3));

    const Point3D back = underPixel(view, QPoint(149, 99));
    // The reverse zoom: the whole view shrinks into the rectangle, around the point now under
    // (149,99).
    view.unzoomRect(rect);
    QVERIFY(samePixel(screenOf(view, back), QPointF(200, 150)));
    // The narrower side decides: 100 of 400 columns.
    QVERIFY(closeTo(view.viewHalfHeight(), 6.25 / 3 * 4));
}

void TestCamera::degenerateRectanglesAreClamped()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    view.clearFrames();
    // QRect gives this rectangle width and height 0; zooming into it lands on the 1e-7 minimum in
    // a bounded number of frames.
    view.zoomRect(QRect(QPoint(10, 10), QPoint(9, 9)));
    QCOMPARE(view.viewHalfHeight(), 0.0000001);
    QVERIFY(view.frames <= 8);

    // Width 0 and height 51: unzooming clamps to the 1e9 maximum.
    view.unzoomRect(QRect(QPoint(10, 10), QPoint(9, 60)));
    QCOMPARE(view.viewHalfHeight(), 1000000000.0);
}

void TestCamera::viewDirections_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<int>("code");
    // right, up and toward are model directions that the view must map to screen x, screen y and
    // the axis toward the viewer.
    QTest::addColumn<QVector3D>("right");
    QTest::addColumn<QVector3D>("up");
    QTest::addColumn<QVector3D>("toward");
    QTest::addColumn<double>("halfHeight");
    const QVector3D x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    // halfHeight: 0.625 times the larger on-screen extent of the box (10, 4, 2).
    QTest::newRow("front") << QByteArray("frontView") << 0 << x << z << -y << 6.25;
    QTest::newRow("back") << QByteArray("backView") << 1 << -x << z << y << 6.25;
    // Side views see the 4 × 2 face, so 0.625 × 4 = 2.5.
    QTest::newRow("left") << QByteArray("leftView") << 2 << -y << z << -x << 2.5;
    QTest::newRow("right") << QByteArray("rightView") << 3 << y << z << x << 2.5;
    QTest::newRow("top") << QByteArray("topView") << 4 << x << y << z << 6.25;
    QTest::newRow("bottom") << QByteArray("bottomView") << 5 << -x << y << -z << 6.25;
}

void TestCamera::viewDirections()
{
    QFETCH(QByteArray, slot);
    QFETCH(int, code);
    QFETCH(QVector3D, right);
    QFETCH(QVector3D, up);
    QFETCH(QVector3D, toward);
    QFETCH(double, halfHeight);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    // An arbitrary turn and zoom first, so the slot has to set both from scratch.
    view.rotate(33, 1, 2, 3);
    view.zoomView(1, false, false);

    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    QVERIFY(QMetaObject::invokeMethod(&view, slot.constData()));
    const QMatrix4x4 m = view.rotationMatrix();
    QVERIFY(sameVector(m.map(right), QVector3D(1, 0, 0)));
    QVERIFY(sameVector(m.map(up), QVector3D(0, 1, 0)));
    QVERIFY(sameVector(m.map(toward), QVector3D(0, 0, 1)));
    QVERIFY(closeTo(view.viewHalfHeight(), halfHeight));
    // Each direction slot emits viewUpdated twice.
    QCOMPARE(updated.count(), 2);

    const Quaternion bySlot = view.rotation();
    view.rotate(33, 1, 2, 3);
    // The enum code must give exactly the rotation the slot gave, hence a tolerance of 0.
    view.setViewDirection(GLWidget::ViewDirection(code));
    QVERIFY(closeTo(view.rotation(), bySlot, 0.0));
}

void TestCamera::unknownViewDirectionChangesNothing()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    view.rotate(20, 0, 1, 0);
    const Quaternion before = view.rotation();
    view.clearFrames();
    // Codes outside 0..5 change nothing and paint no frame.
    view.setViewDirection(GLWidget::ViewDirection(6));
    view.setViewDirection(GLWidget::ViewDirection(-1));
    QVERIFY(closeTo(view.rotation(), before, 0.0));
    QCOMPARE(view.frames, 0);

    view.resetGL();
    QVERIFY(closeTo(view.rotation(), Quaternion(1, 0, 0, 0), 0.0));
}

void TestCamera::rotateSteps_data()
{
    QTest::addColumn<double>("angle");
    QTest::addColumn<int>("steps");
    // steps is the number of frames a turn is split into, each frame a further equal share of the
    // angle; 135 and 200 both stop at eight.
    QTest::newRow("10: one step") << 10.0 << 1;
    QTest::newRow("29.9: one step") << 29.9 << 1;
    QTest::newRow("47: three steps") << 47.0 << 3;
    QTest::newRow("-30: two steps of -15") << -30.0 << 2;
    QTest::newRow("135: eight steps") << 135.0 << 8;
    QTest::newRow("200: eight steps of 25") << 200.0 << 8;
    QTest::newRow("0: one step") << 0.0 << 1;
}

void TestCamera::rotateSteps()
{
    QFETCH(double, angle);
    QFETCH(int, steps);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    // The axis (0,0,2) is not of unit length; the expected frames use (0,0,1), so the length must
    // not scale the turn.
    view.rotate(angle, 0, 0, 2);
    QCOMPARE(view.frames, steps);
    for (int i = 0; i < steps; ++i)
        QVERIFY(closeTo(view.rotations.at(i), axisAngle(angle * (i + 1) / steps, 0, 0, 1)));
    // One viewUpdated signal, however many frames were painted.
    QCOMPARE(updated.count(), 1);
}

void TestCamera::rotateRefusesBadAxis()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    // A zero axis and a NaN angle are both refused, with no frame and no signal.
    view.rotate(30, 0, 0, 0);
    view.rotate(std::nan(""), 0, 0, 1);
    QVERIFY(closeTo(view.rotation(), Quaternion(1, 0, 0, 0), 0.0));
    QCOMPARE(view.frames, 0);
    QCOMPARE(updated.count(), 0);
}

void TestCamera::slowFramesSkipToTheEnd_data()
{
    QTest::addColumn<QByteArray>("animation");
    QTest::addColumn<qint64>("frameTime");
    QTest::addColumn<int>("frames");
    // The next animation knows the scene draws slowly and shows only its end.
    QTest::addColumn<int>("framesAfterSlowOne");
    // At the frame interval every frame is painted; one over it, an animation paints 2 frames, and
    // the next one only its last.
    const qint64 interval = GLWidget::AnimationFrameInterval;
    QTest::newRow("zoom, frames of the interval") << QByteArray("zoom") << interval << 4 << 4;
    QTest::newRow("zoom, slower frames") << QByteArray("zoom") << interval + 1 << 2 << 1;
    QTest::newRow("move, frames of the interval") << QByteArray("move") << interval << 4 << 4;
    QTest::newRow("move, slower frames") << QByteArray("move") << interval + 1 << 2 << 1;
    QTest::newRow("rotate, frames of the interval") << QByteArray("rotate") << interval << 8 << 8;
    QTest::newRow("rotate, slower frames") << QByteArray("rotate") << interval + 1 << 2 << 1;
}

// A 4-step zoom, a 4-step move and an 8-step turn: the frames a slow scene drops change
// nothing of where the camera ends.
void TestCamera::slowFramesSkipToTheEnd()
{
    QFETCH(QByteArray, animation);
    QFETCH(qint64, frameTime);
    QFETCH(int, frames);
    QFETCH(int, framesAfterSlowOne);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    view.frameTime = frameTime;
    // The same animation runs twice, so the second run shows what the first run's slow frames
    // taught the view.
    for (const int expected : {frames, framesAfterSlowOne}) {
        // Back to the start unpainted.
        view.zoomView(1.0, false, false);
        view.moveView(0, 0, 0, false, false);
        const Quaternion start = view.rotation();
        Quaternion end = start;
        view.clearFrames();
        if (animation == "zoom") {
            // Unlike the resets above, these calls paint frames.
            view.zoomView(6.25, true, true);
            QCOMPARE(view.viewHalfHeight(), 6.25);
        } else if (animation == "move") {
            view.moveView(100, 0, 0, true, true);
            QCOMPARE(view.translation().x, 100.0);
        } else {
            // Eight 25-degree frames; the expected end is built from the same eight products, so
            // it can be compared with zero tolerance.
            view.rotate(200, 0, 0, 1);
            for (int i = 0; i < 8; ++i)
                end = end * axisAngle(25, 0, 0, 1);
        }
        // For zoom and move the rotation must not change.
        QVERIFY(closeTo(view.rotation(), end, 0.0));
        QCOMPARE(view.frames, expected);
        // The last frame shows the end.
        QCOMPARE(view.halfHeights.last(), view.viewHalfHeight());
        QVERIFY(closeTo(view.translations.last(), view.translation(), 0.0));
        QVERIFY(closeTo(view.rotations.last(), view.rotation(), 0.0));
    }
}

void TestCamera::axisScaleKeepsCentreDepth()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    // Puts model z 10 at the mid depth.
    view.setCenter(0, 0, 10);
    QVERIFY(closeTo(view.translation().z, -10 - middleDepth(view)));

    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    view.setAxisScale(2, 2.0);
    QCOMPARE(view.axisScale(2), 2.0);
    // The box grows to z 0..4: size 18, middle depth 0.9 * 18 + 1.8.
    QVERIFY(closeTo(middleDepth(view), 37.8));
    // Doubling z moves the centre to z 20, which stays at the new mid depth.
    QVERIFY(closeTo(view.translation().z, -20 - 37.8));
    // Scaling an axis paints one frame and emits no viewUpdated.
    QCOMPARE(view.frames, 1);
    QCOMPARE(updated.count(), 0);
}

void TestCamera::axisScaleRefusesBadArguments_data()
{
    QTest::addColumn<int>("axis");
    QTest::addColumn<double>("factor");
    // Valid axes are 0..2 and factors must be finite and positive; each row breaks one of these.
    QTest::newRow("axis 3") << 3 << 2.0;
    QTest::newRow("axis -1") << -1 << 2.0;
    QTest::newRow("factor 0") << 2 << 0.0;
    QTest::newRow("negative factor") << 2 << -2.0;
    QTest::newRow("factor NaN") << 2 << std::nan("");
    QTest::newRow("factor infinite") << 0 << HUGE_VAL;
}

void TestCamera::axisScaleRefusesBadArguments()
{
    QFETCH(int, axis);
    QFETCH(double, factor);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    const Point3D before = view.translation();
    view.clearFrames();
    view.setAxisScale(axis, factor);
    for (int i = 0; i < 3; ++i)
        QCOMPARE(view.axisScale(i), 1.0);
    QVERIFY(closeTo(view.translation(), before, 0.0));
    QCOMPARE(view.frames, 0);
    // Even for an axis out of range, axisScale reports 1.
    QCOMPARE(view.axisScale(axis), 1.0);
}

void TestCamera::wheelKeepsPointUnderCursor_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<int>("delta");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<double>("factor");
    // One notch of 120 scales the half height by 2^0.08.
    const double notch = std::pow(2.0, 0.08);
    const QStringList parallel{"0,ProjectionMode,0"};
    // By default forward zooms out; a WheelDirection of -1 reverses it, and a delta of 2 leaves
    // the zoom unchanged.
    QTest::newRow("notch forward zooms out") << parallel << 120 << QPoint(50, 40) << notch;
    QTest::newRow("notch back zooms in") << parallel << -120 << QPoint(350, 260) << 1 / notch;
    QTest::newRow("direction -1 reverses")
        << QStringList{"0,ProjectionMode,0", "0,WheelDirection,-1"} << 120 << QPoint(120, 200) << 1 / notch;
    QTest::newRow("delta 2 does not zoom") << parallel << 2 << QPoint(10, 10) << 1.0;
    // Perspective with the cursor on the centre pixel, where the translation must stay as it was.
    QTest::newRow("centre in perspective") << QStringList{} << 120 << QPoint(200, 150) << notch;
}

void TestCamera::wheelKeepsPointUnderCursor()
{
    QFETCH(QStringList, settings);
    QFETCH(int, delta);
    QFETCH(QPoint, cursor);
    QFETCH(double, factor);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    model.setSettings(settings);
    RecordingView view;
    view.addModel(&model);
    // A slanted turn checks that the point under the cursor holds off the axes as well.
    view.rotate(40, 1, -1, 0.5);
    const double before = view.viewHalfHeight();
    const Point3D translation = view.translation();
    const Point3D target = underPixel(view, cursor);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();

    sendWheel(&view, cursor, delta);
    QVERIFY(closeTo(view.viewHalfHeight(), before * factor));
    QVERIFY(samePixel(screenOf(view, target), QPointF(cursor)));
    if (cursor == QPoint(200, 150))
        QVERIFY(closeTo(view.translation(), translation));
    // Wheel zoom paints one frame and emits no viewUpdated.
    QCOMPARE(view.frames, 1);
    QCOMPARE(updated.count(), 0);
}

void TestCamera::wheelZoomIsClamped()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    // 1200000 is 10000 notches out; it clamps at 1e9, and 20000 notches back clamp at 1e-7.
    sendWheel(&view, QPoint(200, 150), 1200000);
    QCOMPARE(view.viewHalfHeight(), 1000000000.0);
    sendWheel(&view, QPoint(200, 150), -2400000);
    QCOMPARE(view.viewHalfHeight(), 0.0000001);

    // A wheel direction from a settings file scales the exponent without overflowing.
    BoxModel steep(QStringLiteral("steep.dat"), SceneBox);
    steep.setSettings({"0,WheelDirection,2000000000"});
    RecordingView steepView;
    steepView.addModel(&steep);
    sendWheel(&steepView, QPoint(200, 150), 120);
    QCOMPARE(steepView.viewHalfHeight(), 1000000000.0);
}

void TestCamera::panGesture()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    view.frontView();
    const Point3D before = view.translation();
    // Model units per pixel: the full height 2 × half height over the widget's rows.
    const double s = 2 * view.viewHalfHeight() / view.height();
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();

    // 30 pixels right and 20 up (a negative widget y), with the gesture not yet finished.
    view.panBy(QPointF(30, -20), false);
    // In the front view screen right is model x and screen up is model z.
    QVERIFY(closeTo(view.translation(), Point3D(before.x + 30 * s, before.y, before.z + 20 * s)));
    // An unfinished pan keeps the gesture flag set; it paints 2 frames and emits once.
    QVERIFY(view.isPanningByGesture());
    QCOMPARE(updated.count(), 1);
    QCOMPARE(view.frames, 2);

    // The finishing call leaves the flag set for now; it clears later from the event loop, so the
    // test waits for it.
    view.panBy(QPointF(0, 0), true);
    QVERIFY(view.isPanningByGesture());
    waitUntil([&] { return !view.isPanningByGesture(); });

    view.panBy(QPointF(1e12, 0), true);
    // Translation x is clamped to 1e7.
    QCOMPARE(view.translation().x, 10000000.0);
}

void TestCamera::pinchGesture_data()
{
    QTest::addColumn<double>("scale");
    QTest::addColumn<bool>("scaleChanged");
    QTest::addColumn<double>("halfHeight");
    // Only flagged scale changes count; 1.02 is too close to 1 to apply. Applied scales divide the
    // half height, so 1.25 gives 5 and 0.8 gives 7.8125, while 1e-30 would zoom out past the
    // maximum and clamps at 1e9.
    QTest::newRow("1.02 is ignored") << 1.02 << true << 6.25;
    QTest::newRow("1.25 is applied") << 1.25 << true << 5.0;
    QTest::newRow("0.8 is applied") << 0.8 << true << 6.25 / 0.8;
    QTest::newRow("unchanged scale is ignored") << 1.25 << false << 6.25;
    QTest::newRow("0 is ignored") << 0.0 << true << 6.25;
    QTest::newRow("negative is ignored") << -2.0 << true << 6.25;
    QTest::newRow("tiny is clamped") << 1e-30 << true << 1000000000.0;
}

void TestCamera::pinchGesture()
{
    QFETCH(double, scale);
    QFETCH(bool, scaleChanged);
    QFETCH(double, halfHeight);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    const QPinchGesture::ChangeFlags flags = scaleChanged ? QPinchGesture::ScaleFactorChanged
                                                          : QPinchGesture::CenterPointChanged;
    // Whatever the scale, an unfinished pinch paints one frame, emits nothing and keeps the
    // gesture flag.
    view.zoomBy(scale, flags, false);
    QVERIFY(closeTo(view.viewHalfHeight(), halfHeight));
    QVERIFY(view.isZoomingByGesture());
    QCOMPARE(view.frames, 1);
    QCOMPARE(updated.count(), 0);

    // Finishing the pinch; the flag clears only after later events.
    view.zoomBy(1.0, QPinchGesture::ScaleFactorChanged, true);
    QVERIFY(view.isZoomingByGesture());
    waitUntil([&] { return !view.isZoomingByGesture(); });
}

void TestCamera::projectionSwitch()
{
    // No model is needed. Only a change of mode paints a frame, so the repeated calls add nothing.
    RecordingView view;
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    view.orthoView();
    QCOMPARE(view.projectionMode(), 0);
    view.orthoView();
    QCOMPARE(view.frames, 1);
    view.perspectiveView();
    view.perspectiveView();
    QCOMPARE(view.projectionMode(), 1);
    QCOMPARE(view.frames, 2);
    QCOMPARE(updated.count(), 0);
}

void TestCamera::moveToAndSetCenter()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&model);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    // x 2e7 clamps to 1e7; moveTo sets the translation directly, with y and z as given.
    view.moveTo(20000000, -5, 3);
    QVERIFY(closeTo(view.translation(), Point3D(10000000, -5, 3)));
    QCOMPARE(view.frames, 1);
    QCOMPARE(updated.count(), 1);

    view.clearFrames();
    view.setCenter(1, 2, 3);
    QVERIFY(closeTo(view.translation(), Point3D(-1, -2, -3 - middleDepth(view))));
    // setCenter may animate over 1 to 4 frames and emits viewUpdated twice.
    QVERIFY(view.frames >= 1 && view.frames <= 4);
    QCOMPARE(updated.count(), 2);
}

KELVA_TEST(TestCamera)
#include "tst_camera.moc"
