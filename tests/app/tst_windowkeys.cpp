#include "filebytes.h"
#include "glwidget.h"
#include "heightmagnificationwidget.h"
#include "mainwindow.h"
#include "testregistry.h"
#include "waituntil.h"
#include "widgetlookup.h"

#include <QAction>
#include <QApplication>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

QAction *actionWithShortcut(const MainWindow &window, const QString &shortcut)
{
    for (QAction *action : window.actions()) {
        if (action->shortcut() == QKeySequence(shortcut))
            return action;
    }
    return nullptr;
}

// Types the keys where the keyboard focus is, as the platform delivers them.
void typeKeys(QWidget *window, const QString &keys)
{
    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
    const int combined = QKeySequence(keys)[0];
    QTest::keyClick(target, Qt::Key(combined & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
}

void clickIn(QWidget *widget)
{
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
}

// The window as the program starts it: shown, a file named on the command line
// opened before the window is first active, then activated.
class StartedWindow : public MainWindow
{
public:
    explicit StartedWindow(bool withFile)
    {
        closeSplash();
        if (withFile) {
            const QString path = m_dir.filePath(QStringLiteral("part.stl"));
            writeFileBytes(path, "solid part\n facet normal 0 0 1\n  outer loop\n"
                                 "   vertex 0 0 0\n   vertex 10 0 0\n   vertex 0 10 0\n"
                                 "  endloop\n endfacet\nendsolid part\n");
            openFile(path);
        }
        waitForExposed(this);
        activateWindow();
    }

private:
    QTemporaryDir m_dir;
};

} // namespace

class TestWindowKeys : public QObject
{
    Q_OBJECT

private slots:
    void shortcutsWorkWhereverTheUserStands_data();
    void shortcutsWorkWhereverTheUserStands();
    void exaggerationFieldKeepsItsKeysWhileEdited();
};

void TestWindowKeys::shortcutsWorkWhereverTheUserStands_data()
{
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("moment");
    const QStringList shortcuts{"Ctrl+Z", "Ctrl+U", "Ctrl+A", "Ctrl+D",
                                "Ctrl+R", "Ctrl+Shift+C", "Ctrl+Q"};
    for (const QString moment : {"at start", "with a file opened at start", "after a click in the view"}) {
        for (const QString &shortcut : shortcuts)
            QTest::newRow(qPrintable(shortcut + ", " + moment)) << shortcut << moment;
    }
}

// The window's key commands have no button: the keys are the user's only way to them.
void TestWindowKeys::shortcutsWorkWhereverTheUserStands()
{
    QFETCH(QString, shortcut);
    QFETCH(QString, moment);
    // "Quit" closes the window; the test run goes on.
    QApplication::setQuitOnLastWindowClosed(false);
    const auto restoreQuit = qScopeGuard([] { QApplication::setQuitOnLastWindowClosed(true); });

    StartedWindow window(moment != QLatin1String("at start"));
    QVERIFY(QTest::qWaitForWindowActive(&window));
    if (moment != QLatin1String("at start"))
        QCOMPARE(window.models().size(), 1);
    if (moment == QLatin1String("after a click in the view"))
        clickIn(window.glWidget());

    QAction *action = actionWithShortcut(window, shortcut);
    QVERIFY(action);
    QSignalSpy triggered(action, &QAction::triggered);
    typeKeys(&window, shortcut);
    QCOMPARE(triggered.count(), 1);
    if (shortcut == QLatin1String("Ctrl+Q"))
        QVERIFY(!window.isVisible());
}

// Ctrl+A selects the typed value while the user edits it; back in the view it
// fits the scene again.
void TestWindowKeys::exaggerationFieldKeepsItsKeysWhileEdited()
{
    StartedWindow window(true);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QAction *autoScale = actionWithShortcut(window, "Ctrl+A");
    QVERIFY(autoScale);
    QSignalSpy triggered(autoScale, &QAction::triggered);

    auto *field = child<QDoubleSpinBox>(*window.heightMagnificationWidget(), "doubleSpinBox");
    QVERIFY(field->isEnabled());
    clickIn(field);
    QCOMPARE(QApplication::focusWidget(), field);
    typeKeys(&window, "Ctrl+A");
    QCOMPARE(triggered.count(), 0);
    auto *edit = field->findChild<QLineEdit *>();
    QVERIFY(edit);
    QCOMPARE(edit->selectedText(), edit->text());

    clickIn(window.glWidget());
    typeKeys(&window, "Ctrl+A");
    QCOMPARE(triggered.count(), 1);
}

KELVA_TEST(TestWindowKeys)
#include "tst_windowkeys.moc"
