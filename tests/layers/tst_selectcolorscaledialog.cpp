/*
 * Drives the color scale selection dialog against the shared ColorScaleRegistry instance. Before
 * each test the registry is refilled with the built-in scales from a resource file and with user
 * scales kept in a file under a fresh temporary directory. The dialog opens message boxes and name
 * prompts with a blocking exec. Those are answered by callbacks scheduled before the click that
 * opens them, and a timer polls until a modal widget is active. After each change the tests
 * compare the list rows with the registry, and reload the temporary file into a separate registry
 * to see what was saved.
 */
#include "colorscaleregistry.h"
#include "colorscaletestutil.h"
#include "selectcolorscaledialog.h"
#include "swexception.h"
#include "testregistry.h"
#include "waituntil.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

const QString SystemFile = QStringLiteral(":/Resources/systemcolorscale.xml");

// Runs action on the next modal widget, once it is up.
void onNextModal(const std::function<void(QWidget *)> &action)
{
    // Polls every 10 ms because the modal exists only once the triggering click enters its event
    // loop; the timer must be set up before that click, which does not return until the modal
    // closes.
    auto *timer = new QTimer;
    QObject::connect(timer, &QTimer::timeout, [timer, action] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // Stopped before action runs so that a nested modal opened inside action, whose event loop
        // keeps dispatching timers, cannot fire this same callback a second time.
        timer->stop();
        timer->deleteLater();
        action(modal);
    });
    timer->start(10);
}

QAbstractButton *buttonWithText(QWidget *parent, const QString &text)
{
    const auto buttons = parent->findChildren<QAbstractButton *>();
    for (QAbstractButton *button : buttons) {
        // Mnemonic ampersands are stripped so a label such as &Yes matches Yes; the first match
        // among all descendants wins, and nullptr comes back when none matches.
        if (button->text().remove(QLatin1Char('&')) == text)
            return button;
    }
    return nullptr;
}

void answer(const QString &buttonText)
{
    onNextModal([buttonText](QWidget *box) {
        QAbstractButton *button = buttonWithText(box, buttonText);
        QVERIFY(button);
        button->click();
    });
}

QPushButton *button(SelectColorScaleDialog &dialog, const char *name)
{
    return dialog.findChild<QPushButton *>(QLatin1String(name));
}

QListWidget *list(SelectColorScaleDialog &dialog)
{
    return dialog.findChild<QListWidget *>(QStringLiteral("scaleList"));
}

// Row texts in list order, compared with registeredNames to check that the list mirrors the
// registry.
QStringList rows(SelectColorScaleDialog &dialog)
{
    QStringList texts;
    for (int i = 0; i < list(dialog)->count(); ++i)
        texts << list(dialog)->item(i)->text();
    return texts;
}

} // namespace

class TestSelectColorScaleDialog : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void opensOnFirstScale();
    void deleteFollowsCurrentRow();
    void deleteAnsweredNo();
    void deleteLastRow();
    void renameSavesAndShows();
    void failedSaveIsReported();
    void selectScale_data();
    void selectScale();

private:
    void registerScales(const QStringList &names);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

// The registry is a process-wide singleton, so it is cleared and reloaded for every test; the
// second load names a file not yet present in the new directory, so saves made by the dialog land
// there and each test starts with no user scales.
void TestSelectColorScaleDialog::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("colorscale.xml"));
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    registry->clear(true);
    registry->load(SystemFile, true);
    registry->load(m_path, false);
}

void TestSelectColorScaleDialog::cleanup()
{
    ColorScaleRegistry::instance()->clear(true);
    m_dir.reset();
}

void TestSelectColorScaleDialog::registerScales(const QStringList &names)
{
    // One scale object is added under each name; the list then shows these user scales ahead of
    // the seven built-in ones.
    auto scale = makeScale({{0, Blue}, {1, Red}});
    for (const QString &name : names)
        ColorScaleRegistry::instance()->add(name, scale.get());
}

void TestSelectColorScaleDialog::opensOnFirstScale()
{
    SelectColorScaleDialog dialog;
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Registered color scale"));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowContextHelpButtonHint));
    // Seven rows, all from the resource file, with the first row current when the dialog opens.
    QCOMPARE(list(dialog)->count(), 7);
    QCOMPARE(list(dialog)->item(0)->text(), QStringLiteral("標準（青→赤）"));
    QCOMPARE(dialog.selectedRow(), 0);
    const QPixmap *preview = dialog.findChild<QLabel *>(QStringLiteral("scalePreview"))->pixmap();
    QVERIFY(preview && preview->size() == QSize(100, 250));
    // The preview is 100 by 250 pixels, and a pixel near its bottom must be fully blue for this
    // first scale.
    QCOMPARE(preview->toImage().pixelColor(80, 235).blue(), 255);
    QVERIFY(button(dialog, "loadButton")->isEnabled());
    QVERIFY(button(dialog, "renameButton")->isEnabled());
    QVERIFY(button(dialog, "closeButton")->isEnabled());
    // Built-in scales cannot be deleted.
    QVERIFY(!button(dialog, "deleteButton")->isEnabled());
}

void TestSelectColorScaleDialog::deleteFollowsCurrentRow()
{
    registerScales({"a", "b"});
    SelectColorScaleDialog dialog;
    // Two user scales plus seven built-ins; the user scales take rows 0 and 1, ahead of the
    // built-in names.
    QCOMPARE(list(dialog)->count(), 9);
    QVERIFY(button(dialog, "deleteButton")->isEnabled());
    list(dialog)->setCurrentRow(1);
    // Scheduled before the click, because the click blocks in the confirmation box until it is
    // answered.
    answer(QStringLiteral("Yes"));
    button(dialog, "deleteButton")->click();

    QCOMPARE(ColorScaleRegistry::instance()->registeredNames().mid(0, 2),
             (QStringList{"a", QStringLiteral("標準（青→赤）")}));
    QCOMPARE(rows(dialog), ColorScaleRegistry::instance()->registeredNames());
    QCOMPARE(dialog.selectedRow(), list(dialog)->currentRow());
    QVERIFY(dialog.selectedRow() >= 0);
    // After deleting b only row 0 is a user scale, so the delete button is expected to be enabled
    // exactly when the selection stays on row 0.
    QCOMPARE(button(dialog, "deleteButton")->isEnabled(), dialog.selectedRow() < 1);

    // A separate registry reading the temporary file shows that the deletion was written to disk
    // and not only made in memory.
    ColorScaleRegistry reloaded;
    reloaded.load(m_path, false);
    QCOMPARE(reloaded.registeredNames(), QStringList{"a"});
}

void TestSelectColorScaleDialog::deleteAnsweredNo()
{
    registerScales({"a"});
    SelectColorScaleDialog dialog;
    answer(QStringLiteral("No"));
    button(dialog, "deleteButton")->click();
    // registeredCount counts only user scales, while the list still shows 8 rows: one user scale
    // and seven built-in ones.
    QCOMPARE(ColorScaleRegistry::instance()->registeredCount(), 1);
    QCOMPARE(list(dialog)->count(), 8);
}

void TestSelectColorScaleDialog::deleteLastRow()
{
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    // Reloading only the user file leaves no built-in scales, so deleting the single user scale
    // empties the list and every action that needs a selection is turned off.
    registry->clear(true);
    registry->load(m_path, false);
    registerScales({"only"});
    SelectColorScaleDialog dialog;
    answer(QStringLiteral("Yes"));
    button(dialog, "deleteButton")->click();
    QCOMPARE(list(dialog)->count(), 0);
    QCOMPARE(dialog.selectedRow(), -1);
    QVERIFY(!button(dialog, "loadButton")->isEnabled());
    QVERIFY(!button(dialog, "renameButton")->isEnabled());
    QVERIFY(!button(dialog, "deleteButton")->isEnabled());
}

void TestSelectColorScaleDialog::renameSavesAndShows()
{
    registerScales({"a"});
    SelectColorScaleDialog dialog;
    // The rename prompt must show the current name as its starting text; OK with a new name both
    // updates row 0 and saves it.
    onNextModal([](QWidget *nameDialog) {
        QCOMPARE(nameDialog->windowTitle(), QStringLiteral("Type the name"));
        auto *edit = nameDialog->findChild<QLineEdit *>();
        QCOMPARE(edit->text(), QStringLiteral("a"));
        edit->setText(QStringLiteral("renamed"));
        buttonWithText(nameDialog, QStringLiteral("OK"))->click();
    });
    button(dialog, "renameButton")->click();
    QCOMPARE(list(dialog)->item(0)->text(), QStringLiteral("renamed"));
    ColorScaleRegistry reloaded;
    reloaded.load(m_path, false);
    QCOMPARE(reloaded.registeredNames(), QStringList{"renamed"});

    // Cancelled: nothing changes.
    onNextModal([](QWidget *nameDialog) {
        nameDialog->findChild<QLineEdit *>()->setText(QStringLiteral("other"));
        buttonWithText(nameDialog, QStringLiteral("Cancel"))->click();
    });
    button(dialog, "renameButton")->click();
    QCOMPARE(ColorScaleRegistry::instance()->nameAt(0), QStringLiteral("renamed"));

    // Every scale's name is refused, the built-in ones too.
    QString warning;
    // Three modals come in a chain: the name prompt, the warning box raised by its OK, and the
    // prompt shown again after the warning, which is cancelled. Each handler is scheduled from the
    // one before, since each modal opens only after the previous one is answered.
    onNextModal([&warning](QWidget *nameDialog) {
        onNextModal([&warning](QWidget *box) {
            warning = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            buttonWithText(box, QStringLiteral("OK"))->click();
            onNextModal([](QWidget *sameDialog) {
                buttonWithText(sameDialog, QStringLiteral("Cancel"))->click();
            });
        });
        nameDialog->findChild<QLineEdit *>()->setText(QStringLiteral("GradientShader"));
        buttonWithText(nameDialog, QStringLiteral("OK"))->click();
    });
    button(dialog, "renameButton")->click();
    QCOMPARE(warning, QStringLiteral("This Name can not be used."));
    QCOMPARE(ColorScaleRegistry::instance()->nameAt(0), QStringLiteral("renamed"));
}

// A save that fails inside a button's slot is shown, not thrown.
void TestSelectColorScaleDialog::failedSaveIsReported()
{
    // A plain file named blocker makes blocker/colorscale.xml impossible to create, so every save
    // to the user file fails; the add just below must already throw SwException.
    const QString blocker = m_dir->filePath(QStringLiteral("blocker"));
    QFile file(blocker);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    auto scale = makeScale({{0, Blue}});
    registry->load(blocker + QStringLiteral("/colorscale.xml"), false);
    QVERIFY_EXCEPTION_THROWN(registry->add(QStringLiteral("x"), scale.get()), SwException);

    SelectColorScaleDialog dialog;
    QString warning;
    // The confirmation is answered Yes, and the save failure must then show up as a second message
    // box rather than as an exception escaping the slot.
    onNextModal([&warning](QWidget *question) {
        buttonWithText(question, QStringLiteral("Yes"))->click();
        onNextModal([&warning](QWidget *box) {
            warning = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"))->text();
            buttonWithText(box, QStringLiteral("OK"))->click();
        });
    });
    button(dialog, "deleteButton")->click();
    // Events keep being processed until the warning handler has captured the box text.
    waitUntil([&] { return !warning.isEmpty(); });
    QCOMPARE(warning, QStringLiteral("Failed to save color scale definition file."));
    // The scale is expected to be gone from memory even though writing failed, with the list still
    // agreeing with the registry.
    QCOMPARE(registry->registeredCount(), 0);
    QCOMPARE(rows(dialog), registry->registeredNames());
}

void TestSelectColorScaleDialog::selectScale_data()
{
    QTest::addColumn<QString>("pressed");
    QTest::addColumn<int>("expected"); // -1: no scale
    // The load button returns the scale at the row picked inside the dialog, here row 2; close and
    // Escape both return no scale.
    QTest::newRow("read") << QStringLiteral("loadButton") << 2;
    QTest::newRow("close") << QStringLiteral("closeButton") << -1;
    QTest::newRow("escape") << QString() << -1;
}

void TestSelectColorScaleDialog::selectScale()
{
    QFETCH(QString, pressed);
    QFETCH(int, expected);
    // selectScale runs the dialog modally, so the row is picked and the button pressed from inside
    // the modal; an empty name means pressing Escape instead.
    onNextModal([pressed](QWidget *dialog) {
        dialog->findChild<QListWidget *>(QStringLiteral("scaleList"))->setCurrentRow(2);
        if (pressed.isEmpty())
            QTest::keyClick(dialog, Qt::Key_Escape);
        else
            dialog->findChild<QPushButton *>(pressed)->click();
    });
    ColorScaleRegistry *registry = ColorScaleRegistry::instance();
    ColorScale *chosen = registry->selectScale(nullptr);
    QCOMPARE(chosen, expected < 0 ? nullptr : registry->at(expected));
}

KELVA_TEST(TestSelectColorScaleDialog)
#include "tst_selectcolorscaledialog.moc"
