#ifndef DATAVIEWFORM_H
#define DATAVIEWFORM_H

#include "boundingbox.h"

#include <QList>
#include <QWidget>

#include <memory>

class AnalysisModel;
class DataSet;
class DataTableModel;
class MainWindow;
class QListWidgetItem;
class QModelIndex;

namespace Ui {
class DataViewForm;
}

// The attribute table in the "Data View" dock: the records of one data set of
// the current model, their selection in the scene, and the data set's search
// conditions with their matches. All state lives in the data set.
class DataViewForm : public QWidget
{
    Q_OBJECT

public:
    explicit DataViewForm(MainWindow *parent);
    ~DataViewForm() override;

    AnalysisModel *currentModel() const;

public slots:
    void setCurrentModel(AnalysisModel *model);

signals:
    void jump(BoundingBox box);
    void jump(double x, double y, double z);

private slots:
    void on_datasetComboBox_currentIndexChanged(int index);
    void on_stepComboBox_currentIndexChanged(int index);
    void on_jumpButton_clicked();
    void on_highlightButton_clicked();
    void on_clearSelectionButton_clicked();
    void on_selectAllButton_clicked();
    void on_groupBox_clicked(bool checked);
    void on_andButton_clicked();
    void on_orButton_clicked();
    void on_addMonitoringButton_clicked();
    void on_editMonitoringButton_clicked();
    void on_deleteMonitoringButton_clicked();
    void on_listWidget_itemDoubleClicked(QListWidgetItem *item);
    // The data set's selection follows the table's.
    void tableSelectionChanged();
    void tableDoubleClicked(const QModelIndex &index);

private:
    DataSet *currentDataSet() const;
    int currentStep() const;
    void refreshTable();
    void showSearchResult(bool selectAll);
    void fillConditionList(DataSet *dataSet);
    void updateSearchResult();
    QList<int> selectedObjects() const;
    void selectAllRows();
    void openLinkCell(DataSet *dataSet, int object, int component);
    void openFile(const QString &path);

    // The window that asks for a project's password; null in a form of its own.
    MainWindow *m_owner;
    std::unique_ptr<Ui::DataViewForm> m_ui;
    DataTableModel *m_tableModel;
    AnalysisModel *m_currentModel = nullptr;
};

#endif // DATAVIEWFORM_H
