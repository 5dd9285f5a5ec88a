/*
 * Drives a complete MainWindow through walk-through mode. init builds and shows a new window for
 * each test and waits until it is exposed. Models are registered as CountingModel objects with
 * PanelFixture layers and folders, and walk then triggers the window's walk action. Tests press
 * the walk panel's buttons by object name, answer file dialogs with ModalAnswerer and the route
 * menu with MenuAnswerer, and read the results from the GL view, the panel's labels and the
 * ground-surface form, whose tree shape and treeShape render as text. Route files are written into
 * m_dir.
 */
#include "filebytes.h"
#include "analysismodel.h"
#include "crosssectionform.h"
#include "elementlayer.h"
#include "glwidget.h"
#include "heightmagnificationwidget.h"
#include "mainwindow.h"
#include "modalanswerer.h"
#include "panelfixture.h"
#include "testregistry.h"
#include "waituntil.h"
#include "walkthroughpanel.h"
#include "widgetlookup.h"
#include "wtsurfacedefineform.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>

using PanelFixture::addFolder;
using PanelFixture::addLayers;

namespace {

// Answers the next pop-up menu: records its entries ("-" for a separator,
// "*" after a checked one) and triggers the entry of the given text.
class MenuAnswerer : public QObject
{
public:
    // Polling every 10 ms lets the answer come while the click that opens the menu is still in
    // progress, so the answerer must be made before that click.
    explicit MenuAnswerer(const QString &choice) : m_choice(choice)
    {
        connect(&m_timer, &QTimer::timeout, this, &MenuAnswerer::answer);
        m_timer.start(10);
    }
    // Filled once a menu is found: its entries in order and its position.
    QStringList entries;
    QPoint position;

private:
    void answer()
    {
        // Ticks that find no popup menu do nothing, and the timer keeps running.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopping at once means the answerer handles only the first menu it sees.
        m_timer.stop();
        position = menu->pos();
        QAction *chosen = nullptr;
        for (QAction *action : menu->actions()) {
            entries << (action->isSeparator() ? QStringLiteral("-")
                                              : action->text() + (action->isChecked() ? "*" : ""));
            // If several entries share the text, the last one is chosen.
            if (action->text() == m_choice)
                chosen = action;
        }
        // The menu is closed before the chosen action is triggered, so the action runs with no
        // popup open; with no matching entry the menu is just closed.
        menu->close();
        if (chosen)
            chosen->trigger();
    }
    QString m_choice;
    QTimer m_timer;
};

// The rows of a tree as text: name(children,...), "-" after a disabled row,
// "~" after a partly checked one and "0" after an unchecked one.
QString shape(const QTreeWidgetItem *item)
{
    // Only column 0's text and check state are read, and a top-level row never gets "-" because
    // its parent() is null. For example, "m.dxf~(F~(a0,b),c)" is a partly checked model row
    // holding a partly checked F, in which a is unchecked.
    QString text = item->text(0);
    if (item->parent() && item->isDisabled())
        text += QLatin1Char('-');
    if (item->checkState(0) == Qt::PartiallyChecked)
        text += QLatin1Char('~');
    else if (item->checkState(0) == Qt::Unchecked)
        text += QLatin1Char('0');
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i)
        children << shape(item->child(i));
    return children.isEmpty() ? text : text + '(' + children.join(',') + ')';
}

// Top-level rows are joined by spaces, one shape per model.
QString treeShape(QTreeWidget *tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows << shape(tree->topLevelItem(i));
    return rows.join(' ');
}

QTreeWidgetItem *findRow(QTreeWidget *tree, const QString &name)
{
    // The first exact match anywhere in the tree, or null when no row has that text.
    const QList<QTreeWidgetItem *> rows = tree->findItems(name, Qt::MatchExactly | Qt::MatchRecursive);
    return rows.isEmpty() ? nullptr : rows.first();
}

// What a click on a row's check box does.
void toggle(QTreeWidgetItem *row)
{
    // A checked box becomes unchecked, while unchecked and partly checked both become checked.
    row->setCheckState(0, row->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Projection, translation, zoom and rotation of the normal camera as one line.
QByteArray camera(const GLWidget &view)
{
    // The fields come in this order: projection, the three translation values, the view
    // half-height, then quaternion w, x, y, z. Seventeen significant digits keep every double
    // exact, so two lines are equal only if every value is. Split on spaces, mid(5) leaves just
    // the rotation.
    const Point3D t = view.translation();
    const Quaternion q = view.rotation();
    QByteArray line = QByteArray::number(view.projectionMode());
    for (double value : {t.x, t.y, t.z, view.viewHalfHeight(), q.w, q.x, q.y, q.z})
        line += ' ' + QByteArray::number(value, 'g', 17);
    return line;
}

} // namespace

class TestWalkThroughWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void walkThroughActionSetsUpTheWindow();
    void noModelNoWalk();
    void quittingWhileWalkingLeavesFirst();
    void pitchAndSpeedLabels();
    void heightButtonsStepByOne();
    void routeButtonOpensFileOrMenu();
    void unreadableRouteFileIsReported();
    void escapeKeepsTheStripAndLeavesTheWalk();
    void sectionFormWaitsHiddenWhileWalking();
    void formRowsFollowFoldersAndLayers();
    void targetLayerFollowsTheChecks();
    void checkAllAndClearAll();
    void laterModelsGetRowsAndClosedOnesLoseThem();

private:
    // The model is handed to the window with no parent item and an empty icon; the test keeps the
    // pointer but never deletes it.
    AnalysisModel *addModel(const QString &name, const QStringList &layers);
    void walk();
    // Finds a walk panel button by its object name.
    QToolButton *button(const char *name) { return child<QToolButton>(*m_window->walkThroughPanel(), name); }
    QTreeWidget *formTree() { return child<QTreeWidget>(*m_window->wtSurfaceDefineForm(), "treeWidget"); }

    // Created by init and destroyed by cleanup, one window per test.
    std::unique_ptr<MainWindow> m_window;
    // Directory for route files; it lives as long as the test object, not for a single test.
    QTemporaryDir m_dir;
};

void TestWalkThroughWindow::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->closeSplash();
    m_window->show();
    // Waiting for exposure gives the clicks and geometry checks a laid-out window.
    waitForExposed(m_window.get());
}

void TestWalkThroughWindow::cleanup()
{
    m_window.reset();
}

AnalysisModel *TestWalkThroughWindow::addModel(const QString &name, const QStringList &layers)
{
    auto *model = new CountingModel(name);
    addLayers(model, layers);
    m_window->registerModel(model, nullptr, QIcon());
    return model;
}

void TestWalkThroughWindow::walk()
{
    m_window->walkThroughAction()->trigger();
    QVERIFY(m_window->isWalkThroughExecuting());
}

void TestWalkThroughWindow::walkThroughActionSetsUpTheWindow()
{
    addModel("m.dxf", {"a"});
    QVERIFY(m_window->walkThroughAction()->isEnabled());
    // Info box 2 is switched on first so the walk can be seen to turn it off.
    m_window->brimtal2Action()->trigger();
    QCOMPARE(m_window->glWidget()->infoBox(), 2);
    // A scale of 4 on axis 2 is set so the test can check that the walk puts it back to 1.0.
    m_window->glWidget()->setAxisScale(2, 4.0);
    HeightMagnificationWidget *strip = m_window->heightMagnificationWidget();

    walk();
    // Starting the walk clears the info box, unchecks every info action, hides the view toolbar,
    // shows the panel, resets the axis 2 scale and disables the height slider, while the walk
    // action itself stays enabled.
    QCOMPARE(m_window->glWidget()->infoBox(), 0);
    for (QAction *action : {m_window->brimtal1Action(), m_window->brimtal2Action(), m_window->brimtal3Action(),
                            m_window->geoinfoAction()})
        QVERIFY(!action->isChecked());
    QVERIFY(!m_window->viewToolBar()->isVisible());
    QVERIFY(m_window->walkThroughPanel()->isVisible());
    QCOMPARE(m_window->glWidget()->axisScale(2), 1.0);
    QVERIFY(!child<QSlider>(*strip, "verticalSlider")->isEnabled());
    QVERIFY(m_window->walkThroughAction()->isEnabled());

    // Quitting gives back the toolbar and the slider, but the info box stays at 0.
    QTest::mouseClick(button("wtQuitButton"), Qt::LeftButton);
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(m_window->viewToolBar()->isVisible());
    QVERIFY(!m_window->walkThroughPanel()->isVisible());
    QVERIFY(child<QSlider>(*strip, "verticalSlider")->isEnabled());
    QCOMPARE(m_window->glWidget()->infoBox(), 0);
}

void TestWalkThroughWindow::noModelNoWalk()
{
    // With no model, the start request changes nothing.
    m_window->startWalkThrough();
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(m_window->viewToolBar()->isVisible());
    QVERIFY(!m_window->walkThroughPanel()->isVisible());

    // Closing the last model while walking: the quit button still leads back.
    AnalysisModel *model = addModel("m.dxf", {"a"});
    walk();
    // Closing the data keeps the walk running. After quitting, with no model left, the slider
    // stays disabled.
    m_window->closeData(model, false);
    QVERIFY(m_window->isWalkThroughExecuting());
    QTest::mouseClick(button("wtQuitButton"), Qt::LeftButton);
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(m_window->viewToolBar()->isVisible());
    QVERIFY(!child<QSlider>(*m_window->heightMagnificationWidget(), "verticalSlider")->isEnabled());
}

void TestWalkThroughWindow::quittingWhileWalkingLeavesFirst()
{
    addModel("m.dxf", {"a"});
    const Point3D before = m_window->glWidget()->translation();
    walk();
    // Closing the window while walking ends the walk first. The view then holds no model, and the
    // camera's x and z translation are those from before the walk.
    m_window->close();
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(m_window->glWidget()->models().isEmpty());
    QCOMPARE(m_window->glWidget()->translation().x, before.x);
    QCOMPARE(m_window->glWidget()->translation().z, before.z);
}

void TestWalkThroughWindow::pitchAndSpeedLabels()
{
    addModel("m.dxf", {"a"});
    walk();
    QLabel *angle = child<QLabel>(*m_window->walkThroughPanel(), "angleLabel");
    QLabel *accel = child<QLabel>(*m_window->walkThroughPanel(), "accelLabel");
    QCOMPARE(angle->text(), QString("0"));
    QCOMPARE(accel->text(), QString("3"));
    // The pitch label starts at 0 and stops at +45: 50 clicks up end at 45, 48 clicks down then
    // give 45 − 48 = −3, and 3 clicks up return to 0, so each click moves it by one.
    for (int i = 0; i < 50; ++i)
        QTest::mouseClick(button("angleUpButton"), Qt::LeftButton);
    QCOMPARE(angle->text(), QString("+45"));
    QCOMPARE(m_window->glWidget()->getWTEyeAngle(), 45);
    for (int i = 0; i < 48; ++i)
        QTest::mouseClick(button("angleDownButton"), Qt::LeftButton);
    QCOMPARE(angle->text(), QString("-3"));
    for (int i = 0; i < 3; ++i)
        QTest::mouseClick(button("angleUpButton"), Qt::LeftButton);
    QCOMPARE(angle->text(), QString("0"));

    // Speed starts at 3 and is held between 1 and 10: 9 clicks up stop at 10, and 12 clicks down
    // stop at 1.
    for (int i = 0; i < 9; ++i)
        QTest::mouseClick(button("accelUpButton"), Qt::LeftButton);
    QCOMPARE(accel->text(), QString("10"));
    QCOMPARE(m_window->glWidget()->getWTAccelFactor(), 10.0);
    for (int i = 0; i < 12; ++i)
        QTest::mouseClick(button("accelDownButton"), Qt::LeftButton);
    QCOMPARE(accel->text(), QString("1"));
    QCOMPARE(m_window->glWidget()->getWTAccelFactor(), 1.0);
    // A factor set elsewhere shows rounded, halves away from zero.
    m_window->glWidget()->setWTAccelFactor(1.5);
    QTest::mouseClick(button("accelUpButton"), Qt::LeftButton);
    QCOMPARE(accel->text(), QString("3"));
}

void TestWalkThroughWindow::heightButtonsStepByOne()
{
    addModel("m.dxf", {"a"});
    walk();
    GLWidget *view = m_window->glWidget();
    // The eye height is taken before any click, for the keep-Z check below.
    const double z = view->wtEyePoint().z;
    QTest::mouseClick(button("wtUpButton"), Qt::LeftButton);
    // With keep-Z on, the buttons change the height offset by one, from 1.3 up to 2.3 and back to
    // 1.3; qFuzzyCompare allows for rounding in the sums.
    QVERIFY(qFuzzyCompare(view->wtOffsetZ(), 2.3));
    QTest::mouseClick(button("wtDownButton"), Qt::LeftButton);
    QVERIFY(qFuzzyCompare(view->wtOffsetZ(), 1.3));

    // With keep-Z off, the up button leaves the offset at 1.3 and raises the eye itself by 1.0.
    QTest::mouseClick(button("keepZButton"), Qt::LeftButton);
    QVERIFY(!view->isWTKeepZ());
    QTest::mouseClick(button("wtUpButton"), Qt::LeftButton);
    QVERIFY(qFuzzyCompare(view->wtOffsetZ(), 1.3));
    QVERIFY(qFuzzyCompare(view->wtEyePoint().z, z + 1.0));
    QTest::mouseClick(button("keepZButton"), Qt::LeftButton);
    QVERIFY(view->isWTKeepZ());
}

void TestWalkThroughWindow::routeButtonOpensFileOrMenu()
{
    addModel("m.dxf", {"a"});
    walk();
    GLWidget *view = m_window->glWidget();
    // Each route line holds three comma-separated numbers; road starts at x 0.2 and lane at y 0.5.
    const QString road = writeFixture(m_dir, "road.wtp", "0.2,0.1,1\n0.6,0.1,1\n");
    const QString lane = writeFixture(m_dir, "lane.csv", "0.1,0.5,1\n0.1,0.2,1\n");
    QToolButton *route = button("routeButton");
    {
        // No route yet: the file dialog comes at once.
        ModalAnswerer answerer;
        answerer.setFilePath(road);
        QTest::mouseClick(route, Qt::LeftButton);
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().title, QString("Please specify the path file to open."));
    }
    // The chosen file's path is stored under OpenRoutePath.
    QCOMPARE(QSettings().value("OpenRoutePath").toString(), road);
    QVERIFY(!route->isChecked());
    QCOMPARE(view->wtNumberOfRouteFiles(), 1);
    const QPointF offset = m_window->models().first()->modelOffset();
    // The eye moves to the route's first point shifted by the model offset, so x is 0.2 minus the
    // offset's x.
    QCOMPARE(view->wtEyePoint().x, 0.2 - offset.x());
    // lane is opened directly, so the menu below lists two routes.
    view->wtOpenAutoDriveFile(lane);

    MenuAnswerer forward("Forward");
    QTest::mouseClick(route, Qt::LeftButton);
    // The entries are the open command, a separator, the two directions, another separator and the
    // routes, with road marked current by "*".
    QCOMPARE(forward.entries, QStringList({"Open Route File", "-", "Forward", "Backward", "-", "road*", "lane"}));
    // The menu opens left of the panel.
    QVERIFY(forward.position.x() < m_window->walkThroughPanel()->mapToGlobal(QPoint(0, 0)).x());
    // Choosing Forward starts the automatic route and checks the button; a second click stops it
    // and unchecks the button.
    QVERIFY(view->wtAutoRouteExecuting());
    QVERIFY(route->isChecked());
    QTest::mouseClick(route, Qt::LeftButton);
    QVERIFY(!view->wtAutoRouteExecuting());
    QVERIFY(!route->isChecked());

    MenuAnswerer choose("lane");
    QTest::mouseClick(route, Qt::LeftButton);
    // Choosing lane makes it route 1 and moves the eye to its first point, y 0.5 minus the
    // offset's y, leaving the button unchecked.
    QCOMPARE(view->wtGetCurrentRouteIndex(), 1);
    QCOMPARE(view->wtEyePoint().y, 0.5 - offset.y());
    QVERIFY(!route->isChecked());
}

void TestWalkThroughWindow::unreadableRouteFileIsReported()
{
    addModel("m.dxf", {"a"});
    walk();
    // A file holding only comments yields no point, and the failure is reported together with its
    // path.
    const QString empty = writeFixture(m_dir, "empty.wtp", "# comments only\n");
    {
        ModalAnswerer answerer;
        answerer.setFilePath(empty);
        QTest::mouseClick(button("routeButton"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), QStringList("Cannot read the route file.\n" + empty));
    }
    QCOMPARE(m_window->glWidget()->wtNumberOfRouteFiles(), 0);

    // A refused number names its line; the eye stays where it was.
    const QString nan = writeFixture(m_dir, "nan.wtp", "# road\n0.2,0.1,1\n0.6,nan,1\n");
    const Point3D eye = m_window->glWidget()->wtEyePoint();
    {
        ModalAnswerer answerer;
        answerer.setFilePath(nan);
        QTest::mouseClick(button("routeButton"), Qt::LeftButton);
        QCOMPARE(answerer.texts(), QStringList("Cannot read the route file.\n" + nan
                                               + "\nLine 3 holds a number that is not finite."));
    }
    QCOMPARE(m_window->glWidget()->wtNumberOfRouteFiles(), 0);
    QCOMPARE(m_window->glWidget()->wtEyePoint().x, eye.x);
    QCOMPARE(m_window->glWidget()->wtEyePoint().y, eye.y);
}

// The strip and the panel are dialogs placed beside the view: Escape must not
// hide them where nothing shows them again.
void TestWalkThroughWindow::escapeKeepsTheStripAndLeavesTheWalk()
{
    addModel("m.dxf", {"a"});
    HeightMagnificationWidget *strip = m_window->heightMagnificationWidget();
    // Escape on the strip's spin box, before any walk, must leave the strip shown and enabled.
    auto *spin = child<QDoubleSpinBox>(*strip, "doubleSpinBox");
    spin->setFocus();
    QTest::keyClick(spin, Qt::Key_Escape);
    QVERIFY(strip->isVisible());
    QVERIFY(spin->isEnabled());

    walk();
    QToolButton *pitch = button("angleUpButton");
    pitch->setFocus();
    // Escape on a panel button ends the walk as the quit button does, while the strip stays.
    QTest::keyClick(pitch, Qt::Key_Escape);
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(m_window->viewToolBar()->isVisible());
    QVERIFY(!m_window->walkThroughPanel()->isVisible());
    QVERIFY(strip->isVisible());
    QVERIFY(spin->isEnabled());
    walk();
    QVERIFY(m_window->walkThroughPanel()->isVisible());
}

// Clicks in the view steer while walking, and section input keeps a camera of
// its own: the "Cut" form waits hidden during a walk, and each mode gives back
// the camera it found.
void TestWalkThroughWindow::sectionFormWaitsHiddenWhileWalking()
{
    addModel("m.dxf", {"a"});
    GLWidget *view = m_window->glWidget();
    // The view is tilted first so that restoring the camera is a real check.
    view->rotate(30, 1, 0, 0);
    m_window->cutAction()->trigger();
    CrossSectionForm *form = m_window->crossSectionForm();
    QVERIFY(form && form->isVisible());
    const QByteArray before = camera(*view);

    walk();
    QVERIFY(!form->isVisible());
    QTest::mouseClick(button("wtQuitButton"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(camera(*view), before);

    // "Specify sect.", then a walk inside the input, then the input cancelled.
    auto *specify = child<QPushButton>(*form, "startCSButton");
    // Pressing the button once enters section-line mode, which has a camera of its own.
    specify->click();
    QCOMPARE(view->mouseMode(), GLWidget::SectionLineMode);
    const QByteArray plan = camera(*view);
    walk();
    QVERIFY(!form->isVisible());
    QTest::mouseClick(button("wtQuitButton"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(view->mouseMode(), GLWidget::SectionLineMode);
    QCOMPARE(camera(*view), plan);
    // Pressing it again cancels the input: normal mode, projection 1, and the rotation fields
    // equal to those recorded before.
    specify->click();
    QCOMPARE(view->mouseMode(), GLWidget::NormalMode);
    QCOMPARE(view->projectionMode(), 1);
    QCOMPARE(camera(*view).split(' ').mid(5), before.split(' ').mid(5));
}

void TestWalkThroughWindow::formRowsFollowFoldersAndLayers()
{
    // plain.dxf's layers are listed in the order added, c, a, b, as the form tree shows.
    AnalysisModel *plain = addModel("plain.dxf", {"c", "a", "b"});
    auto *model = new CountingModel("m.dxf");
    addLayers(model, {"a", "b", "c", "d"});
    LayerGroupRecord *outer = addFolder(model, "F", {"a", "b"});
    addFolder(model, "G", {"c"}, outer->id);
    // 99 matches no folder, so Lost has no row and its layer d sits at model level.
    addFolder(model, "Lost", {"d"}, 99);
    m_window->registerModel(model, nullptr, QIcon());
    Q_UNUSED(plain);

    m_window->showWTSurfaceForm();
    WTSurfaceDefineForm *form = m_window->wtSurfaceDefineForm();
    QVERIFY(form && form->isVisible());
    QCOMPARE(form->windowTitle(), QString("Wlakthrough ground surface setting"));
    QCOMPARE(treeShape(formTree()), QString("plain.dxf(c,a,b) m.dxf(F(G(c),a,b),d)"));
    // Seven layer items: three from plain.dxf and a, b, c and d from m.dxf.
    QCOMPARE(form->layerItems().size(), 7);
    // The last model registered is the form's current row.
    QCOMPARE(formTree()->currentItem()->text(0), QString("m.dxf"));

    // The settings button toggles the one form.
    QTest::mouseClick(button("configButton"), Qt::LeftButton);
    QVERIFY(!form->isVisible());
    QTest::mouseClick(button("configButton"), Qt::LeftButton);
    QVERIFY(form->isVisible());
    QCOMPARE(m_window->wtSurfaceDefineForm(), form);
    QCOMPARE(treeShape(formTree()), QString("plain.dxf(c,a,b) m.dxf(F(G(c),a,b),d)"));
}

void TestWalkThroughWindow::targetLayerFollowsTheChecks()
{
    auto *model = new CountingModel("m.dxf");
    addLayers(model, {"a", "b", "c"});
    addFolder(model, "F", {"a", "b"});
    m_window->registerModel(model, nullptr, QIcon());
    ElementLayer *a = model->findLayer("a");
    ElementLayer *b = model->findLayer("b");
    ElementLayer *c = model->findLayer("c");
    // A layer is a walk target from registration onward, before the form exists.
    QVERIFY(m_window->isWTTargetLayer(a));

    m_window->showWTSurfaceForm();
    QTreeWidget *tree = formTree();
    toggle(findRow(tree, "a"));
    // Unchecking a leaves F and the model row partly checked; a is no longer a target, while b and
    // c still are.
    QCOMPARE(treeShape(tree), QString("m.dxf~(F~(a0,b),c)"));
    const struct
    {
        ElementLayer *layer;
        bool target;
    } partly[] = {{a, false}, {b, true}, {c, true}};
    for (const auto &row : partly)
        QCOMPARE(m_window->isWTTargetLayer(row.layer), row.target);

    toggle(findRow(tree, "a"));
    // Unchecking the model row greys every row below it and leaves no layer a target; checking it
    // again restores the full tree.
    toggle(tree->topLevelItem(0));
    QCOMPARE(treeShape(tree), QString("m.dxf0(F-(a-,b-),c-)"));
    for (ElementLayer *layer : {a, b, c})
        QVERIFY(!m_window->isWTTargetLayer(layer));
    toggle(tree->topLevelItem(0));
    QCOMPARE(treeShape(tree), QString("m.dxf(F(a,b),c)"));

    // A layer made after the form has no row.
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    // A layer made after the form gets no row and is not a target.
    ElementLayer *late = model->createElementLayer(9, "late", grey);
    QVERIFY(!m_window->isWTTargetLayer(late));
}

void TestWalkThroughWindow::checkAllAndClearAll()
{
    auto *model = new CountingModel("m.dxf");
    addLayers(model, {"a", "b"});
    addFolder(model, "F", {"a", "b"});
    m_window->registerModel(model, nullptr, QIcon());
    m_window->showWTSurfaceForm();
    QTreeWidget *tree = formTree();
    // Unchecking F greys a and b without unchecking them, and the model row reads unchecked
    // because its only child does.
    toggle(findRow(tree, "F"));
    QCOMPARE(treeShape(tree), QString("m.dxf0(F0(a-,b-))"));

    QTest::mouseClick(child<QPushButton>(*m_window->wtSurfaceDefineForm(), "clearAllButton"), Qt::LeftButton);
    // Clear all unchecks the greyed layer rows too.
    QCOMPARE(treeShape(tree), QString("m.dxf0(F0(a-0,b-0))"));
    QVERIFY(!m_window->isWTTargetLayer(model->findLayer("a")));
    // Walking over no walk surface keeps the eye's height.
    walk();
    const double z = m_window->glWidget()->wtEyePoint().z;
    // With no target surface, a small move keeps the eye's height exactly.
    m_window->glWidget()->wtMove(0, 0.01, 0);
    QCOMPARE(m_window->glWidget()->wtEyePoint().z, z);

    QTest::mouseClick(child<QPushButton>(*m_window->wtSurfaceDefineForm(), "checkAllButton"), Qt::LeftButton);
    // Check all ticks F, the model row and the layers, so a and b lose their "0" while still
    // marked grey.
    QCOMPARE(treeShape(tree), QString("m.dxf(F(a-,b-))"));
    QVERIFY(m_window->isWTTargetLayer(model->findLayer("a")));
    QTest::mouseClick(child<QToolButton>(*m_window->wtSurfaceDefineForm(), "closeButton"), Qt::LeftButton);
    QVERIFY(!m_window->wtSurfaceDefineForm()->isVisible());
}

void TestWalkThroughWindow::laterModelsGetRowsAndClosedOnesLoseThem()
{
    AnalysisModel *first = addModel("first.dxf", {"a"});
    m_window->showWTSurfaceForm();
    // A second model far above the first: walking is on its surface.
    auto *second = new CountingModel("second.dxf");
    // Three nodes at height 100 around the origin, at (−50, −50), (50, −50) and (0, 50), so the
    // point (0, 0) lies inside their triangle.
    second->addNode(1, -50, -50, 100);
    second->addNode(2, 50, -50, 100);
    second->addNode(3, 0, 50, 100);
    const float grey[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    second->createElementLayer(1, "roof", grey);
    const int nodes[3] = {1, 2, 3};
    second->addElement(1, 203, 1, nodes);
    m_window->registerModel(second, nullptr, QIcon());
    QCOMPARE(treeShape(formTree()), QString("first.dxf(a) second.dxf(roof)"));
    ElementLayer *roof = second->findLayer("roof");
    QVERIFY(m_window->isWTTargetLayer(roof));
    bool found = false;
    // found reports whether a surface lies under the point; here one does, at the nodes' height of
    // 100.
    QCOMPARE(m_window->glWidget()->wtGroundHeight(0, 0, &found), 100.0);
    QVERIFY(found);

    // Closing a model removes its rows and its layer items from the form; closing the last one
    // empties both.
    m_window->closeData(second, false);
    QCOMPARE(treeShape(formTree()), QString("first.dxf(a)"));
    QCOMPARE(m_window->wtSurfaceDefineForm()->layerItems().size(), 1);
    QVERIFY(!m_window->wtSurfaceDefineForm()->layerItems().contains(roof));
    m_window->closeData(first, false);
    QCOMPARE(formTree()->topLevelItemCount(), 0);
    QVERIFY(m_window->wtSurfaceDefineForm()->layerItems().isEmpty());
}

KELVA_TEST(TestWalkThroughWindow)
#include "tst_walkthroughwindow.moc"
