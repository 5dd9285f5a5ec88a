/*
 * GUI tests that show a ShownWindow holding one level square model, start walk-through through the
 * window's action and send Escape the way a keyboard would. Escape must end the walk and hide the
 * panel whether nothing, a panel button or the view was clicked last. When a dialog from the panel
 * is active, Escape must close the dialog instead and leave the walk running.
 */
#include "analysismodel.h"
#include "glwidget.h"
#include "shownwindow.h"
#include "testregistry.h"
#include "waituntil.h"
#include "walkthroughpanel.h"
#include "wtsurfacedefineform.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// A level square of one layer, 20 units wide.
AnalysisModel *squareModel()
{
    auto *model = new AnalysisModel(QStringLiteral("square.stl"), 0, QString());
    const float rgba[4] = {0.5f, 0.5f, 0.5f, 1.0f};
    model->createElementLayer(1, QStringLiteral("Ground"), rgba);
    const double corners[4][2] = {{-10, -10}, {10, -10}, {10, 10}, {-10, 10}};
    for (int i = 0; i < 4; ++i)
        model->addNode(i + 1, corners[i][0], corners[i][1], 0.0);
    const int quad[4] = {1, 2, 3, 4};
    model->addElement(1, 204, 1, quad);
    model->finalizeModel();
    return model;
}

// Escape as the keyboard sends it: to the focused widget, else to the active window.
void pressEscape()
{
    // Key events go to the widget with focus, or to the active window when no widget has focus.
    QWidget *target = QApplication::focusWidget();
    if (!target)
        target = QApplication::activeWindow();
    // A failed QVERIFY here returns only from this helper; the calling test goes on and fails at
    // its next check.
    QVERIFY(target);
    QTest::keyClick(target, Qt::Key_Escape);
}

} // namespace

class TestWalkThroughPanel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void escapeLeavesWhateverWasClicked_data();
    void escapeLeavesWhateverWasClicked();
    void escapeClosesADialogFirst();

private:
    void walk();
    QToolButton *button(const QString &name) const;

    std::unique_ptr<ShownWindow> m_window;
};

void TestWalkThroughPanel::init()
{
    m_window = std::make_unique<ShownWindow>();
    m_window->registerModel(squareModel(), nullptr, QIcon());
    m_window->activateWindow();
    // Key events reach the window only once it is active.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void TestWalkThroughPanel::cleanup()
{
    m_window.reset();
}

void TestWalkThroughPanel::walk()
{
    m_window->walkThroughAction()->trigger();
    QVERIFY(m_window->isWalkThroughExecuting());
    // The panel must be exposed before its buttons can take clicks.
    waitForExposed(m_window->walkThroughPanel());
}

QToolButton *TestWalkThroughPanel::button(const QString &name) const
{
    // The button is looked up by object name; a name that is not found gives null.
    return m_window->walkThroughPanel()->findChild<QToolButton *>(name);
}

void TestWalkThroughPanel::escapeLeavesWhateverWasClicked_data()
{
    QTest::addColumn<QString>("clicked");
    // The empty row clicks nothing, and the view row clicks the centre of the GL view instead of a
    // button.
    QTest::newRow("nothing") << QString();
    QTest::newRow("speed +") << QStringLiteral("accelUpButton");
    QTest::newRow("pitch -") << QStringLiteral("angleDownButton");
    QTest::newRow("keep height") << QStringLiteral("keepZButton");
    QTest::newRow("eye up") << QStringLiteral("wtUpButton");
    QTest::newRow("the view") << QStringLiteral("view");
}

void TestWalkThroughPanel::escapeLeavesWhateverWasClicked()
{
    QFETCH(QString, clicked);
    walk();
    GLWidget *view = m_window->glWidget();
    if (clicked == QLatin1String("view")) {
        QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->rect().center());
    } else if (!clicked.isEmpty()) {
        QToolButton *pressed = button(clicked);
        QVERIFY(pressed);
        QTest::mouseClick(pressed, Qt::LeftButton);
    }
    // The click must not have ended the walk already, or the Escape check below would prove
    // nothing.
    QVERIFY(m_window->isWalkThroughExecuting());

    pressEscape();
    QVERIFY(!m_window->isWalkThroughExecuting());
    QVERIFY(!m_window->walkThroughPanel()->isVisible());
}

// A dialog opened from the panel takes its own Escape; the walk goes on.
void TestWalkThroughPanel::escapeClosesADialogFirst()
{
    walk();
    QTest::mouseClick(button(QStringLiteral("configButton")), Qt::LeftButton);
    // The form opened by the config button is looked up among the window's children.
    auto *form = m_window->findChild<WTSurfaceDefineForm *>();
    QVERIFY(form && form->isVisible());
    // The form is made active so that Escape goes to it rather than to the main window.
    QApplication::setActiveWindow(form);
    QVERIFY(form->isActiveWindow());

    pressEscape();
    QVERIFY(!form->isVisible());
    QVERIFY(m_window->isWalkThroughExecuting());
}

KELVA_TEST(TestWalkThroughPanel)
#include "tst_walkthroughpanel.moc"
