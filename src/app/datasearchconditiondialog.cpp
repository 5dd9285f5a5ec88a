/*
 * Implements a dialog that builds one search condition: a field, an operator code and a value
 * text. Changing the field rebuilds the operator list and shows the editor that suits the field's
 * type. OK turns the shown editor's content into value text, refuses an empty value where one is
 * needed, stores the result and accepts. setCondition presets the widgets from an existing
 * condition, and getCondition returns only what OK stored.
 */
#include "datasearchconditiondialog.h"
#include "ui_datasearchconditiondialog.h"

#include "datasearcher.h"
#include "dataset.h"
#include "datasummary.h"
#include "datetimereader.h"
#include "stringlistdatasummary.h"

#include <QMessageBox>

namespace {

// These values 0 to 7 are compared directly against the integer DataSet::componentType returns.
enum ComponentType { IntType, RealType, TextType, ListType, DateType, TimeType, DateTimeType, LinkType };

// The six ordering operators shared by number, date, time and date-time fields.
const QList<int> orderOperators{Greater, GreaterOrEqual, LessOrEqual, Less, Equal, NotEqual};

} // namespace

DataSearchConditionDialog::DataSearchConditionDialog(DataSet *dataSet, QWidget *parent)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::DataSearchConditionDialog>())
    , m_dataSet(dataSet)
{
    m_ui->setupUi(this);
    // Called with -1 before the combo is filled, so every editor starts hidden. Adding the first
    // field to the empty combo then makes it current and runs this slot again for field 0.
    on_fieldComboBox_currentIndexChanged(-1);
    for (int i = 0; m_dataSet && i < m_dataSet->componentCount(); ++i)
        m_ui->fieldComboBox->addItem(m_dataSet->componentName(i));
    m_ui->dateEdit->setDate(QDate::currentDate());
    m_ui->dateTimeEdit->setDate(QDate::currentDate());
}

DataSearchConditionDialog::~DataSearchConditionDialog() = default;

// Without a data set the type is -1, which matches no case below and falls to default.
int DataSearchConditionDialog::fieldType(int field) const
{
    return m_dataSet ? m_dataSet->componentType(field) : -1;
}

// The format the first step detected for the field, else the field's own.
QString DataSearchConditionDialog::fieldFormat(int field) const
{
    // The summary of step 0 is the first step's summary.
    const DataSummary *summary = m_dataSet ? m_dataSet->summary(0, field) : nullptr;
    if (summary && !summary->format().isEmpty())
        return summary->format();
    return m_dataSet ? m_dataSet->componentFormat(field) : QString();
}

// A field of another type brings its own operators and editor; the chosen
// operator and a typed value stay where they suit the new field.
void DataSearchConditionDialog::on_fieldComboBox_currentIndexChanged(int index)
{
    // The operator is read before clear(), which drops the items and their data.
    const int chosenOperator = m_ui->conditionComboBox->currentData().toInt();
    m_ui->conditionComboBox->clear();
    m_ui->listWidget->clear();
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->valueEdit),
                            static_cast<QWidget *>(m_ui->listWidget),
                            static_cast<QWidget *>(m_ui->dateEdit),
                            static_cast<QWidget *>(m_ui->timeEdit),
                            static_cast<QWidget *>(m_ui->dateTimeEdit),
                            static_cast<QWidget *>(m_ui->checkAllButton),
                            static_cast<QWidget *>(m_ui->clearAllButton)})
        widget->hide();
    // An index of -1 leaves every editor hidden and the operator list empty.
    if (index < 0)
        return;

    // The dialog height is 140, or 310 when the checklist and its buttons are shown.
    int height = 140;
    switch (fieldType(index)) {
    case IntType:
    case RealType:
        addOperators(orderOperators);
        m_ui->valueEdit->show();
        break;
    case TextType:
    case LinkType:
        addOperators({Equal, NotEqual, Includes, NotIncludes});
        m_ui->valueEdit->show();
        break;
    case ListType:
        addOperators({Equal, NotEqual});
        fillList(index);
        m_ui->listWidget->show();
        m_ui->checkAllButton->show();
        m_ui->clearAllButton->show();
        height = 310;
        break;
    case DateType:
        addOperators(orderOperators);
        m_ui->dateEdit->show();
        break;
    case TimeType:
        addOperators(orderOperators);
        m_ui->timeEdit->show();
        break;
    case DateTimeType:
        addOperators(orderOperators);
        m_ui->dateTimeEdit->show();
        break;
    default:
        break;
    }
    // A previous operator is kept if the new field offers it. Otherwise the first added operator
    // stays current; for example, going from an integer field with ">" to a text field leaves
    // "==".
    const int operatorRow = m_ui->conditionComboBox->findData(chosenOperator);
    if (operatorRow >= 0)
        m_ui->conditionComboBox->setCurrentIndex(operatorRow);
    // Typed text survives only if it parses as the new field's type. "1.5" is kept going to a real
    // field but cleared going to an integer field; text and other fields keep any text.
    if (!typedValueFits(index))
        m_ui->valueEdit->clear();
    resize(width(), height);
}

bool DataSearchConditionDialog::typedValueFits(int field) const
{
    bool fits = true;
    const QString typed = m_ui->valueEdit->text();
    // An empty text fails to parse, so an empty line edit is "cleared" again, with no effect.
    if (fieldType(field) == IntType)
        typed.toInt(&fits, 10);
    else if (fieldType(field) == RealType)
        typed.toDouble(&fits);
    return fits;
}

void DataSearchConditionDialog::addOperators(const QList<int> &codes)
{
    for (int code : codes) {
        QString label;
        switch (code) {
        case Greater:
            label = tr("> greater than");
            break;
        case GreaterOrEqual:
            label = tr(">= not less than");
            break;
        case LessOrEqual:
            label = tr("<= not greater than");
            break;
        case Less:
            label = tr("< less than");
            break;
        case Equal:
            label = tr("== equal to");
            break;
        case NotEqual:
            label = tr("!= not equal to");
            break;
        case Includes:
            label = tr("incl.");
            break;
        // Every code not named above is labelled as NotIncludes.
        default:
            label = tr("not incl.");
            break;
        }
        // The operator code is kept as item data and read back with currentData().
        m_ui->conditionComboBox->addItem(label, code);
    }
}

// The distinct texts the first step collected for the field, all unchecked.
void DataSearchConditionDialog::fillList(int field)
{
    // The list stays empty unless the first step's summary for this field is a string-list
    // summary.
    const auto *summary = dynamic_cast<const StringListDataSummary *>(
        m_dataSet ? m_dataSet->summary(0, field) : nullptr);
    if (!summary)
        return;
    for (const QString &text : summary->getStringList()) {
        auto *item = new QListWidgetItem(text, m_ui->listWidget);
        // Items become user-checkable and start unchecked.
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
    }
}

void DataSearchConditionDialog::on_okButton_clicked()
{
    const int field = m_ui->fieldComboBox->currentIndex();
    const int operatorCode = m_ui->conditionComboBox->currentData().toInt();
    const QString valueText = editorValueText(field);
    // Equal and NotEqual may take an empty value, but only on fields edited as typed text
    // (integer, real, text, link and unknown types), so a search for empty records is possible
    // there.
    const bool emptyAllowed = operatorCode == Equal || operatorCode == NotEqual;
    const int type = fieldType(field);
    const bool typedText = type != ListType && type != DateType && type != TimeType
                           && type != DateTimeType;
    // For example, a list field with nothing checked gives empty text and is refused under any
    // operator.
    if (valueText.isEmpty() && !(typedText && emptyAllowed)) {
        QMessageBox::critical(this, tr("Edit search condition"), tr("Please input the search value."),
                              QMessageBox::Ok);
        return;
    }
    // These fields change only on a successful OK; otherwise getCondition returns -1, 0 and empty
    // text.
    m_field = field;
    m_operatorCode = operatorCode;
    m_valueText = valueText;
    accept();
}

QString DataSearchConditionDialog::editorValueText(int field) const
{
    switch (fieldType(field)) {
    case ListType: {
        QStringList checked;
        for (int i = 0; i < m_ui->listWidget->count(); ++i) {
            if (m_ui->listWidget->item(i)->checkState() == Qt::Checked)
                checked.append(m_ui->listWidget->item(i)->text());
        }
        // Checked items are joined into the list form, for example ("a","b").
        return checked.isEmpty() ? QString() : joinListText(checked);
    }
    case DateType: {
        const QDate date = m_ui->dateEdit->date();
        // Formatting with the field's format lets setCondition read the value back through
        // DateTimeReader.
        return date.isValid() ? date.toString(fieldFormat(field)) : QString();
    }
    case TimeType: {
        const QTime time = m_ui->timeEdit->time();
        return time.isValid() ? time.toString(fieldFormat(field)) : QString();
    }
    case DateTimeType: {
        const QDateTime dateTime = m_ui->dateTimeEdit->dateTime();
        return dateTime.isValid() ? dateTime.toString(fieldFormat(field)) : QString();
    }
    default:
        return m_ui->valueEdit->text();
    }
}

void DataSearchConditionDialog::on_cancelButton_clicked()
{
    reject();
}

void DataSearchConditionDialog::on_checkAllButton_clicked()
{
    setListChecked(Qt::Checked);
}

void DataSearchConditionDialog::on_clearAllButton_clicked()
{
    setListChecked(Qt::Unchecked);
}

void DataSearchConditionDialog::setListChecked(Qt::CheckState state)
{
    for (int i = 0; i < m_ui->listWidget->count(); ++i)
        m_ui->listWidget->item(i)->setCheckState(state);
}

void DataSearchConditionDialog::setCondition(int field, int operatorCode, const QString &valueText)
{
    // Changing the index runs the field slot, which rebuilds the operators and checklist before
    // they are set below. Setting the index that is already current does not run it again, but the
    // widgets already suit that field.
    m_ui->fieldComboBox->setCurrentIndex(field);
    const int operatorRow = m_ui->conditionComboBox->findData(operatorCode);
    if (operatorRow >= 0)
        m_ui->conditionComboBox->setCurrentIndex(operatorRow);

    // Date, time and plain values are unquoted; the list case parses the raw text instead.
    const QString plain = unquoteText(valueText);
    switch (fieldType(field)) {
    case ListType: {
        const QStringList listed = splitListText(valueText);
        for (int i = 0; i < m_ui->listWidget->count(); ++i) {
            QListWidgetItem *item = m_ui->listWidget->item(i);
            // Items are checked by a case-insensitive match against the stored list.
            const bool found = listed.contains(item->text(), Qt::CaseInsensitive);
            item->setCheckState(found ? Qt::Checked : Qt::Unchecked);
        }
        break;
    }
    case DateType:
        m_ui->dateEdit->setDate(DateTimeReader(fieldFormat(field)).read(plain).date());
        break;
    case TimeType:
        m_ui->timeEdit->setTime(DateTimeReader(fieldFormat(field)).read(plain).time());
        break;
    case DateTimeType: {
        const QDateTime read = DateTimeReader(fieldFormat(field)).read(plain);
        // The value is rebuilt from its date and time parts alone, as a local date-time.
        m_ui->dateTimeEdit->setDateTime(QDateTime(read.date(), read.time()));
        break;
    }
    default:
        // Integer, real, text and link fields land here, with any surrounding quotes removed.
        m_ui->valueEdit->setText(plain);
        break;
    }
}

void DataSearchConditionDialog::getCondition(int &field, int &operatorCode, QString &valueText) const
{
    field = m_field;
    operatorCode = m_operatorCode;
    valueText = m_valueText;
}
