/*
 * Qt Test cases for the message-box helpers and the name-input dialog. Each case creates a
 * ModalAnswerer before the call that shows a modal box, and the answerer records that box and
 * answers it. The case then checks the recorded text, title, icon and buttons. The InputNameDialog
 * cases reach the dialog's line edit and buttons through findChild. They check whether OK is
 * refused with a warning or accepted.
 */
#include "inputnamedialog.h"
#include "messageboxes.h"
#include "modalanswerer.h"
#include "testregistry.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestMessageBoxes : public QObject
{
    Q_OBJECT

private slots:
    void askYesNo_data();
    void askYesNo();
    void boxesTitleAndIcon();
    void inputNameRefusals_data();
    void inputNameRefusals();
    void inputNameCancel();
};

void TestMessageBoxes::askYesNo_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << "Yes" << 0;
    QTest::newRow("no") << "No" << 1;
    // An empty button name leaves the box to be closed by Escape, and askYesNo must then report No
    // (1), not Yes (0).
    QTest::newRow("escape takes no") << "" << 1;
}

void TestMessageBoxes::askYesNo()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    // The answerer must exist before askYesNo runs, because the box is modal and the call returns
    // only once it is answered.
    ModalAnswerer answerer(button);
    QCOMPARE(::askYesNo(nullptr, "Go?", "Title"), result);
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().buttons, (QStringList{"Yes", "No"}));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Question);
}

void TestMessageBoxes::boxesTitleAndIcon()
{
    QWidget parent;
    parent.setWindowTitle("Parent title");
    ModalAnswerer answerer;
    showWarning(&parent, "w1");
    showWarning(&parent, "w2", "Own");
    showInformation(nullptr, "i1", "Info");

    QCOMPARE(answerer.boxes().size(), 3);
    // With only a parent given, the title falls back to applicationTitle, not the parent's "Parent
    // title". The warning helper shows a Critical icon.
    QCOMPARE(answerer.boxes().at(0).title, applicationTitle);
    QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Critical);
    QCOMPARE(answerer.boxes().at(1).title, QString("Own"));
    QCOMPARE(answerer.boxes().at(2).icon, QMessageBox::Information);
    QCOMPARE(answerer.boxes().at(2).text, QString("i1"));
}

void TestMessageBoxes::inputNameRefusals_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("warning");
    QTest::newRow("empty") << "" << "Please type the Name.";
    // The unusable-name check is exact: a different case, a trailing blank or three blanks do not
    // match "Rainbow", and blanks do not count as empty.
    QTest::newRow("name in use") << "Rainbow" << "This Name can not be used.";
    QTest::newRow("other case accepted") << "rainbow" << "";
    QTest::newRow("trailing blank accepted") << "Rainbow " << "";
    QTest::newRow("blanks accepted") << "   " << "";
}

void TestMessageBoxes::inputNameRefusals()
{
    QFETCH(QString, typed);
    QFETCH(QString, warning);

    InputNameDialog dialog("Name Input", nullptr);
    dialog.setUnusableNames({"Rainbow", "Gray"});
    dialog.show();
    dialog.findChild<QLineEdit *>()->setText(typed);

    ModalAnswerer answerer;
    dialog.findChild<QPushButton *>("okButton")->click();
    // An empty warning marks a row that must be accepted: no box is shown and name() returns the
    // typed text unchanged. Otherwise exactly one warning is shown and the dialog stays open.
    if (warning.isEmpty()) {
        QVERIFY(answerer.boxes().isEmpty());
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), typed);
    } else {
        QCOMPARE(answerer.boxes().size(), 1);
        QCOMPARE(answerer.boxes().first().text, warning);
        QCOMPARE(answerer.boxes().first().title, applicationTitle);
        QVERIFY(dialog.isVisible());
    }
}

void TestMessageBoxes::inputNameCancel()
{
    InputNameDialog dialog("Type the name", nullptr);
    dialog.setItemName("Scale");
    dialog.setName("Old");
    // setName selects the whole preset text, so typing replaces "Old".
    QCOMPARE(dialog.findChild<QLineEdit *>()->selectedText(), QString("Old"));
    // The zero-delay timer makes the click land inside the event loop that exec runs, rather than
    // before exec starts.
    QTimer::singleShot(0, &dialog, [&dialog] {
        dialog.findChild<QPushButton *>("cancelButton")->click();
    });
    QCOMPARE(dialog.exec(), int(QDialog::Rejected));
    // Cancelling clears the name, so the preset "Old" is not handed back.
    QVERIFY(dialog.name().isEmpty());
}

KELVA_TEST(TestMessageBoxes)
#include "tst_messageboxes.moc"
