#ifndef DATASEARCHCONDITIONDIALOG_H
#define DATASEARCHCONDITIONDIALOG_H

#include <QDialog>

#include <memory>

class DataSet;

namespace Ui {
class DataSearchConditionDialog;
}

// States one search condition on a data set: field, operator and value, with
// a value editor that suits the field's type.
class DataSearchConditionDialog : public QDialog
{
    Q_OBJECT

public:
    DataSearchConditionDialog(DataSet *dataSet, QWidget *parent);
    ~DataSearchConditionDialog() override;

    // Presets an existing condition.
    void setCondition(int field, int operatorCode, const QString &valueText);
    // What OK accepted.
    void getCondition(int &field, int &operatorCode, QString &valueText) const;

private slots:
    void on_fieldComboBox_currentIndexChanged(int index);
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_checkAllButton_clicked();
    void on_clearAllButton_clicked();

private:
    int fieldType(int field) const;
    QString fieldFormat(int field) const;
    void addOperators(const QList<int> &codes);
    void fillList(int field);
    // Whether the text in the line edit reads as a value of the field's type.
    bool typedValueFits(int field) const;
    void setListChecked(Qt::CheckState state);
    // The value text of the editor shown; empty when there is none to take.
    QString editorValueText(int field) const;

    std::unique_ptr<Ui::DataSearchConditionDialog> m_ui;
    DataSet *m_dataSet;
    int m_field = -1;
    int m_operatorCode = 0;
    QString m_valueText;
};

#endif // DATASEARCHCONDITIONDIALOG_H
