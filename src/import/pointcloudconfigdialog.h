#ifndef POINTCLOUDCONFIGDIALOG_H
#define POINTCLOUDCONFIGDIALOG_H

#include <QDialog>

#include <memory>

class AnalysisModel;
class ElementLayer;

namespace Ui {
class PointCloudConfigDialog;
}

// Point size and in-front drawing of a point-cloud model, kept in its settings.
// Cancel and Escape put back the values the dialog opened with, also after Apply.
class PointCloudConfigDialog : public QDialog
{
    Q_OBJECT

public:
    PointCloudConfigDialog(ElementLayer *layer, QWidget *parent);
    ~PointCloudConfigDialog() override;

public slots:
    void reject() override;

private slots:
    void on_applyButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void store(int alwaysTop, double pointSize);

    std::unique_ptr<Ui::PointCloudConfigDialog> m_ui;
    ElementLayer *m_layer;
    AnalysisModel *m_model;
    int m_openingAlwaysTop = 0;
    double m_openingPointSize = 1.5;
};

#endif // POINTCLOUDCONFIGDIALOG_H
