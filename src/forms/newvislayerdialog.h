#ifndef NEWVISLAYERDIALOG_H
#define NEWVISLAYERDIALOG_H

#include <QDialog>

#include <memory>

class AnalysisModel;
class DataSet;

namespace Ui {
class NewVisLayerDialog;
}

// Adds a visualization layer to a model: a free name, one of the model's data
// sets and one of the layer kinds that data set can be shown with.
class NewVisLayerDialog : public QDialog
{
    Q_OBJECT

public:
    NewVisLayerDialog(AnalysisModel *model, QWidget *parent);
    ~NewVisLayerDialog() override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_dataSetCombo_currentIndexChanged(int index);

private:
    QString proposedName() const;

    std::unique_ptr<Ui::NewVisLayerDialog> m_ui;
    AnalysisModel *m_model;
    DataSet *m_dataSet = nullptr;
};

#endif // NEWVISLAYERDIALOG_H
