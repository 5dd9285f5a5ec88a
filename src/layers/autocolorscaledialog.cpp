/*
 * Runs the dialog that collects a value range, a number of partitions and either a registered
 * scale or a two-colour ramp, keeping the latest values in members that both the live preview and
 * OK read. Each edit stores its conversion at once and redraws the preview. OK converts all three
 * texts again through readInput, then records the combo's index or -1, and takes the spin box
 * transparencies only for the ramp. The caller reads the results through the accessors;
 * continuousSettings turns the transparencies into opacities.
 */
#include "autocolorscaledialog.h"

#include "colorscaleregistry.h"
#include "colorswatch.h"
#include "dialogbuttons.h"
#include "messageboxes.h"
#include "numericalcolorscale.h"
#include "ui_autocolorscaledialog.h"

#include <QColorDialog>
#include <QPainter>

#include <cmath>

AutoColorScaleDialog::AutoColorScaleDialog(double minimum, double maximum, int partitions,
                                           QWidget *parent)
    : QDialog(parent)
    , m_ui(new Ui::AutoColorScaleDialog)
    , m_minimum(minimum)
    , m_maximum(maximum)
    , m_partitions(partitions)
{
    // setupUi must run first, because every widget used below is created by it.
    m_ui->setupUi(this);
    DialogButtons::setDefaultButton(this, m_ui->okButton);
    // With 'g' and 6 digits, 1234567 shows as 1.23457e+06. readInput converts this text back, so
    // pressing OK without editing keeps the rounded value.
    m_ui->minEdit->setText(QString::number(m_minimum, 'g', 6));
    m_ui->maxEdit->setText(QString::number(m_maximum, 'g', 6));
    m_ui->stepEdit->setText(QString::number(m_partitions));

    // Combo positions are used directly as registry numbers, both by drawPreset and for
    // presetIndex.
    m_ui->presetScaleComboBox->addItems(ColorScaleRegistry::instance()->registeredNames());
    if (m_ui->presetScaleComboBox->count() > 0) {
        m_ui->presetScaleComboBox->setCurrentIndex(0);
    } else {
        // Nothing to stretch: only the ramp is left.
        m_ui->usePresetRadioButton->setEnabled(false);
        m_ui->setContinuousRadioButton->setChecked(true);
        m_presetIndex = -1;
    }

    m_ui->lowColorButton->setIcon(colorSwatchIcon(m_lowColor));
    m_ui->highColorButton->setIcon(colorSwatchIcon(m_highColor));
    m_ui->lowTransparencySpinBox->setValue(m_lowTransparency);
    m_ui->highTransparencySpinBox->setValue(m_highTransparency);
    // Enables the controls of the checked mode and draws the first preview.
    updateMode();
}

AutoColorScaleDialog::~AutoColorScaleDialog() = default;

AutoColorScaleDialog::ContinuousSettings AutoColorScaleDialog::continuousSettings() const
{
    // The spin boxes hold transparency percents and the result is opacity as a fraction: 25 gives
    // 0.75 and 0 gives 1.0. The members take the spin box values only when OK is pressed in ramp
    // mode, so until then they stay 0.
    return {m_lowColor, m_highColor, std::fabs(m_lowTransparency / 100.0 - 1.0),
            std::fabs(m_highTransparency / 100.0 - 1.0)};
}

void AutoColorScaleDialog::on_okButton_clicked()
{
    if (!readInput())
        return;
    // With a preset chosen, the transparencies are not read and keep their previous values.
    if (m_ui->usePresetRadioButton->isChecked()) {
        m_presetIndex = m_ui->presetScaleComboBox->currentIndex();
    } else {
        m_presetIndex = -1;
        m_lowTransparency = m_ui->lowTransparencySpinBox->value();
        m_highTransparency = m_ui->highTransparencySpinBox->value();
    }
    accept();
}

// Converts the three texts again; false after telling the user what is wrong.
bool AutoColorScaleDialog::readInput()
{
    bool ok = false;
    const double minimum = m_ui->minEdit->text().toDouble(&ok);
    if (!ok) {
        showWarning(this, tr("Please input the min value."));
        return false;
    }
    // Each value is stored as soon as it converts, so a later failure leaves the earlier members
    // already updated.
    m_minimum = minimum;
    const double maximum = m_ui->maxEdit->text().toDouble(&ok);
    if (!ok) {
        showWarning(this, tr("Please input the max value."));
        return false;
    }
    m_maximum = maximum;
    const int partitions = m_ui->stepEdit->text().toInt(&ok, 10);
    if (!ok) {
        showWarning(this, tr("Please input the step value."));
        return false;
    }
    m_partitions = partitions;
    // A reversed range or no partition would generate entries that no look-up can use.
    if (!(m_minimum < m_maximum)) {
        showWarning(this, tr("Please input a max value greater than the min value."));
        return false;
    }
    if (m_partitions < 1 || m_partitions > NumericalColorScale::MaxPartitions) {
        showWarning(this, tr("Please input a number of partitions from 1 to 1000."));
        return false;
    }
    return true;
}

void AutoColorScaleDialog::on_cancelButton_clicked()
{
    reject();
}

void AutoColorScaleDialog::on_presetScaleComboBox_activated(int)
{
    updatePreview(true);
}

void AutoColorScaleDialog::on_lowColorButton_clicked()
{
    if (chooseColor(m_lowColor))
        m_ui->lowColorButton->setIcon(colorSwatchIcon(m_lowColor));
}

void AutoColorScaleDialog::on_highColorButton_clicked()
{
    if (chooseColor(m_highColor))
        m_ui->highColorButton->setIcon(colorSwatchIcon(m_highColor));
}

// A chosen colour is kept even when unchanged; a cancelled dialog keeps everything.
bool AutoColorScaleDialog::chooseColor(QColor &color)
{
    const QColor chosen = QColorDialog::getColor(color, this, tr("Select Color"));
    if (!chosen.isValid())
        return false;
    color = chosen;
    updatePreview(true);
    return true;
}

void AutoColorScaleDialog::on_usePresetRadioButton_clicked()
{
    updateMode();
}

void AutoColorScaleDialog::on_setContinuousRadioButton_clicked()
{
    updateMode();
}

void AutoColorScaleDialog::updateMode()
{
    // Only the chosen mode's controls can be used. The preview is redrawn because the mode decides
    // what it shows.
    const bool preset = m_ui->usePresetRadioButton->isChecked();
    m_ui->presetScaleComboBox->setEnabled(preset);
    m_ui->lowColorButton->setEnabled(!preset);
    m_ui->highColorButton->setEnabled(!preset);
    m_ui->lowTransparencySpinBox->setEnabled(!preset);
    m_ui->highTransparencySpinBox->setEnabled(!preset);
    updatePreview(true);
}

void AutoColorScaleDialog::on_minEdit_textEdited(const QString &text)
{
    // The member takes the result even when conversion fails (0 for text that does not convert),
    // and the preview is then greyed; OK converts the text again anyway.
    bool ok = false;
    m_minimum = text.toDouble(&ok);
    updatePreview(ok);
}

void AutoColorScaleDialog::on_maxEdit_textEdited(const QString &text)
{
    bool ok = false;
    m_maximum = text.toDouble(&ok);
    updatePreview(ok);
}

void AutoColorScaleDialog::on_stepEdit_textEdited(const QString &text)
{
    bool ok = false;
    m_partitions = text.toInt(&ok, 10);
    updatePreview(ok);
}

void AutoColorScaleDialog::updatePreview(bool valid)
{
    QPixmap pixmap(100, 250);
    pixmap.fill(Qt::white);
    // The preview shows only what OK would accept.
    bool drawn = valid && m_minimum < m_maximum && m_partitions >= 1
                 && m_partitions <= NumericalColorScale::MaxPartitions;
    // A preset that cannot be drawn falls through to the grey box, the same as invalid input.
    if (drawn && m_ui->usePresetRadioButton->isChecked()) {
        drawn = drawPreset(&pixmap);
    } else if (drawn) {
        drawContinuousLegend(&pixmap, m_lowColor, m_highColor, m_minimum, m_maximum, m_partitions,
                             true);
    }
    // A grey box with a one-pixel black frame marks input that OK would refuse or a preset that
    // cannot be drawn.
    if (!drawn) {
        QPainter painter(&pixmap);
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(QColor(0xc0, 0xc0, 0xc0));
        painter.drawRect(0, 0, pixmap.width() - 1, pixmap.height() - 1);
    }
    m_ui->label_6->setPixmap(pixmap);
}

// False when the chosen registry scale cannot serve as a preset.
bool AutoColorScaleDialog::drawPreset(QPixmap *pixmap) const
{
    const int index = m_ui->presetScaleComboBox->currentIndex();
    const auto *preset =
        qobject_cast<const NumericalColorScale *>(ColorScaleRegistry::instance()->at(index));
    // qobject_cast gives null when the registry entry is not a NumericalColorScale.
    if (!preset)
        return false;
    preset->drawGeneratedLegend(pixmap, m_minimum, m_maximum, m_partitions, true);
    return true;
}
