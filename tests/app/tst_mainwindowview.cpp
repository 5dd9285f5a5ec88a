/*
 * Checks that the main window's actions, slots and signal connections reach its GL view: viewpoint
 * and zoom actions, auto scale, redraw, the five-degree rotation slots, the overlay toggles, and
 * the signals from the layer panel and the data view. ViewFixture builds an exposed window showing
 * a SizedModel of 100 x 40 x 10, and the fixture owns the model separately from the window.
 * Rotations are compared with sameRotation because a quaternion and its negation describe the same
 * turn. The last tests drive a PartialZoomWidget tool bar, both around its own view and inside the
 * window, where it must leave the main view alone.
 */
#include "analysismodel.h"
#include "dataviewform.h"
#include "glwidget.h"
#include "mainwindow.h"
#include "modelinfofile.h"
#include "partialzoomwidget.h"
#include "testregistry.h"
#include "visibilitywidget.h"
#include "waituntil.h"

#include <QAction>
#include <QDockWidget>
#include <QImage>
#include <QTest>

#include <cmath>
#include <memory>

// Lets Quaternion values travel through QTest data columns.
Q_DECLARE_METATYPE(Quaternion)

namespace {

// A model of a fixed box that counts its display-list builds.
class SizedModel : public AnalysisModel
{
public:
    SizedModel(const QString &name, const BoundingBox &box)
        : AnalysisModel(name, 0, QString())
        , m_box(box)
    {
    }

    // The fixed box is what auto scale fits.
    BoundingBox boundingBox() const override { return m_box; }
    void createDisplayList(GLWidget *view) override
    {
        Q_UNUSED(view);
        // Only counts the rebuilds; nothing is drawn.
        ++displayListBuilds;
    }
    void draw(GLWidget *view) override { Q_UNUSED(view); }

    int displayListBuilds = 0;

private:
    BoundingBox m_box;
};

// The window's own actions are its direct children; the sub-view host's sit
// deeper, in its tool bar, and some bear the same texts.
QAction *actionNamed(const QObject &owner, const QString &text,
                     Qt::FindChildOptions options = Qt::FindDirectChildrenOnly)
{
    // The default searches direct children only, so actions on the sub-view host's tool bar with
    // the same text are not picked up.
    for (QAction *action : owner.findChildren<QAction *>(QString(), options)) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// Builds a rotation from an angle and an axis; the tests use angles of 5 and 90.
Quaternion turn(double angle, double x, double y, double z)
{
    Quaternion q;
    q.fromAxisAndAngle(angle, x, y, z);
    return q;
}

Quaternion topRotation()
{
    // The identity quaternion, expected for the xy view and for Reset.
    return Quaternion(1, 0, 0, 0);
}

Quaternion rightRotation()
{
    // The right view is the product of a quarter turn about x and a quarter turn about z.
    return turn(90, 1, 0, 0) * turn(90, 0, 0, 1);
}

Quaternion frontRotation()
{
    return turn(90, 1, 0, 0);
}

// The same rotation also when the signs of all four parts differ.
bool sameRotation(const Quaternion &a, const Quaternion &b)
{
    // Sums the absolute component differences, once against b and once against -b. The 1e-9
    // tolerance allows only rounding error, and the smaller sum accepts q and -q alike.
    const double same = std::abs(a.w - b.w) + std::abs(a.x - b.x) + std::abs(a.y - b.y)
        + std::abs(a.z - b.z);
    const double opposite = std::abs(a.w + b.w) + std::abs(a.x + b.x) + std::abs(a.y + b.y)
        + std::abs(a.z + b.z);
    return qMin(same, opposite) < 1e-9;
}

QByteArray text(const Quaternion &q)
{
    // Formats the four parts as text for the failure message.
    return QByteArray::number(q.w) + ", " + QByteArray::number(q.x) + ", " + QByteArray::number(q.y)
        + ", " + QByteArray::number(q.z);
}

// A window whose view shows one model of 100 x 40 x 10.
struct ViewFixture
{
    ViewFixture()
    {
        model.reset(new SizedModel("/data/site.dxf", BoundingBox(0, 0, 0, 100, 40, 10)));
        window.reset(new MainWindow);
        // Exposed before the model is added, so the view has its real size when it fits the scene.
        waitForExposed(window.get());
        window->glWidget()->addModel(model.get());
    }

    GLWidget *view() const { return window->glWidget(); }

    // The model outlives the window, which does not own it.
    std::unique_ptr<SizedModel> model;
    // Declared after the model, so it is destroyed before the model is.
    std::unique_ptr<MainWindow> window;
};

} // namespace

class TestMainWindowView : public QObject
{
    Q_OBJECT

private slots:
    void directionActionsTurnView_data();
    void directionActionsTurnView();
    void zoomActionsScaleView_data();
    void zoomActionsScaleView();
    void autoScaleFitsScene_data();
    void autoScaleFitsScene();
    void redrawRebuildsDisplayLists();
    void rotationSlotsTurnByFiveDegrees_data();
    void rotationSlotsTurnByFiveDegrees();
    void overlayTogglesSwitchView();
    void panelAndDataViewReachView();

    void closeEventRemovesModelsFromView();
    void actionStatesFollowView_data();
    void actionStatesFollowView();
    void actionStatesWithoutModelsLeaveToggles();

    void subViewToolBarDrivesItsView_data();
    void subViewToolBarDrivesItsView();
    void subViewToolBarWithoutViewDoesNothing();
    void logoResourceLoads();
};

void TestMainWindowView::directionActionsTurnView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Quaternion>("expected");
    QTest::newRow("xy view") << "xy view" << topRotation();
    QTest::newRow("yz view") << "yz view" << rightRotation();
    QTest::newRow("xz view") << "xz view" << frontRotation();
    // Reset is expected to return to the same top rotation as the xy view.
    QTest::newRow("Reset") << "Reset" << topRotation();
}

void TestMainWindowView::directionActionsTurnView()
{
    QFETCH(QString, action);
    QFETCH(Quaternion, expected);
    ViewFixture fixture;
    // Starting from an arbitrary turn makes the action set the rotation rather than keep it.
    fixture.view()->rotate(30, 1, 1, 0);
    QAction *trigger = actionNamed(*fixture.window, action);
    QVERIFY(trigger);
    trigger->trigger();
    QVERIFY2(sameRotation(fixture.view()->rotation(), expected), text(fixture.view()->rotation()));
}

void TestMainWindowView::zoomActionsScaleView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<double>("factor");
    // Each step scales the half height by a power of 2: Zoom multiplies it by about 0.9727 and
    // Unzoom by about 1.0281.
    QTest::newRow("Zoom") << "Zoom" << std::pow(2.0, -0.04);
    QTest::newRow("Unzoom") << "Unzoom" << std::pow(2.0, 0.04);
}

void TestMainWindowView::zoomActionsScaleView()
{
    QFETCH(QString, action);
    QFETCH(double, factor);
    ViewFixture fixture;
    const double before = fixture.view()->viewHalfHeight();
    actionNamed(*fixture.window, action)->trigger();
    QVERIFY(qFuzzyCompare(fixture.view()->viewHalfHeight(), before * factor));
}

void TestMainWindowView::autoScaleFitsScene_data()
{
    QTest::addColumn<bool>("fromPanel");
    QTest::newRow("Auto Scale action") << false;
    QTest::newRow("layer panel") << true;
}

void TestMainWindowView::autoScaleFitsScene()
{
    QFETCH(bool, fromPanel);
    ViewFixture fixture;
    const double fitted = fixture.view()->viewHalfHeight();
    // The box is 100 wide: a view narrower than tall fits it into its width.
    const QSize size = fixture.view()->size();
    // A view wider than tall gives 100 * 1.25 * 0.5 = 62.5; an 800 x 1000 view gives 62.5 * 1.25 =
    // 78.125.
    QCOMPARE(fitted, 100 * 1.25 * 0.5 * qMax(1.0, double(size.height()) / size.width()));
    // Zooms away from the fit so that the return to the fitted height can be seen.
    fixture.view()->zoomView(3.0, false, true);
    if (fromPanel)
        emit fixture.window->visibilityWidget()->autoScale();
    else
        actionNamed(*fixture.window, "Auto Scale")->trigger();
    QCOMPARE(fixture.view()->viewHalfHeight(), fitted);
}

void TestMainWindowView::redrawRebuildsDisplayLists()
{
    ViewFixture fixture;
    const int before = fixture.model->displayListBuilds;
    actionNamed(*fixture.window, "Redraw")->trigger();
    // Exactly one rebuild per Redraw.
    QCOMPARE(fixture.model->displayListBuilds, before + 1);
}

void TestMainWindowView::rotationSlotsTurnByFiveDegrees_data()
{
    QTest::addColumn<QByteArray>("slot");
    QTest::addColumn<Quaternion>("expected");
    QTest::newRow("x plus") << QByteArray("rotateXPlus") << turn(5, 1, 0, 0);
    QTest::newRow("x minus") << QByteArray("rotateXMinus") << turn(-5, 1, 0, 0);
    QTest::newRow("y plus") << QByteArray("rotateYPlus") << turn(5, 0, 1, 0);
    QTest::newRow("y minus") << QByteArray("rotateYMinus") << turn(-5, 0, 1, 0);
    QTest::newRow("z plus") << QByteArray("rotateZPlus") << turn(5, 0, 0, 1);
    QTest::newRow("z minus") << QByteArray("rotateZMinus") << turn(-5, 0, 0, 1);
}

void TestMainWindowView::rotationSlotsTurnByFiveDegrees()
{
    QFETCH(QByteArray, slot);
    QFETCH(Quaternion, expected);
    ViewFixture fixture;
    // No action carries them; they are reached by name.
    QVERIFY(QMetaObject::invokeMethod(fixture.window.get(), slot.constData()));
    // The view starts unrotated, so a single five-degree turn about the named axis is expected.
    QVERIFY2(sameRotation(fixture.view()->rotation(), expected), text(fixture.view()->rotation()));
}

void TestMainWindowView::overlayTogglesSwitchView()
{
    ViewFixture fixture;
    QAction *axis = fixture.window->axisAction();
    QAction *scale = fixture.window->scaleAction();
    QVERIFY(fixture.view()->isAxisVisible() && fixture.view()->isScaleVisible());

    // Each toggle flips only its own overlay.
    axis->trigger();
    QVERIFY(!fixture.view()->isAxisVisible());
    QVERIFY(fixture.view()->isScaleVisible());
    scale->trigger();
    QVERIFY(!fixture.view()->isScaleVisible());
    axis->trigger();
    QVERIFY(fixture.view()->isAxisVisible());
    QVERIFY(!fixture.view()->isScaleVisible());
}

void TestMainWindowView::panelAndDataViewReachView()
{
    ViewFixture fixture;
    // The panel's currentModelChanged signal sets the view's current model.
    emit fixture.window->visibilityWidget()->currentModelChanged(fixture.model.get());
    QCOMPARE(fixture.view()->currentModel(), fixture.model.get());

    // A jump centres the view on the box: (10+12)/2 = 11 and (20+22)/2 = 21, so the translation
    // becomes -11, -21.
    emit fixture.window->dataViewForm()->jump(BoundingBox(10, 20, 0, 12, 22, 2));
    QVERIFY(qFuzzyCompare(fixture.view()->translation().x, -11.0));
    QVERIFY(qFuzzyCompare(fixture.view()->translation().y, -21.0));

    // setCenter moves the view the same way: a centre of (70, 5) gives a translation of -70, -5; z
    // is not checked.
    fixture.window->setCenter(70, 5, 1);
    QVERIFY(qFuzzyCompare(fixture.view()->translation().x, -70.0));
    QVERIFY(qFuzzyCompare(fixture.view()->translation().y, -5.0));
}

void TestMainWindowView::closeEventRemovesModelsFromView()
{
    ViewFixture fixture;
    SizedModel second("/data/second.wrl", BoundingBox(0, 0, 0, 1, 1, 1));
    fixture.view()->addModel(&second);
    QCOMPARE(fixture.view()->models().size(), 2);

    // Closing must take every model out of the view, including the display order, so the stack
    // model is no longer referenced.
    QVERIFY(fixture.window->close());
    QVERIFY(fixture.view()->models().isEmpty());
    QVERIFY(fixture.view()->displayOrder().isEmpty());
    // The window goes now, before the second model is destroyed at the end of the scope, since the
    // fixture was declared first and would otherwise outlive that model.
    fixture.window.reset();
}

void TestMainWindowView::actionStatesFollowView_data()
{
    QTest::addColumn<QStringList>("settings");
    QTest::addColumn<bool>("axisChecked");
    QTest::addColumn<QString>("infoBoxChecked");
    QTest::newRow("axis kept off") << QStringList{"0,AxisVisibility,0"} << false << QString();
    QTest::newRow("axis on from settings") << QStringList{"0,AxisVisibility,1"} << true << QString();
    QTest::newRow("Brimtal 2") << QStringList{"0,AxisVisibility,0", "0,Brimtal2Visibility,1"} << false
                               << "Brimtal 2";
    QTest::newRow("Geoinfo") << QStringList{"0,AxisVisibility,0", "0,GeoInfoVisibility,1"} << false
                             << "Geoinfo";
}

void TestMainWindowView::actionStatesFollowView()
{
    QFETCH(QStringList, settings);
    QFETCH(bool, axisChecked);
    QFETCH(QString, infoBoxChecked);
    ViewFixture fixture;
    MainWindow &window = *fixture.window;
    window.registerModel(new AnalysisModel("/data/a.dxf", 0, QString()), nullptr, QIcon());
    // Turns the axis off by hand first, so that only the loaded settings can turn it back on.
    window.axisAction()->trigger();
    QVERIFY(!window.axisAction()->isChecked() && !fixture.view()->isAxisVisible());

    // A model's settings change the view behind the toggles' back.
    ModelInfoFile file;
    // The lines are joined with newlines and loaded as one model info file.
    file.load(settings.join('\n').toLatin1());
    fixture.view()->loadViewSettings(&file);
    // updateActionStates must bring the toggles and info-box checks back in line with the view;
    // the scale stays checked because no row touches it.
    window.updateActionStates();

    QCOMPARE(window.axisAction()->isChecked(), axisChecked);
    QCOMPARE(fixture.view()->isAxisVisible(), axisChecked);
    QVERIFY(window.scaleAction()->isChecked());
    for (QAction *action : {window.brimtal1Action(), window.brimtal2Action(), window.brimtal3Action(),
                            window.geoinfoAction()}) {
        // Only the named info-box action is checked; an empty name leaves all four unchecked.
        QCOMPARE(action->isChecked(), action->text() == infoBoxChecked);
        QVERIFY(action->isEnabled());
    }
}

// With no model registered, refreshing the states leaves both toggles checked even though the view
// hides the axis and the scale.
void TestMainWindowView::actionStatesWithoutModelsLeaveToggles()
{
    MainWindow window;
    window.glWidget()->showAxis(false);
    window.glWidget()->showScale(false);
    window.updateActionStates();
    QVERIFY(window.axisAction()->isChecked());
    QVERIFY(window.scaleAction()->isChecked());
}

void TestMainWindowView::subViewToolBarDrivesItsView_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<Quaternion>("expected");
    QTest::newRow("XY Viewpoint") << "XY Viewpoint" << topRotation();
    QTest::newRow("YZ Viewpoint") << "YZ Viewpoint" << rightRotation();
    QTest::newRow("XZ Viewpoint") << "XZ Viewpoint" << frontRotation();
}

void TestMainWindowView::subViewToolBarDrivesItsView()
{
    QFETCH(QString, action);
    QFETCH(Quaternion, expected);
    // A stand-alone host with its own view: its viewpoint, auto scale and interlock actions must
    // act on that view.
    SizedModel model("/data/site.dxf", BoundingBox(0, 0, 0, 100, 40, 10));
    auto *view = new GLWidget(nullptr, nullptr);
    PartialZoomWidget host(view, nullptr);
    host.resize(400, 300);
    host.show();
    waitForExposed(&host);
    view->addModel(&model);

    view->rotate(30, 1, 1, 0);
    // A recursive search, because these actions sit in the host's tool bar.
    actionNamed(host, action, Qt::FindChildrenRecursively)->trigger();
    QVERIFY2(sameRotation(view->rotation(), expected), text(view->rotation()));

    view->zoomView(3.0, false, true);
    actionNamed(host, "Auto Scale", Qt::FindChildrenRecursively)->trigger();
    QVERIFY(view->viewHalfHeight() > 3.0);

    // Interlock starts checked: one trigger turns both the action and the view off, and a second
    // turns the view back on.
    QAction *interlock = actionNamed(host, "Interlock", Qt::FindChildrenRecursively);
    interlock->trigger();
    QVERIFY(!interlock->isChecked() && !view->isInterlockEnabled());
    interlock->trigger();
    QVERIFY(view->isInterlockEnabled());
}

void TestMainWindowView::subViewToolBarWithoutViewDoesNothing()
{
    // The window's own partial-zoom host has no view of its own here. Triggering every one of its
    // actions must leave the main view's rotation and zoom unchanged.
    ViewFixture fixture;
    auto *host = fixture.window->findChild<PartialZoomWidget *>();
    QVERIFY(host);
    fixture.view()->rotate(30, 1, 1, 0);
    const Quaternion rotation = fixture.view()->rotation();
    const double halfHeight = fixture.view()->viewHalfHeight();
    for (const QString &text : {"XY Viewpoint", "YZ Viewpoint", "XZ Viewpoint", "Auto Scale",
                                "Show Marker", "Interlock"})
        actionNamed(*host, text, Qt::FindChildrenRecursively)->trigger();
    QVERIFY(sameRotation(fixture.view()->rotation(), rotation));
    QCOMPARE(fixture.view()->viewHalfHeight(), halfHeight);
}

void TestMainWindowView::logoResourceLoads()
{
    // The logo must load from resources, keep its transparency and be at most 300 pixels wide.
    const QImage logo(":/Resources/zyr_logo3.png");
    QVERIFY(!logo.isNull());
    QVERIFY(logo.hasAlphaChannel());
    QVERIFY(logo.width() <= 300);
}

KELVA_TEST(TestMainWindowView)
#include "tst_mainwindowview.moc"
