#ifndef SELECTPOINTCLOUDFORMATDIALOG_H
#define SELECTPOINTCLOUDFORMATDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class SelectPointCloudFormatDialog;
}

// Asks how a point-cloud file without settings is read: which column is x,
// and whether only every N-th point is kept.
class SelectPointCloudFormatDialog : public QDialog
{
    Q_OBJECT

public:
    SelectPointCloudFormatDialog(const QString &path, QWidget *parent);
    ~SelectPointCloudFormatDialog() override;

    bool switchXY() const { return m_switchXY; }
    int thinning() const { return m_thinning; }

private slots:
    void on_thinnedCheckBox_stateChanged(int state);
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::SelectPointCloudFormatDialog> m_ui;
    bool m_switchXY = false;
    int m_thinning = 1;
};

#endif // SELECTPOINTCLOUDFORMATDIALOG_H
