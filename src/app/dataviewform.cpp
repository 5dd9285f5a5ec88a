#include "dataviewform.h"

#include "mainwindow.h"

DataViewForm::DataViewForm(MainWindow *parent)
    : QWidget(parent)
{
}

AnalysisModel *DataViewForm::currentModel() const
{
    return m_currentModel;
}

// Interim: only remembers the model until the table is built.
void DataViewForm::setCurrentModel(AnalysisModel *model)
{
    m_currentModel = model;
}
