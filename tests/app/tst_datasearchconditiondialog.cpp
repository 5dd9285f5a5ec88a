/*
 * Drives the search-condition dialog through its named child widgets against a small record set
 * that has one component of each field type. Choosing a field must swap the offered operator
 * codes, the one visible value editor and the dialog height. OK must refuse a missing value with
 * an error box. An accepted condition must come back as field, operator code and value text in the
 * field's own format. A preset, or a switch to another field, keeps only the operator and value
 * that fit the new field. Each test builds a fresh data set and dialog and sets combo indexes
 * directly rather than typing.
 */
#include "datasearchconditiondialog.h"
#include "modalanswerer.h"
#include "recorddataset.h"
#include "testregistry.h"
#include "widgetlookup.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

namespace {

// Components: 0 list, 1 int, 2 text, 3 date, 4 time, 5 date-time, 6 link, 7 unknown, 8 real.
std::unique_ptr<RecordDataSet> typedData()
{
    // The type list and the format list pair with the components index by index. Only the date,
    // time and date-time components carry a format, and the dialog reads and writes their values
    // in it, so the expected texts below use these separators.
    auto data = std::make_unique<RecordDataSet>(
        nullptr, QList<int>{3, 0, 2, 4, 5, 6, 7, 12, 1},
        QStringList{"", "", "", "yyyy.MM.dd", "hh-mm-ss", "yyyy/MM/dd hh:mm", "", "", ""});
    // Each row is an object key followed by one value per component. The list component holds sand
    // and Clay, which become the two checklist entries.
    data->addStep({{"A", "sand", "1", "x", "2021.01.02", "10-00-00", "2021/01/02 10:00", "a.jpg", "", "0.5"},
                   {"B", "Clay", "2", "y", "2021.01.03", "11-00-00", "2021/01/03 11:00", "b.jpg", "", "1"}});
    return data;
}

// Collects the operator codes held as item data, in combo order, so a test can compare the whole
// offered set at once.
QList<int> operatorCodes(QComboBox *combo)
{
    QList<int> codes;
    for (int i = 0; i < combo->count(); ++i)
        codes << combo->itemData(i).toInt();
    return codes;
}

// Texts of checked entries in widget order; the order matters where a test compares against a
// joined list text.
QStringList checkedItems(QListWidget *list)
{
    QStringList checked;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            checked << list->item(i)->text();
    }
    return checked;
}

} // namespace

class TestDataSearchConditionDialog : public QObject
{
    Q_OBJECT

private slots:
    void editorFollowsFieldType_data();
    void editorFollowsFieldType();
    void listFieldOpensTallAndShrinks();
    void okRefusesMissingValue_data();
    void okRefusesMissingValue();
    void okGivesValueText_data();
    void okGivesValueText();
    void presetShowsCondition();
    void anotherFieldTakesItsRules_data();
    void anotherFieldTakesItsRules();
};

void TestDataSearchConditionDialog::editorFollowsFieldType_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("editor");
    QTest::addColumn<QList<int>>("codes");
    // Fields whose values have an order offer codes 1 to 6 (>, >=, <=, <, ==, !=, as the condition
    // texts in the searcher tests name them). The list field offers only == and != (5, 6), and
    // text and link offer the equality and inclusion codes 5 to 8.
    const QList<int> order{1, 2, 3, 4, 5, 6};
    QTest::newRow("list") << 0 << "listWidget" << QList<int>{5, 6};
    QTest::newRow("int") << 1 << "valueEdit" << order;
    QTest::newRow("text") << 2 << "valueEdit" << QList<int>{5, 6, 7, 8};
    QTest::newRow("date") << 3 << "dateEdit" << order;
    QTest::newRow("time") << 4 << "timeEdit" << order;
    QTest::newRow("date-time") << 5 << "dateTimeEdit" << order;
    QTest::newRow("link") << 6 << "valueEdit" << QList<int>{5, 6, 7, 8};
    // A component of unknown type offers no operator and shows no editor, so the empty editor name
    // matches none of the five names in the visibility loop.
    QTest::newRow("unknown type") << 7 << "" << QList<int>{};
}

void TestDataSearchConditionDialog::editorFollowsFieldType()
{
    QFETCH(int, field);
    QFETCH(QString, editor);
    QFETCH(QList<int>, codes);
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    dialog.show();
    child<QComboBox>(dialog, "fieldComboBox")->setCurrentIndex(field);
    QCOMPARE(operatorCodes(child<QComboBox>(dialog, "conditionComboBox")), codes);
    // Exactly the expected editor is visible and every other one must be hidden, so an editor left
    // showing from the default list field fails here.
    for (const char *name : {"valueEdit", "listWidget", "dateEdit", "timeEdit", "dateTimeEdit"})
        QCOMPARE(child<QWidget>(dialog, name)->isVisible(), editor == QLatin1String(name));
    QCOMPARE(child<QPushButton>(dialog, "checkAllButton")->isVisible(), field == 0);
    // The list field needs the tall layout (310) for its checklist and buttons; every other type
    // uses the short one (140).
    QCOMPARE(dialog.height(), field == 0 ? 310 : 140);
}

// Field 0 is current when the dialog opens, so the checklist shows without any choice. Its entries
// start unchecked, and check-all and clear-all flip all of them. Moving to the int field must hide
// the list and both buttons and shrink the dialog back.
void TestDataSearchConditionDialog::listFieldOpensTallAndShrinks()
{
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    dialog.show();
    auto *list = child<QListWidget>(dialog, "listWidget");
    QVERIFY(list->isVisible());
    QCOMPARE(dialog.height(), 310);
    QCOMPARE(list->count(), 2);
    QVERIFY(checkedItems(list).isEmpty());
    QTest::mouseClick(child<QPushButton>(dialog, "checkAllButton"), Qt::LeftButton);
    QCOMPARE(checkedItems(list).size(), 2);
    QTest::mouseClick(child<QPushButton>(dialog, "clearAllButton"), Qt::LeftButton);
    QVERIFY(checkedItems(list).isEmpty());

    child<QComboBox>(dialog, "fieldComboBox")->setCurrentIndex(1);
    QVERIFY(!list->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "checkAllButton")->isVisible());
    QVERIFY(!child<QPushButton>(dialog, "clearAllButton")->isVisible());
    QVERIFY(child<QLineEdit>(dialog, "valueEdit")->isVisible());
    QCOMPARE(dialog.height(), 140);
}

void TestDataSearchConditionDialog::okRefusesMissingValue_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<int>("operatorRow");
    QTest::addColumn<bool>("accepted");
    // operatorRow is a combo row, not a code. For the int field row 0 is code 1 and row 4 is code
    // 5; for the text field row 1 is code 6 and row 2 is code 7. An empty value passes only with
    // == or != on a typed field, and the list field refuses when nothing is checked.
    QTest::newRow("list, nothing checked") << 0 << 0 << false;
    QTest::newRow("int >, empty") << 1 << 0 << false;
    QTest::newRow("int ==, empty") << 1 << 4 << true;
    QTest::newRow("text incl., empty") << 2 << 2 << false;
    QTest::newRow("text !=, empty") << 2 << 1 << true;
}

void TestDataSearchConditionDialog::okRefusesMissingValue()
{
    QFETCH(int, field);
    QFETCH(int, operatorRow);
    QFETCH(bool, accepted);
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    dialog.show();
    child<QComboBox>(dialog, "fieldComboBox")->setCurrentIndex(field);
    child<QComboBox>(dialog, "conditionComboBox")->setCurrentIndex(operatorRow);
    // Answers the error box with OK so the click returns; the boxes it saw are checked below.
    ModalAnswerer answerer(QStringLiteral("OK"));
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result() == QDialog::Accepted, accepted);
    // A refused OK keeps the dialog open; an accepted one closes it.
    QCOMPARE(dialog.isVisible(), !accepted);
    if (accepted) {
        QVERIFY(answerer.boxes().isEmpty());
        return;
    }
    QCOMPARE(answerer.boxes().size(), 1);
    QCOMPARE(answerer.boxes().first().title, QStringLiteral("Edit search condition"));
    QCOMPARE(answerer.boxes().first().text, QStringLiteral("Please input the search value."));
    QCOMPARE(answerer.boxes().first().icon, QMessageBox::Critical);
}

void TestDataSearchConditionDialog::okGivesValueText_data()
{
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("valueText");
    // Check-all ticks both entries. The expected text lists Clay before sand, which is the
    // widget's order and not the order the records hold them, each item quoted and comma-joined
    // inside parentheses.
    QTest::newRow("list, checked in list order") << 0 << "(\"Clay\",\"sand\")";
    QTest::newRow("int as typed") << 1 << "12";
    QTest::newRow("date in the field's format") << 3 << "2020.02.29";
    QTest::newRow("time in the field's format") << 4 << "07-08-09";
    QTest::newRow("date-time in the field's format") << 5 << "2020/02/29 07:08";
}

// Every editor gets a value and the list gets check-all before OK, whatever the field. The test
// then shows that only the editor of the current field feeds the value text, and that dates and
// times leave in the field's own format.
void TestDataSearchConditionDialog::okGivesValueText()
{
    QFETCH(int, field);
    QFETCH(QString, valueText);
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    dialog.show();
    child<QComboBox>(dialog, "fieldComboBox")->setCurrentIndex(field);
    child<QComboBox>(dialog, "conditionComboBox")->setCurrentIndex(1);
    QTest::mouseClick(child<QPushButton>(dialog, "checkAllButton"), Qt::LeftButton);
    child<QLineEdit>(dialog, "valueEdit")->setText(QStringLiteral("12"));
    child<QDateEdit>(dialog, "dateEdit")->setDate(QDate(2020, 2, 29));
    child<QTimeEdit>(dialog, "timeEdit")->setTime(QTime(7, 8, 9));
    child<QDateTimeEdit>(dialog, "dateTimeEdit")->setDateTime(QDateTime(QDate(2020, 2, 29), QTime(7, 8)));
    QTest::mouseClick(child<QPushButton>(dialog, "okButton"), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    int gotField = -1;
    int gotOperator = -1;
    QString gotValue;
    dialog.getCondition(gotField, gotOperator, gotValue);
    QCOMPARE(gotField, field);
    // Row 1 of the combo holds a different code per field type, so the expected code is read back
    // from the combo rather than fixed.
    QCOMPARE(gotOperator, child<QComboBox>(dialog, "conditionComboBox")->itemData(1).toInt());
    QCOMPARE(gotValue, valueText);
}

// Runs without showing the dialog: setCondition must set the field combo, pick the operator by its
// code and fill the editor even while hidden.
void TestDataSearchConditionDialog::presetShowsCondition()
{
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    auto *field = child<QComboBox>(dialog, "fieldComboBox");
    auto *condition = child<QComboBox>(dialog, "conditionComboBox");

    // The list value is matched against the entries without regard to case, so SAND checks sand,
    // and gravel, which is no entry, is dropped.
    dialog.setCondition(0, 6, QStringLiteral("(\"SAND\",\"gravel\")"));
    QCOMPARE(field->currentIndex(), 0);
    QCOMPARE(condition->currentData().toInt(), 6);
    QCOMPARE(checkedItems(child<QListWidget>(dialog, "listWidget")), QStringList{"sand"});

    // The quoted time is read in the time component's hh-mm-ss format.
    dialog.setCondition(4, 3, QStringLiteral("\"23-59-58\""));
    QCOMPARE(child<QTimeEdit>(dialog, "timeEdit")->time(), QTime(23, 59, 58));
    QCOMPARE(condition->currentData().toInt(), 3);

    dialog.setCondition(5, 1, QStringLiteral("\"2019/12/31 22:15\""));
    QCOMPARE(child<QDateTimeEdit>(dialog, "dateTimeEdit")->dateTime(),
             QDateTime(QDate(2019, 12, 31), QTime(22, 15)));

    dialog.setCondition(3, 4, QStringLiteral("\"2018.07.06\""));
    QCOMPARE(child<QDateEdit>(dialog, "dateEdit")->date(), QDate(2018, 7, 6));

    // An operator the field does not offer leaves the first one current.
    dialog.setCondition(2, 1, QStringLiteral("\"\"quoted\"\""));
    QCOMPARE(field->currentIndex(), 2);
    QCOMPARE(condition->currentData().toInt(), 5);
    // Only the outer pair of quotes is stripped from the preset value.
    QCOMPARE(child<QLineEdit>(dialog, "valueEdit")->text(), QStringLiteral("\"quoted\""));
}

void TestDataSearchConditionDialog::anotherFieldTakesItsRules_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("operatorCode");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("keptOperator");
    QTest::addColumn<QString>("kept");
    // Each row sets a field, an operator code and a line-edit text, then switches field. The
    // operator stays when the new field offers its code; otherwise the first offered one becomes
    // current (1 for int, 5 for list). The text stays when it reads as a value of the new field:
    // abc and 1.5 are no ints, but 1e3 is a real.
    QTest::newRow("int to text") << 1 << 5 << "12" << 2 << 5 << "12";
    QTest::newRow("text to int") << 2 << 7 << "abc" << 1 << 1 << "";
    QTest::newRow("number text to int") << 2 << 6 << "12" << 1 << 6 << "12";
    QTest::newRow("real to int") << 8 << 2 << "1.5" << 1 << 2 << "";
    QTest::newRow("int to real") << 1 << 4 << "-3" << 8 << 4 << "-3";
    QTest::newRow("text to real") << 2 << 5 << "1e3" << 8 << 5 << "1e3";
    QTest::newRow("text to link") << 2 << 8 << "abc" << 6 << 8 << "abc";
    QTest::newRow("int to date") << 1 << 3 << "7" << 3 << 3 << "7";
    // The list field never offers code 1, so == takes over, and the now hidden line edit still
    // keeps 7.
    QTest::newRow("int to list") << 1 << 1 << "7" << 0 << 5 << "7";
}

// A field of another type brings its own operators and editor: the chosen
// operator stays when the field offers it, a typed value when it fits the field.
void TestDataSearchConditionDialog::anotherFieldTakesItsRules()
{
    QFETCH(int, from);
    QFETCH(int, operatorCode);
    QFETCH(QString, typed);
    QFETCH(int, to);
    QFETCH(int, keptOperator);
    QFETCH(QString, kept);
    const auto data = typedData();
    DataSearchConditionDialog dialog(data.get(), nullptr);
    dialog.show();
    auto *field = child<QComboBox>(dialog, "fieldComboBox");
    auto *condition = child<QComboBox>(dialog, "conditionComboBox");
    auto *value = child<QLineEdit>(dialog, "valueEdit");
    field->setCurrentIndex(from);
    // findData turns the code into a row, since rows differ per field type.
    condition->setCurrentIndex(condition->findData(operatorCode));
    value->setText(typed);

    field->setCurrentIndex(to);

    QCOMPARE(condition->currentData().toInt(), keptOperator);
    QCOMPARE(value->text(), kept);
}

KELVA_TEST(TestDataSearchConditionDialog)
#include "tst_datasearchconditiondialog.moc"
