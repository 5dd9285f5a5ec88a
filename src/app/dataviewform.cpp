/*
 * Shows one data set of the current analysis model as a table and keeps the data set's selection
 * and search conditions in step with it. setCurrentModel fills the data set combo, whose slot
 * fills the step combo from the data set's current step and shows either its search matches or all
 * its objects. Selection changes in the table go to the data set through tableSelectionChanged.
 * The condition list mirrors the data set's searchers row for row, and each edit reruns the
 * search. QSignalBlocker guards the steps where filling widgets would otherwise start these slots
 * again midway.
 */
#include "dataviewform.h"
#include "ui_dataviewform.h"

#include "analysismodel.h"
#include "datasearchconditiondialog.h"
#include "datasearcher.h"
#include "dataselection.h"
#include "dataset.h"
#include "datatablemodel.h"
#include "linkopener.h"
#include "mainwindow.h"
#include "messageboxes.h"
#include "selectfiledialog.h"
#include "swexception.h"

#include <QApplication>
#include <QBitArray>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

const int LinkType = 7;
// Fixed height of every table row in pixels.
const int RowHeight = 24;

// The wait cursor for the length of a search.
class WaitCursor
{
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    // Copying is deleted so the override cursor is restored exactly once per WaitCursor.
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace

DataViewForm::DataViewForm(MainWindow *parent)
    : QWidget(parent)
    , m_owner(parent)
    , m_ui(std::make_unique<Ui::DataViewForm>())
    , m_tableModel(new DataTableModel(this))
{
    m_ui->setupUi(this);
    QTableView *table = m_ui->dataTableWidget;
    table->setModel(m_tableModel);
    // Fixed resizing keeps every row at RowHeight.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(RowHeight);
    // The table's selection model is kept across model resets, so this one connection serves every
    // data set shown.
    connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &DataViewForm::tableSelectionChanged);
    connect(table, &QTableView::doubleClicked, this, &DataViewForm::tableDoubleClicked);
}

DataViewForm::~DataViewForm() = default;

AnalysisModel *DataViewForm::currentModel() const
{
    return m_currentModel;
}

DataSet *DataViewForm::currentDataSet() const
{
    if (!m_currentModel)
        return nullptr;
    return m_currentModel->dataSet(m_ui->datasetComboBox->currentIndex());
}

int DataViewForm::currentStep() const
{
    return m_ui->stepComboBox->currentIndex();
}

void DataViewForm::setCurrentModel(AnalysisModel *model)
{
    if (model == m_currentModel)
        return;
    // The old model's destroyed connection is dropped so that its later destruction cannot clear a
    // model chosen since.
    if (m_currentModel)
        disconnect(m_currentModel, &QObject::destroyed, this, nullptr);
    m_currentModel = model;
    // The table reads the model's data sets: it lets go of them with the model.
    if (model)
        connect(model, &QObject::destroyed, this, [this] { setCurrentModel(nullptr); });
    // Blocked so that filling the combo calls the data set slot only once, below; that call gets
    // index -1 when the model has no data sets, which empties the form.
    const QSignalBlocker blocker(m_ui->datasetComboBox);
    m_ui->datasetComboBox->clear();
    const int count = model ? model->dataSetCount() : 0;
    for (int i = 0; i < count; ++i)
        m_ui->datasetComboBox->addItem(model->dataSet(i)->name());
    if (count > 0)
        m_ui->datasetComboBox->setCurrentIndex(0);
    on_datasetComboBox_currentIndexChanged(count > 0 ? 0 : -1);
}

void DataViewForm::on_datasetComboBox_currentIndexChanged(int index)
{
    // Blocked so that filling the step combo does not call on_stepComboBox_currentIndexChanged,
    // which would change the data set's current step.
    const QSignalBlocker stepBlocker(m_ui->stepComboBox);
    m_ui->stepComboBox->clear();
    DataSet *dataSet = index >= 0 && m_currentModel ? m_currentModel->dataSet(index) : nullptr;
    if (!dataSet) {
        m_tableModel->clear();
        m_ui->listWidget->clear();
        const QSignalBlocker highlightBlocker(m_ui->highlightButton);
        m_ui->highlightButton->setChecked(false);
        return;
    }
    // Selections of every data set of the model are cleared, not only of the one now shown.
    for (int i = 0; i < m_currentModel->dataSetCount(); ++i)
        m_currentModel->dataSet(i)->clearSelection(true);

    // The combo shows the step the data set already has, so showing a model
    // changes nothing it draws.
    for (int i = 0; i < dataSet->stepCount(); ++i)
        m_ui->stepComboBox->addItem(dataSet->stepLabel(i));
    int step = -1;
    int component = 0;
    // The data set fills in step and component, and the combo takes that step.
    dataSet->currentIndex(step, component);
    m_ui->stepComboBox->setCurrentIndex(step);

    const QSignalBlocker highlightBlocker(m_ui->highlightButton);
    if (dataSet->searcherCount() > 0) {
        fillConditionList(dataSet);
        m_ui->highlightButton->setChecked(dataSet->highlight());
        // Shows the stored matches without running the search again and without selecting their
        // rows.
        showSearchResult(false);
    } else {
        m_ui->listWidget->clear();
        m_ui->highlightButton->setChecked(false);
        refreshTable();
    }
}

// The chosen step becomes the data set's current one, so that the rows shown
// are those the selection and the jump refer to.
void DataViewForm::on_stepComboBox_currentIndexChanged(int index)
{
    if (DataSet *dataSet = currentDataSet()) {
        int step = -1;
        int component = 0;
        dataSet->currentIndex(step, component);
        // Only the step changes; the current component is kept.
        dataSet->setCurrent(index, component);
    }
    refreshTable();
}

void DataViewForm::refreshTable()
{
    // Blocked so that the model reset does not pass a selection change on to the data set.
    const QSignalBlocker blocker(m_ui->dataTableWidget->selectionModel());
    DataSet *dataSet = currentDataSet();
    if (!dataSet || currentStep() < 0)
        m_tableModel->clear();
    else
        m_tableModel->setAllRows(dataSet);
}

void DataViewForm::showSearchResult(bool selectAll)
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    {
        const QSignalBlocker blocker(m_ui->dataTableWidget->selectionModel());
        const QList<DataSelection *> results = dataSet->selections();
        QVector<int> objects;
        objects.reserve(results.size());
        for (const DataSelection *result : results)
            objects.append(result->row);
        m_tableModel->setRows(dataSet, objects);
        if (selectAll)
            selectAllRows();
    }
    // Called once after the blocker ends, so the data set gets the table's final selection: all
    // match rows when selectAll is set, otherwise none after the reset.
    tableSelectionChanged();
}

void DataViewForm::selectAllRows()
{
    const int rows = m_tableModel->rowCount();
    const int columns = m_tableModel->columnCount();
    if (rows > 0 && columns > 0) {
        // One range from the top-left to the bottom-right cell covers every row and column.
        const QItemSelection all(m_tableModel->index(0, 0), m_tableModel->index(rows - 1, columns - 1));
        m_ui->dataTableWidget->selectionModel()->select(all, QItemSelectionModel::Select);
    }
    m_ui->dataTableWidget->viewport()->update();
}

// The object indexes of the selected rows, each once, in the order met.
QList<int> DataViewForm::selectedObjects() const
{
    QList<int> objects;
    QBitArray seen;
    const QItemSelection selection = m_ui->dataTableWidget->selectionModel()->selection();
    for (const QItemSelectionRange &range : selection) {
        // A row can appear in several ranges, e.g. when cells of it are selected in separate
        // columns, hence the seen bits.
        for (int row = range.top(); row <= range.bottom(); ++row) {
            const int object = m_tableModel->objectIndex(row);
            // Rows outside the model's list give -1 and are skipped.
            if (object < 0)
                continue;
            // Grows to at least double: size 0 and object 5 give 6 bits, then object 8 gives
            // max(9, 12) = 12 bits.
            if (object >= seen.size())
                seen.resize(qMax(object + 1, seen.size() * 2));
            if (seen.testBit(object))
                continue;
            seen.setBit(object);
            objects.append(object);
        }
    }
    return objects;
}

void DataViewForm::tableSelectionChanged()
{
    const int step = currentStep();
    DataSet *dataSet = currentDataSet();
    // Without a step or a data set the selection stays in the table only.
    if (step < 0 || !dataSet)
        return;
    dataSet->select(step, selectedObjects(), false, true);
}

void DataViewForm::on_clearSelectionButton_clicked()
{
    {
        // Blocked so that the data set gets one update, below, instead of one for each selection
        // signal.
        const QSignalBlocker blocker(m_ui->dataTableWidget->selectionModel());
        m_ui->dataTableWidget->selectionModel()->clearSelection();
        m_ui->dataTableWidget->viewport()->update();
    }
    tableSelectionChanged();
}

void DataViewForm::on_selectAllButton_clicked()
{
    {
        const QSignalBlocker blocker(m_ui->dataTableWidget->selectionModel());
        selectAllRows();
    }
    tableSelectionChanged();
}

void DataViewForm::on_jumpButton_clicked()
{
    const int step = currentStep();
    DataSet *dataSet = currentDataSet();
    if (step < 0 || !dataSet)
        return;
    const QList<int> objects = selectedObjects();
    // Nothing is emitted when no row is selected; the box spans the selected objects at the
    // current step.
    if (!objects.isEmpty())
        emit jump(dataSet->boundingBox(step, objects));
}

void DataViewForm::on_highlightButton_clicked()
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    dataSet->setHighlight(m_ui->highlightButton->isChecked());
    // Redraws the scene with the new highlight state.
    m_currentModel->updateGL();
}

void DataViewForm::on_groupBox_clicked(bool checked)
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    // Checking the box while matches are stored shows and selects them; checking with none stored,
    // or unchecking, clears the data set's selection and shows every object.
    if (checked && !dataSet->selections().isEmpty()) {
        showSearchResult(true);
        return;
    }
    dataSet->clearSelection(true);
    refreshTable();
}

void DataViewForm::on_andButton_clicked()
{
    updateSearchResult();
}

void DataViewForm::on_orButton_clicked()
{
    updateSearchResult();
}

void DataViewForm::updateSearchResult()
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet || dataSet->searcherCount() == 0)
        return;
    // The And button gives mode 0 and otherwise mode 1, which fillConditionList reads back.
    dataSet->setSearchMode(m_ui->andButton->isChecked() ? 0 : 1);
    // The wait cursor lasts to the end of the method, through the search and the table update.
    const WaitCursor cursor;
    dataSet->search();
    showSearchResult(true);
}

void DataViewForm::fillConditionList(DataSet *dataSet)
{
    m_ui->listWidget->clear();
    // Row i of the list shows searcher i, the index that edit and delete rely on.
    for (int i = 0; i < dataSet->searcherCount(); ++i)
        m_ui->listWidget->addItem(dataSet->searcher(i)->conditionText());
    const QSignalBlocker andBlocker(m_ui->andButton);
    const QSignalBlocker orBlocker(m_ui->orButton);
    // Only mode 1 checks Or; any other mode shows And.
    if (dataSet->searchMode() == 1)
        m_ui->orButton->setChecked(true);
    else
        m_ui->andButton->setChecked(true);
}

void DataViewForm::on_addMonitoringButton_clicked()
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    DataSearchConditionDialog dialog(dataSet, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    int field = -1;
    int operatorCode = 0;
    QString valueText;
    dialog.getCondition(field, operatorCode, valueText);
    // A null searcher means the data set did not take the condition; the list and results then
    // stay as they were.
    const DataSearcher *searcher = dataSet->addSearcher(field, operatorCode, valueText);
    if (!searcher)
        return;
    m_ui->listWidget->addItem(searcher->conditionText());
    updateSearchResult();
}

void DataViewForm::on_editMonitoringButton_clicked()
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    const int row = m_ui->listWidget->currentRow();
    DataSearcher *searcher = dataSet->searcher(row);
    if (row < 0 || !searcher) {
        QMessageBox::critical(this, tr("Modify Search Condition"),
                              tr("Please select search condition you want to modify."),
                              QMessageBox::Ok);
        return;
    }
    int field = -1;
    int operatorCode = 0;
    QString valueText;
    searcher->getCondition(field, operatorCode, valueText);
    DataSearchConditionDialog dialog(dataSet, this);
    dialog.setCondition(field, operatorCode, valueText);
    if (dialog.exec() != QDialog::Accepted)
        return;
    dialog.getCondition(field, operatorCode, valueText);
    // A condition moved to another field follows that field's type.
    searcher = dataSet->replaceSearcher(row, field, operatorCode, valueText);
    if (!searcher)
        return;
    // The list item at the same row takes the new searcher's text, keeping the list and the
    // searchers aligned.
    m_ui->listWidget->item(row)->setText(searcher->conditionText());
    updateSearchResult();
}

void DataViewForm::on_deleteMonitoringButton_clicked()
{
    DataSet *dataSet = currentDataSet();
    if (!dataSet)
        return;
    const int row = m_ui->listWidget->currentRow();
    if (row < 0 || row >= dataSet->searcherCount()) {
        QMessageBox::critical(this, tr("Delete Search Condition"),
                              tr("Please select search condition you want to delete."),
                              QMessageBox::Ok);
        return;
    }
    QMessageBox question(QMessageBox::Question, tr("Delete Search Condition"),
                         tr("Delete selected search condition?"), QMessageBox::NoButton, this);
    QPushButton *yes = question.addButton(tr("Yes"), QMessageBox::YesRole);
    question.addButton(tr("No"), QMessageBox::NoRole);
    question.setDefaultButton(yes);
    question.setEscapeButton(static_cast<QAbstractButton *>(nullptr));
    question.exec();
    // Any answer other than Yes leaves the condition in place.
    if (question.clickedButton() != yes)
        return;
    dataSet->removeSearcher(row);
    // The list item at the same row goes with its searcher, so later rows stay aligned.
    delete m_ui->listWidget->takeItem(row);
    // With the last condition gone the table shows all objects again; otherwise the remaining
    // conditions are searched anew.
    if (dataSet->searcherCount() == 0)
        refreshTable();
    else
        updateSearchResult();
}

void DataViewForm::on_listWidget_itemDoubleClicked(QListWidgetItem *)
{
    on_editMonitoringButton_clicked();
}

void DataViewForm::tableDoubleClicked(const QModelIndex &index)
{
    DataSet *dataSet = currentDataSet();
    const int component = index.column() - 1;
    // The key column, which gives component -1, and non-link components do nothing.
    if (!dataSet || component < 0 || dataSet->componentType(component) != LinkType)
        return;
    qDebug("File link column double clicked!");
    openLinkCell(dataSet, m_tableModel->objectIndex(index.row()), component);
}

// A project's model finds its linked files in the project first, as every link of it does.
void DataViewForm::openLinkCell(DataSet *dataSet, int object, int component)
{
    const QString link = dataSet->value(object, component).toString();
    QString extracted;
    try {
        // The project lookup comes first; an error from it is reported and ends the attempt.
        extracted = LinkOpener::projectCopy(m_owner, m_currentModel, link);
    } catch (const SwException &e) {
        showWarning(this, e.message(), applicationTitle);
        return;
    }
    // A non-empty result is the extracted copy, which is opened directly.
    if (!extracted.isEmpty()) {
        openFile(extracted);
        return;
    }
    // Otherwise the data set lists the files related to the link text.
    const QStringList files = dataSet->findRelatedFiles(link);
    if (files.isEmpty()) {
        showWarning(this, tr("Can not find a related file."), applicationTitle);
        return;
    }
    const QString folder = m_currentModel->linkFolder();
    // Several candidates are left to the user in SelectFileDialog rather than opened here.
    if (files.size() > 1) {
        SelectFileDialog dialog(folder, files, this);
        dialog.exec();
        return;
    }
    // The single candidate is resolved against the model's link folder; an empty result from
    // resolve makes open report Failed.
    openFile(LinkOpener::resolve(folder, files.first()));
}

void DataViewForm::openFile(const QString &path)
{
    // Only Failed warns; a run refused by the user stays silent.
    if (LinkOpener::open(this, path) == LinkOpener::Failed)
        showWarning(this, tr("Can not open the file."));
}
