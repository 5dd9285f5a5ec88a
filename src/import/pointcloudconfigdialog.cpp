/*
 * Shows a point cloud layer's settings, always on top and point size, which are read from and
 * written to the model's ModelInfoFile. The values found on opening are kept. Apply and OK store
 * the controls' values and redraw. Cancel, through reject, stores the opening values back and
 * redraws, undoing any Apply.
 */
#include "pointcloudconfigdialog.h"

#include "analysismodel.h"
#include "elementlayer.h"
#include "modelinfofile.h"
#include "ui_pointcloudconfigdialog.h"

PointCloudConfigDialog::PointCloudConfigDialog(ElementLayer *layer, QWidget *parent)
    : QDialog(parent),
      m_ui(std::make_unique<Ui::PointCloudConfigDialog>()),
      m_layer(layer),
      m_model(layer->model())
{
    m_ui->setupUi(this);
    // Without a settings file, the opening values keep whatever they were initialised with.
    if (ModelInfoFile *settings = m_model->modelInfoFile()) {
        m_openingAlwaysTop = settings->pointCloudValue(QStringLiteral("PointCloudAlwaysTop"), 0).toInt();
        m_openingPointSize =
            settings->pointCloudValue(QStringLiteral("PointCloudPointSize"), 1.5).toDouble();
    }
    m_ui->showAlwaysTopCheckBox->setChecked(m_openingAlwaysTop == 1);
    m_ui->pointSizeSpinBox->setValue(m_openingPointSize);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

PointCloudConfigDialog::~PointCloudConfigDialog() = default;

void PointCloudConfigDialog::store(int alwaysTop, double pointSize)
{
    if (ModelInfoFile *settings = m_model->modelInfoFile()) {
        settings->setPointCloudValue(QStringLiteral("PointCloudAlwaysTop"), alwaysTop);
        settings->setPointCloudValue(QStringLiteral("PointCloudPointSize"), pointSize);
    }
    // Redraws even when there is no settings file to write.
    m_model->updateGL();
}

void PointCloudConfigDialog::on_applyButton_clicked()
{
    store(m_ui->showAlwaysTopCheckBox->isChecked() ? 1 : 0, m_ui->pointSizeSpinBox->value());
}

void PointCloudConfigDialog::on_okButton_clicked()
{
    on_applyButton_clicked();
    accept();
}

void PointCloudConfigDialog::on_cancelButton_clicked()
{
    reject();
}

// Overrides QDialog::reject, so a close by Escape restores the opening values just as Cancel does.
void PointCloudConfigDialog::reject()
{
    store(m_openingAlwaysTop, m_openingPointSize);
    QDialog::reject();
}
