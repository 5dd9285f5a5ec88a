#ifndef CONTOURLINEDIALOG_H
#define CONTOURLINEDIALOG_H

#include <QDialog>

#include <memory>

class AnalysisModel;
class QGroupBox;
class QLineEdit;

namespace Ui {
class ContourLineDialog;
}

// Adds index and intermediate contour lines to a model in one step, each as
// its own layer with its own name and interval.
class ContourLineDialog : public QDialog
{
    Q_OBJECT

public:
    ContourLineDialog(AnalysisModel *model, QWidget *parent);
    ~ContourLineDialog() override;

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    struct Row
    {
        QGroupBox *group;
        QLineEdit *nameEdit;
        QLineEdit *spanEdit;
        int width;
        int span = 0; // hundredths, read from spanEdit
    };

    // The checked rows, intermediate first, with their spans read; false when
    // one lacks a name or a usable interval.
    bool readRows(QList<Row> *rows) const;
    void addLayer(const Row &row);

    std::unique_ptr<Ui::ContourLineDialog> m_ui;
    AnalysisModel *m_model;
};

#endif // CONTOURLINEDIALOG_H
