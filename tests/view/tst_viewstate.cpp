/*
 * Checks GLWidget's view state by driving a RecordingView with BoxModel scenes and comparing its
 * getters, or the frames and translations it records, against expected values. A typical test
 * gives BoxModels lines of settings in the form "0,Key,value", adds them to a view, then reads
 * back modes, planes, colours or camera values. Repaints are counted by calling clearFrames just
 * before the step under test, so later frame counts belong to that step alone. Data-driven slots
 * pair a _data function that adds rows with a test that reads them through QFETCH. Master and
 * follower views are linked either by passing the follower to the master's constructor or by
 * calling setInterlockWindow.
 */
#include "testregistry.h"
#include "texturerecord.h"
#include "viewtestsupport.h"
#include "waituntil.h"

#include <QApplication>
#include <QSignalSpy>
#include <QWheelEvent>
#include <QTest>

#include <cmath>

namespace {

// Spans (0,0,0) to (10,4,2). Its scene size of 16 equals 10 + 4 + 2, the sum of the extents, and
// the plane tests depend on that number.
const BoundingBox SceneBox(0, 0, 0, 10, 4, 2);

// Maps a getter name to its value so that one data table can test many settings keys. Enum getters
// are cast to int so they compare equal to the int values in the rows. An unknown name returns an
// invalid QVariant, which fails any comparison.
QVariant member(const GLWidget &view, const QString &name)
{
    if (name == QLatin1String("rotateButton"))
        return int(view.rotateButton());
    if (name == QLatin1String("moveButton"))
        return int(view.moveButton());
    if (name == QLatin1String("rotateModifier"))
        return int(view.rotateModifier());
    if (name == QLatin1String("moveModifier"))
        return int(view.moveModifier());
    if (name == QLatin1String("rotateMode"))
        return view.rotateMode();
    if (name == QLatin1String("wheelDirection"))
        return view.wheelDirection();
    if (name == QLatin1String("lightDirection"))
        return view.lightDirection();
    if (name == QLatin1String("lightElevation"))
        return view.lightElevation();
    if (name == QLatin1String("infoBox"))
        return view.infoBox();
    if (name == QLatin1String("gradient"))
        return view.isGradientEnabled();
    // Scaling by 1000 and rounding turns the float into an exact int, so a diffuse red of 0.35
    // compares as 350 with no float tolerance needed.
    if (name == QLatin1String("diffuseRed"))
        return qRound(view.lightDiffuse().x() * 1000);
    // QColor::name() gives lowercase "#rrggbb", so red and yellow are expected as "#ff0000" and
    // "#ffff00".
    if (name == QLatin1String("xAxisColor"))
        return view.xAxisColor().name();
    if (name == QLatin1String("backgroundColor"))
        return view.backgroundColor().name();
    return QVariant();
}

} // namespace

// QtTest runs the private slots as test functions. Each *_data slot supplies the rows for the slot
// of the same name without the suffix.
class TestViewState : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void firstModelDecidesModes_data();
    void firstModelDecidesModes();
    void emptiedViewTakesModesAgain();
    void settingsKeys_data();
    void settingsKeys();
    void overlaysCanOnlyBeSwitchedOn_data();
    void overlaysCanOnlyBeSwitchedOn();
    void planesFollowSceneSize_data();
    void planesFollowSceneSize();
    void emptyOrPointSceneKeepsPlanesSound();
    void laterModelKeepsApparentDistance();
    void removeModel();
    void removeAllModelsRepaintsOnce();
    void displayOrderAndCurrentModelRepaint();
    void redrawRebuildsEveryModel();
    void deferredRepaintsMakeOneFrame();
    void setViewMode_data();
    void setViewMode();
    void setShadowMode();
    void lightSetters();
    void moveViewSteps_data();
    void moveViewSteps();
    void moveViewClampsWithoutAnimation();
    void followerCopiesMasterCamera();
    void wheelAndPinchLeaveTheFollower();
    void secondInterlockWindowCopiesTwice();
    void texturesFollowTheModel();
};

// Checks the state of a view with no model and no follower: perspective projection 1, left button
// rotates, right button moves, a grey background with no second colour, and planes at 1 and 5.
void TestViewState::defaults()
{
    RecordingView view;
    QCOMPARE(view.projectionMode(), 1);
    QCOMPARE(view.renderingMode(), 0);
    QCOMPARE(view.rotateMode(), 1);
    QCOMPARE(view.rotateButton(), Qt::LeftButton);
    QCOMPARE(view.moveButton(), Qt::RightButton);
    QCOMPARE(view.backgroundColor(), QColor::fromRgbF(0.8, 0.8, 0.8));
    QVERIFY(!view.backgroundColor2().isValid());
    QCOMPARE(view.lightDirection(), 8);
    QCOMPARE(view.lightElevation(), 45);
    QCOMPARE(view.lightDiffuse(), QVector4D(0.7f, 0.7f, 0.7f, 1.0f));
    // Darkness is kept per shadow mode. Modes 1 and 2 start at different values, 10 and 30.
    QCOMPARE(view.shadowDarkness(1), 10);
    QCOMPARE(view.shadowDarkness(2), 30);
    QCOMPARE(view.xAxisColor(), QColor(Qt::blue));
    QCOMPARE(view.zAxisColor(), QColor(Qt::red));
    QCOMPARE(view.nearPlane(), 1.0);
    QCOMPARE(view.farPlane(), 5.0);
    QCOMPARE(view.viewHalfHeight(), 1.0);
    QCOMPARE(view.cameraFocalLength(), -1.0);
    // No turn yet: the first model turns the view to the top view.
    QCOMPARE(view.rotation().w, 0.0);
    QVERIFY(!view.isFollower());
}

// Only the first model added to an empty view may set the projection and rendering modes. A value
// of -99 leaves the current mode in place.
void TestViewState::firstModelDecidesModes_data()
{
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("projection");
    QTest::addColumn<int>("rendering");
    QTest::newRow("first ProjectionMode 0 gives parallel")
        << QStringList{"0,ProjectionMode,0"} << QStringList{} << 0 << 0;
    QTest::newRow("second model's modes are ignored")
        << QStringList{} << QStringList{"0,ProjectionMode,0", "0,RenderingMode,2"} << 1 << 0;
    QTest::newRow("-99 keeps the current modes")
        << QStringList{"0,ProjectionMode,-99", "0,RenderingMode,-99"} << QStringList{} << 1 << 0;
    QTest::newRow("first RenderingMode 2 gives wireframe")
        << QStringList{"0,RenderingMode,2"} << QStringList{"0,RenderingMode,1"} << 1 << 2;
}

// Both models share the same box, so only the settings lines differ. a is always added first,
// which makes the "first" column the one that decides.
void TestViewState::firstModelDecidesModes()
{
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, projection);
    QFETCH(int, rendering);
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    a.setSettings(first);
    b.setSettings(second);
    RecordingView view;
    view.addModel(&a);
    view.addModel(&b);
    QCOMPARE(view.projectionMode(), projection);
    QCOMPARE(view.renderingMode(), rendering);
}

// removeAllModels puts the view back into the empty state, so the next model added counts as the
// first again and sets the projection mode.
void TestViewState::emptiedViewTakesModesAgain()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    b.setSettings({"0,ProjectionMode,0"});
    RecordingView view;
    view.addModel(&a);
    view.removeAllModels();
    view.addModel(&b);
    QCOMPARE(view.projectionMode(), 0);

    // A follower keeps its parallel projection whatever the model says.
    BoxModel c(QStringLiteral("c.dat"), SceneBox);
    c.setSettings({"0,ProjectionMode,1"});
    RecordingView follower;
    // Passing the follower as the second constructor argument makes it follow this master. The
    // follower is then kept in parallel projection (0), even though c asks for 1.
    GLWidget master(nullptr, &follower);
    follower.addModel(&c);
    QCOMPARE(follower.projectionMode(), 0);
}

// Each row gives settings lines, a member() name and the expected value. The rows show how stored
// codes map to values: buttons 2 and 3 map to right and left, modifier 9 maps to no modifier,
// RotateMode 2 is ignored and the default 1 stays, and LightDirection is stored without range
// limits.
void TestViewState::settingsKeys_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("member");
    QTest::addColumn<QVariant>("expected");
    const auto row = [](const char *name, const QStringList &lines, const char *member, const QVariant &value) {
        QTest::newRow(name) << lines << QString::fromLatin1(member) << value;
    };
    row("RotateButton 2 is right", {"0,RotateButton,2"}, "rotateButton", int(Qt::RightButton));
    row("RotateButton 3 is left", {"0,RotateButton,3"}, "rotateButton", int(Qt::LeftButton));
    row("MoveButton 1 is left", {"0,MoveButton,1"}, "moveButton", int(Qt::LeftButton));
    row("MoveButton 3 is right", {"0,MoveButton,3"}, "moveButton", int(Qt::RightButton));
    row("RotateMode 0", {"0,RotateMode,0"}, "rotateMode", 0);
    row("RotateMode 2 leaves it", {"0,RotateMode,2"}, "rotateMode", 1);
    row("RotateModifier 1 Shift", {"0,RotateModifier,1"}, "rotateModifier", int(Qt::ShiftModifier));
    row("RotateModifier 2 Control", {"0,RotateModifier,2"}, "rotateModifier", int(Qt::ControlModifier));
    row("MoveModifier 3 Alt", {"0,MoveModifier,3"}, "moveModifier", int(Qt::AltModifier));
    row("MoveModifier 9 none", {"0,MoveModifier,9"}, "moveModifier", int(Qt::NoModifier));
    row("WheelDirection as stored", {"0,WheelDirection,-3"}, "wheelDirection", -3);
    row("LightDirection not limited", {"0,LightDirection,12"}, "lightDirection", 12);
    row("LightElevation", {"0,LightElevation,90"}, "lightElevation", 90);
    row("absent LightElevation is 45", {"0,LightDirection,3"}, "lightElevation", 45);
    // GeoInfoVisibility comes after Brimtal2Visibility and gives infoBox 4, which shows that the
    // last visible box wins. A visibility value of 2 is not treated as on.
    row("last info box set wins", {"0,Brimtal2Visibility,1", "0,GeoInfoVisibility,1"}, "infoBox", 4);
    row("Brimtal3", {"0,Brimtal3Visibility,1"}, "infoBox", 3);
    row("info box value 2 is not on", {"0,Brimtal1Visibility,2"}, "infoBox", 0);
    row("BackgroundColor2 turns the gradient on", {"0,BackgroundColor2,0,0,1"}, "gradient", true);
    row("no BackgroundColor2, no gradient", {"0,BackgroundColor,1,0,0"}, "gradient", false);
    row("BackgroundColor", {"0,BackgroundColor,1,0,0"}, "backgroundColor", QStringLiteral("#ff0000"));
    // The diffuse colour is derived from the specular colour. 0.5 × 0.7 = 0.35, which member()
    // reports as 350.
    row("diffuse follows specular", {"0,LightSpecular,0.5,0.5,0.5"}, "diffuseRed", 350);
    row("axis colour", {"0,XAxisColor,1,1,0"}, "xAxisColor", QStringLiteral("#ffff00"));
}

void TestViewState::settingsKeys()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, member);
    QFETCH(QVariant, expected);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    model.setSettings(lines);
    RecordingView view;
    view.addModel(&model);
    // The :: prefix selects the file-local helper, because the QString column here is also named
    // member.
    QCOMPARE(::member(view, member), expected);
}

// Runs the same three cases for the axis and for the scale. If the key is absent, an overlay
// hidden beforehand is switched on. A stored 0 leaves the view's earlier state unchanged, so
// loading settings can switch an overlay on but never off.
void TestViewState::overlaysCanOnlyBeSwitchedOn_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("hiddenFirst");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("visible");
    // The key is copied by value on purpose: qPrintable needs a QString that is still alive for
    // the whole addRow expression.
    for (const QString key : {QStringLiteral("AxisVisibility"), QStringLiteral("ScaleVisibility")}) {
        const QString stored0 = QStringLiteral("0,%1,0").arg(key);
        QTest::addRow("%s absent turns it on", qPrintable(key)) << key << true << QStringList{} << true;
        QTest::addRow("%s 0 leaves it off", qPrintable(key)) << key << true << QStringList{stored0} << false;
        QTest::addRow("%s 0 leaves it on", qPrintable(key)) << key << false << QStringList{stored0} << true;
    }
}

void TestViewState::overlaysCanOnlyBeSwitchedOn()
{
    QFETCH(QString, key);
    QFETCH(bool, hiddenFirst);
    QFETCH(QStringList, lines);
    QFETCH(bool, visible);
    const bool axis = key == QLatin1String("AxisVisibility");
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    model.setSettings(lines);
    RecordingView view;
    // The overlay is hidden before the model is added, so the test can tell "turned on by the
    // settings" apart from "already on".
    if (hiddenFirst)
        axis ? view.showAxis(false) : view.showScale(false);
    view.addModel(&model);
    QCOMPARE(axis ? view.isAxisVisible() : view.isScaleVisible(), visible);
}

// Both rows without a usable focal length expect near 1.6, which is 0.1 × 16. With focal length 50
// the near plane is 50. In all three rows the far plane lies 64 beyond the near plane, which is
// four times the scene size.
void TestViewState::planesFollowSceneSize_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<double>("nearPlane");
    QTest::addColumn<double>("farPlane");
    // The scene box (0,0,0)-(10,4,2) has size 16.
    QTest::newRow("focal length 50") << QStringList{"0,CameraFocalLength,50"} << 50.0 << 114.0;
    QTest::newRow("focal length 0") << QStringList{"0,CameraFocalLength,0"} << 1.6 << 65.6;
    QTest::newRow("no focal length") << QStringList{} << 1.6 << 65.6;
}

void TestViewState::planesFollowSceneSize()
{
    QFETCH(QStringList, lines);
    QFETCH(double, nearPlane);
    QFETCH(double, farPlane);
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    model.setSettings(lines);
    RecordingView view;
    view.addModel(&model);
    QCOMPARE(view.sceneSize(), 16.0);
    QVERIFY(closeTo(view.nearPlane(), nearPlane));
    QVERIFY(closeTo(view.farPlane(), farPlane));

    // The axis scale enters the scene box.
    view.setAxisScale(2, 3.0);
    QCOMPARE(view.sceneBox().zmax, 6.0);
    QCOMPARE(view.sceneSize(), 20.0);
}

// A view whose only model is hidden has an invalid scene box and keeps the default planes of 1 and
// 5.
void TestViewState::emptyOrPointSceneKeepsPlanesSound()
{
    BoxModel hidden(QStringLiteral("hidden.dat"), SceneBox);
    hidden.setVisible(false);
    RecordingView view;
    view.addModel(&hidden);
    QVERIFY(!view.sceneBox().isValid());
    QCOMPARE(view.nearPlane(), 1.0);
    QCOMPARE(view.farPlane(), 5.0);

    // An empty box has nothing to fit: no vanishing zoom, no jump of the centre.
    const double halfHeight = view.viewHalfHeight();
    const Point3D translation = view.translation();
    // Neither autoScale nor showArea of an empty box may change the zoom or the centre. The check
    // halfHeight > 0.1 guards against a zoom that has shrunk to nothing.
    view.autoScale();
    view.showArea(BoundingBox());
    QCOMPARE(view.viewHalfHeight(), halfHeight);
    QVERIFY(halfHeight > 0.1);
    QVERIFY(closeTo(view.translation(), translation));

    // A visible scene sets the planes; hiding everything again keeps them.
    hidden.setVisible(true);
    view.updateBoundingBox();
    QVERIFY(closeTo(view.nearPlane(), 1.6));
    // Once planes have been set from a visible scene, hiding everything again keeps near 1.6 and
    // far 65.6 rather than falling back to 1 and 5.
    hidden.setVisible(false);
    view.updateBoundingBox();
    QVERIFY(closeTo(view.nearPlane(), 1.6));
    QVERIFY(closeTo(view.farPlane(), 65.6));

    // A scene of one point still has near > 0 and far > near, and its point maps to the centre.
    BoxModel point(QStringLiteral("point.dat"), BoundingBox(3, 3, 3, 3, 3, 3));
    RecordingView pointView;
    pointView.addModel(&point);
    QVERIFY(pointView.nearPlane() > 0.0);
    QVERIFY(pointView.farPlane() > pointView.nearPlane());
    for (int projection : {0, 1}) {
        pointView.setViewMode(projection);
        Point3D screen;
        pointView.modelToScreen(3, 3, 3, screen);
        // text(screen) supplies the failure message, so a non-finite or off-centre projection
        // shows its coordinates.
        QVERIFY2(std::isfinite(screen.x) && std::abs(screen.x) < 1e-6 && std::abs(screen.y) < 1e-6,
                 text(screen));
    }
    // Grabbing a frame forces a real paint of the degenerate scene. A non-null image shows that
    // painting it completes.
    const QImage frame = pointView.grabFramebuffer();
    QVERIFY(!frame.isNull());
}

// When the tenfold larger second model enlarges the scene, the camera z moves by the shift in the
// midpoint of the near and far planes. This keeps the apparent distance: the view must be exactly
// `before.z - (newMiddle - oldMiddle)`.
void TestViewState::laterModelKeepsApparentDistance()
{
    BoxModel first(QStringLiteral("first.dat"), SceneBox);
    BoxModel second(QStringLiteral("second.dat"), BoundingBox(0, 0, 0, 100, 40, 20));
    first.setOffsetEnabled(true);
    first.setOffset(1000.0, 2000.0);
    RecordingView view;
    view.addModel(&first);
    // Measured before the second model is added, so newMiddle - oldMiddle is exactly the shift
    // that addModel causes.
    const double oldMiddle = (view.nearPlane() + view.farPlane()) / 2;
    const Point3D before = view.translation();
    QCOMPARE(view.sceneOffset(), QPointF(1000.0, 2000.0));

    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    view.addModel(&second);
    const double newMiddle = (view.nearPlane() + view.farPlane()) / 2;
    QVERIFY(closeTo(view.translation(), Point3D(before.x, before.y, before.z - (newMiddle - oldMiddle))));
    // Adding the model emits viewUpdated once but paints at least twice.
    QCOMPARE(updated.count(), 1);
    QVERIFY(view.frames >= 2);

    // The offset comes from the first model even when it is hidden.
    first.setVisible(false);
    view.updateBoundingBox();
    QCOMPARE(view.sceneOffset(), QPointF(1000.0, 2000.0));
    QCOMPARE(view.sceneBox(), second.boundingBox());
}

// b is placed in the display order but was never passed to addModel. This checks the path for a
// model that appears only in the display order.
void TestViewState::removeModel()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    RecordingView view;
    view.addModel(&a);
    view.currentModelChanged(&a);
    view.setDisplayOrder({&a, &b});
    view.clearFrames();

    // Not in the model list: only the display order loses it, and nothing repaints.
    view.removeModel(&b, true);
    QCOMPARE(view.displayOrder(), QList<AnalysisModel *>{&a});
    QCOMPARE(view.frames, 0);

    // Passing false as the second argument removes the model without a repaint. The current model
    // is cleared as well, because a was current.
    view.removeModel(&a, false);
    QVERIFY(view.models().isEmpty());
    QVERIFY(view.displayOrder().isEmpty());
    QCOMPARE(view.currentModel(), nullptr);
    QCOMPARE(view.frames, 0);

    // The model's signals no longer reach the view.
    emit a.itemChanged();
    QCOMPARE(view.frames, 0);

    view.addModel(&a);
    view.clearFrames();
    // With true, removing a model that is really in the list costs exactly one repaint.
    view.removeModel(&a, true);
    QCOMPARE(view.frames, 1);
}

// Removing three models at once paints one frame, not one per model, and leaves the scene box
// invalid.
void TestViewState::removeAllModelsRepaintsOnce()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    BoxModel c(QStringLiteral("c.dat"), SceneBox);
    RecordingView view;
    for (BoxModel *model : {&a, &b, &c})
        view.addModel(model);
    QCOMPARE(view.models().size(), 3);
    view.clearFrames();
    view.removeAllModels();
    QVERIFY(view.models().isEmpty());
    QVERIFY(view.displayOrder().isEmpty());
    QVERIFY(!view.sceneBox().isValid());
    QCOMPARE(view.frames, 1);
}

// Changing the display order, changing the current model and a model's itemChanged each cause one
// repaint, three in total.
void TestViewState::displayOrderAndCurrentModelRepaint()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    RecordingView view;
    view.addModel(&a);
    view.addModel(&b);
    QCOMPARE(view.displayOrder(), (QList<AnalysisModel *>{&a, &b}));
    view.clearFrames();
    view.setDisplayOrder({&b});
    view.currentModelChanged(&b);
    emit a.itemChanged();
    QCOMPARE(view.displayOrder(), QList<AnalysisModel *>{&b});
    QCOMPARE(view.currentModel(), &b);
    QCOMPARE(view.frames, 3);
}

// redraw rebuilds every model once, with a GL context available as builtWithContext records, and
// then paints one frame.
void TestViewState::redrawRebuildsEveryModel()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    RecordingView view;
    view.addModel(&a);
    view.addModel(&b);
    view.clearFrames();
    view.redraw();
    QCOMPARE(a.builtWithContext, QList<bool>{true});
    QCOMPARE(b.builtWithContext, QList<bool>{true});
    QCOMPARE(view.frames, 1);
}

// While a DeferredRepaints object exists, repaint requests are held back rather than painted. The
// first three calls in the scope therefore leave frames at 0.
void TestViewState::deferredRepaintsMakeOneFrame()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&a);
    view.clearFrames();
    {
        const GLWidget::DeferredRepaints deferred(&view);
        view.currentModelChanged(&a);
        emit a.itemChanged();
        view.setDisplayOrder({&a});
        QCOMPARE(view.frames, 0);
        // The in-between frames of an animation are painted at once; its end is a request.
        view.zoomView(1.0, true, true);
        QCOMPARE(view.frames, 3);
        QVERIFY(view.halfHeights.last() > 1.0);
    }
    // After the scope ends, all the held requests merge into one frame, which shows the final half
    // height. The qWait(50) confirms that no second frame follows.
    QTRY_COMPARE(view.frames, 4);
    QTest::qWait(50);
    QCOMPARE(view.frames, 4);
    QCOMPARE(view.halfHeights.last(), 1.0);

    // Outside the scope the view paints at once again.
    view.updateGL();
    QCOMPARE(view.frames, 5);
}

// Only a mode that is valid and different repaints. Here 0 switches from the default 1 and costs
// one frame, while 1, 5 and -1 cost none.
void TestViewState::setViewMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("projection");
    QTest::addColumn<int>("frames");
    QTest::newRow("0 switches to parallel") << 0 << 0 << 1;
    QTest::newRow("1 is already set") << 1 << 1 << 0;
    QTest::newRow("5 is refused") << 5 << 1 << 0;
    QTest::newRow("-1 is refused") << -1 << 1 << 0;
}

void TestViewState::setViewMode()
{
    QFETCH(int, mode);
    QFETCH(int, projection);
    QFETCH(int, frames);
    RecordingView view;
    view.clearFrames();
    view.setViewMode(mode);
    QCOMPARE(view.projectionMode(), projection);
    QCOMPARE(view.frames, frames);
}

// Setting a shadow mode and darkness the view already has costs no frame. Each real change costs
// exactly one frame and is passed on to every model.
void TestViewState::setShadowMode()
{
    BoxModel a(QStringLiteral("a.dat"), SceneBox);
    RecordingView view;
    view.addModel(&a);
    QSignalSpy changed(&a, &AnalysisItem::itemChanged);
    view.clearFrames();

    view.setShadowMode(0, 0);
    QCOMPARE(view.frames, 0);

    view.setShadowMode(1, 10);
    QCOMPARE(view.shadowMode(), 1);
    QCOMPARE(a.shadowMode(), 1);
    QCOMPARE(view.frames, 1);
    view.setShadowMode(1, 10);
    QCOMPARE(view.frames, 1);

    // The darkness is kept per mode, so changing mode 1 to 20 leaves mode 2 at its default of 30.
    view.setShadowMode(1, 20);
    QCOMPARE(view.frames, 2);
    QCOMPARE(view.shadowDarkness(1), 20);
    QCOMPARE(view.shadowDarkness(2), 30);
    QCOMPARE(a.shadowDarkness(1), 20);

    // A model added later takes the mode and its darkness.
    BoxModel b(QStringLiteral("b.dat"), SceneBox);
    view.addModel(&b);
    QCOMPARE(b.shadowMode(), 1);
    QCOMPARE(b.shadowDarkness(1), 20);
    // The models are recomputed with their signals blocked: the view repaints once.
    QCOMPARE(changed.count(), 0);
}

// Setters given the current values (direction 8, elevation 45) do not repaint. Only the change of
// elevation to 30 counts.
void TestViewState::lightSetters()
{
    RecordingView view;
    view.clearFrames();
    view.setLightDirection(8);
    view.setLightElevation(45);
    view.setLightPosition(8, 45);
    QCOMPARE(view.frames, 0);
    view.setLightPosition(8, 30);
    QCOMPARE(view.lightElevation(), 30);
    QCOMPARE(view.frames, 1);

    view.setLightSpecular(0.5f, 1.0f, 0.0f);
    // The diffuse colour is 0.7 times the specular colour in each of r, g and b, with alpha fixed
    // at 1.
    QCOMPARE(view.lightDiffuse(), QVector4D(0.35f, 0.7f, 0.0f, 1.0f));
    view.setBackgroundColor2(QColor(Qt::blue));
    QVERIFY(view.isGradientEnabled());
    view.setBackgroundColor2(QColor());
    QVERIFY(!view.isGradientEnabled());
    // The specular change and the two second-background calls add just one frame between them,
    // taking the total from 1 to 2.
    QCOMPARE(view.frames, 2);
}

// The number of animation steps depends on the distance relative to the half height: 3 and 0 take
// one step, 5 takes two, and 100 takes four. Even an extreme distance at a tiny zoom takes no more
// than four.
void TestViewState::moveViewSteps_data()
{
    QTest::addColumn<double>("halfHeight");
    QTest::addColumn<double>("distance");
    QTest::addColumn<int>("steps");
    QTest::newRow("distance 100 at h 10: 4 steps") << 10.0 << 100.0 << 4;
    QTest::newRow("distance 3 at h 10: 1 step") << 10.0 << 3.0 << 1;
    QTest::newRow("distance 5 at h 10: 2 steps") << 10.0 << 5.0 << 2;
    QTest::newRow("no distance: 1 step") << 10.0 << 0.0 << 1;
    QTest::newRow("far at the smallest zoom: 4 steps") << 0.0000001 << 10000000.0 << 4;
}

void TestViewState::moveViewSteps()
{
    QFETCH(double, halfHeight);
    QFETCH(double, distance);
    QFETCH(int, steps);
    RecordingView view;
    view.zoomView(halfHeight, false, false);
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    // update false: the animation paints all the same.
    view.moveView(distance, 0, 0, true, false);
    QCOMPARE(view.frames, steps);
    // Each step advances by an equal fraction of the distance. For example, 100 in four steps is
    // recorded as x = 25, 50, 75 and 100.
    for (int i = 0; i < steps; ++i)
        QVERIFY(closeTo(view.translations.at(i).x, distance * (i + 1) / steps));
    QCOMPARE(view.translation().x, distance);
    QCOMPARE(updated.count(), 1);
}

// Each coordinate is clamped to ±10000000, so 20000000 and -30000000 end at 10000000 and
// -10000000, while z = 5 is kept. A move without animation paints only when the last argument is
// true.
void TestViewState::moveViewClampsWithoutAnimation()
{
    RecordingView view;
    QSignalSpy updated(&view, &GLWidget::viewUpdated);
    view.clearFrames();
    view.moveView(20000000, -30000000, 5, false, false);
    QVERIFY(closeTo(view.translation(), Point3D(10000000, -10000000, 5)));
    QCOMPARE(view.frames, 0);
    QCOMPARE(updated.count(), 1);
    view.moveView(1, 2, 3, false, true);
    QCOMPARE(view.frames, 1);
}

void TestViewState::followerCopiesMasterCamera()
{
    RecordingView follower;
    GLWidget master(nullptr, &follower);
    QVERIFY(follower.isFollower());
    QCOMPARE(follower.masterView(), &master);
    QCOMPARE(follower.projectionMode(), 0);
    QVERIFY(follower.isInterlockEnabled());

    master.setAxisScale(2, 2.0);
    master.topView();
    // The follower's z equals the master's z divided by the master's z axis scale of 2: -30 gives
    // -15. The master's top view reaches the follower as a rotation with w = 1.
    master.moveTo(1, 2, -30);
    QVERIFY(closeTo(follower.translation(), Point3D(1, 2, -15)));
    QCOMPARE(follower.rotation().w, 1.0);

    // While interlock is off, master moves are not copied. Switching it back on copies the current
    // camera at once, so -8 gives -4.
    follower.setInterlockEnabled(false);
    master.moveTo(5, 6, -8);
    QVERIFY(closeTo(follower.translation(), Point3D(1, 2, -15)));
    follower.setInterlockEnabled(true);
    QVERIFY(closeTo(follower.translation(), Point3D(5, 6, -4)));
}

// The master here is a RecordingView with size 400×300 that takes the follower as its last
// argument. Its camera is first moved so the follower holds a known copy.
void TestViewState::wheelAndPinchLeaveTheFollower()
{
    BoxModel model(QStringLiteral("a.dat"), SceneBox);
    RecordingView follower;
    RecordingView master(400, 300, &follower);
    master.addModel(&model);
    master.moveTo(1, 2, -30);
    const Point3D followed = follower.translation();
    QVERIFY(closeTo(followed, master.translation()));
    follower.clearFrames();

    // A wheel event of 120 (one notch) at the view centre, followed by a pinch step, must change
    // the master's translation or zoom. The follower must get neither a frame nor a new
    // translation.
    QWheelEvent wheel(QPointF(200, 150), QPointF(master.mapToGlobal(QPoint(200, 150))), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&master, &wheel);
    master.zoomBy(1.5, QPinchGesture::ScaleFactorChanged, false);
    QVERIFY(!closeTo(master.translation(), followed) || master.viewHalfHeight() != 1.0);
    QCOMPARE(follower.frames, 0);
    QVERIFY(closeTo(follower.translation(), followed));
    // Passing true ends the gesture. The wait lets the gesture zoom finish before the models are
    // removed.
    master.zoomBy(1.0, QPinchGesture::ScaleFactorChanged, true);
    waitUntil([&] { return !master.isZoomingByGesture(); });
    master.removeAllModels();
}

// Setting the same interlock window twice makes every master change reach the follower twice, as
// the two frames after a single moveTo show.
void TestViewState::secondInterlockWindowCopiesTwice()
{
    RecordingView master;
    RecordingView follower;
    follower.setInterlockWindow(&master);
    follower.setInterlockWindow(&master);
    QCOMPARE(follower.projectionMode(), 0);
    // Frames are cleared again after topView, so the final count covers only the moveTo.
    follower.clearFrames();
    master.topView();
    follower.clearFrames();
    master.moveTo(3, 4, -10);
    QCOMPARE(follower.frames, 2);
    QVERIFY(closeTo(follower.translation(), Point3D(3, 4, -10)));
}

// Each texture uses three 2D coordinates and one triangle over a 4×2 yellow image. Two models let
// the test tell binding at show time apart from binding at addModel time.
void TestViewState::texturesFollowTheModel()
{
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::yellow);
    const double coords[] = {0, 0, 1, 0, 1, 1};
    const int triangles[] = {0, 1, 2, -1};
    BoxModel early(QStringLiteral("early.dat"), SceneBox);
    TextureRecord *earlyTexture = early.addTexture(3, coords, 1, triangles, image);
    BoxModel late(QStringLiteral("late.dat"), SceneBox);
    TextureRecord *lateTexture = late.addTexture(3, coords, 1, triangles, image);

    // A model added before the view has a context gets its texture once the view is shown.
    GLWidget view(nullptr, nullptr);
    view.addModel(&early);
    QCOMPARE(earlyTexture->textureName(), 0u);
    view.resize(400, 300);
    view.show();
    waitForExposed(&view);
    waitUntil([&] { return earlyTexture->textureName() != 0; });

    view.addModel(&late);
    // The late model is added after the context exists, so its texture is bound at once and must
    // get a name distinct from the early one.
    const GLuint name = lateTexture->textureName();
    QVERIFY(name != 0 && name != earlyTexture->textureName());
    // glIsTexture queries the current context, so the view's context is made current around each
    // check.
    view.makeCurrent();
    QVERIFY(glIsTexture(name));
    view.doneCurrent();

    // Removing the model deletes its GL texture: the name drops to 0, and glIsTexture no longer
    // recognises the old name.
    view.removeModel(&late, true);
    QCOMPARE(lateTexture->textureName(), 0u);
    view.makeCurrent();
    QVERIFY(!glIsTexture(name));
    view.doneCurrent();

    // A reloaded model binds its images again.
    view.addModel(&late);
    // cleared releases the model's textures, and reloaded binds them again. Both are checked
    // through the texture name.
    emit late.cleared(&late);
    QCOMPARE(lateTexture->textureName(), 0u);
    emit late.reloaded(&late);
    QVERIFY(lateTexture->textureName() != 0);
    view.removeAllModels();
}

// The .moc include below is needed because the Q_OBJECT class is declared in this .cpp file.
KELVA_TEST(TestViewState)
#include "tst_viewstate.moc"
