/*
 * Asks for the column order and an optional thinning step from 2 to 10. OK stores the choices,
 * which the owner reads through the getters after accept.
 */
#include "selectpointcloudformatdialog.h"

#include "ui_selectpointcloudformatdialog.h"

SelectPointCloudFormatDialog::SelectPointCloudFormatDialog(const QString &path, QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::SelectPointCloudFormatDialog>())
{
    m_ui->setupUi(this);
    m_ui->pathLabel->setText(path);
    m_ui->radioXYButton->setChecked(true);
    // Step 1 is absent because an unchecked box already means keep every point.
    for (int n = 2; n <= 10; ++n)
        m_ui->stepComboBox->addItem(QString::number(n));
    // The step stays disabled until the thinning box is checked.
    m_ui->stepComboBox->setEnabled(false);

    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint | Qt::CustomizeWindowHint);
    // A grey rule around the frameless dialog: dark grey, or light grey where the
    // background already is dark grey.
    QPalette shade = palette();
    const QColor background = shade.color(backgroundRole());
    shade.setColor(backgroundRole(), background == QColor(Qt::darkGray) ? QColor(Qt::lightGray)
                                                                       : QColor(Qt::darkGray));
    setPalette(shade);
    setAutoFillBackground(true);
}

SelectPointCloudFormatDialog::~SelectPointCloudFormatDialog() = default;

void SelectPointCloudFormatDialog::on_thinnedCheckBox_stateChanged(int state)
{
    m_ui->stepComboBox->setEnabled(state == Qt::Checked);
}

void SelectPointCloudFormatDialog::on_okButton_clicked()
{
    // The columns are switched whenever the XY button is not the checked one.
    m_switchXY = !m_ui->radioXYButton->isChecked();
    // The combo holds only the numbers 2 to 10, so the text converts directly.
    m_thinning = m_ui->thinnedCheckBox->isChecked() ? m_ui->stepComboBox->currentText().toInt() : 1;
    accept();
}

void SelectPointCloudFormatDialog::on_cancelButton_clicked()
{
    reject();
}
