/*
 * Edits a point layer's colour and size. setLayer reads the layer's settings into members,
 * updateWidgets shows them, the slots switch which controls are live and keep a working colour
 * scale, and applyConfig writes the chosen modes back to the layer and redraws it. Two scale
 * copies are kept: m_referenceScale is the layer's scale as read, and m_workingScale is what the
 * dialog edits and what gets applied. Each redraw of the widgets restarts the working copy from
 * the reference.
 */
#include "simplepointvisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "dataset.h"
#include "messageboxes.h"
#include "simplepointlayer.h"
#include "ui_simplepointvisform.h"


namespace {

// Six significant digits, so 0.5 shows as "0.5" and 1234567 as "1.23457e+06".
QString sizeText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

SimplePointVisForm::SimplePointVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::SimplePointVisForm)
{
    m_ui->setupUi(this);
}

SimplePointVisForm::~SimplePointVisForm() = default;

DataSet *SimplePointVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

// A layer without a scale leaves the form without one, so another layer's
// scale never reaches it.
void SimplePointVisForm::setLayer(VisualizationLayer *layer)
{
    // qobject_cast gives null for any other layer kind; the form then stays unbound and keeps its
    // previous values and widgets.
    m_layer = qobject_cast<SimplePointLayer *>(layer);
    if (!m_layer)
        return;
    // The combos are refilled before the ids are read, so updateWidgets can select the layer's
    // items in them.
    fillComponentCombos(m_layer->dataSet(), {m_ui->colorFieldCombo}, {m_ui->sizeFieldComboBox});
    m_colorField = m_layer->colorField();
    m_bindingColor = m_layer->fixedColor();
    m_sizeField = m_layer->sizeField();
    m_scaleFactor = m_layer->scaleFactor();
    m_fixedSize = m_layer->fixedSize();
    // Two independent copies: dialog edits go to the working one, while the reference keeps the
    // layer's scale to restart from.
    m_referenceScale = copyColorScale(m_layer->colorScale());
    m_workingScale = copyColorScale(m_layer->colorScale());
    m_workingColor = m_bindingColor;
    updateWidgets();
}

// The range labels follow the bound layer even when the combos keep their item.
void SimplePointVisForm::updateWidgets()
{
    showColorMode();
    showSizeMode();
    // showColorMode may already have built a default working scale; when the layer had a scale,
    // this replaces it and drops any unapplied dialog edits.
    if (m_referenceScale)
        m_workingScale = copyColorScale(m_referenceScale.get());
}

// An item list without entries offers no colouring by value.
void SimplePointVisForm::showColorMode()
{
    const bool hasItems = m_ui->colorFieldCombo->count() > 0;
    m_ui->variableColorRadioButton->setEnabled(hasItems);
    m_ui->colorButton->setIcon(colorSwatchIcon(m_bindingColor));
    if (m_colorField == -1 || !hasItems) {
        m_ui->fixedColorRadioButton->setChecked(true);
        enableColorByValue(false);
    } else {
        m_ui->variableColorRadioButton->setChecked(true);
        // setChecked does not emit clicked, so the slot is called directly to enable the field
        // controls and make a working scale if none exists.
        on_variableColorRadioButton_clicked();
        setComboCurrentData(m_ui->colorFieldCombo, m_colorField);
    }
    // An empty combo passes -1 instead of a current item read from it.
    showRange(m_ui->colorFieldRangeLabel, dataSet(),
              hasItems ? comboCurrentData(m_ui->colorFieldCombo) : -1);
}

void SimplePointVisForm::showSizeMode()
{
    const bool hasItems = m_ui->sizeFieldComboBox->count() > 0;
    m_ui->variableSizeRadioButton->setEnabled(hasItems);
    if (m_sizeField == -1 || !hasItems) {
        m_ui->fixedSizeRadioButton->setChecked(true);
        enableSizeByValue(false);
        // Only the edit for the active mode is refilled; the other keeps whatever text it had.
        m_ui->sizeEdit->setText(sizeText(m_fixedSize));
    } else {
        m_ui->variableSizeRadioButton->setChecked(true);
        enableSizeByValue(true);
        setComboCurrentData(m_ui->sizeFieldComboBox, m_sizeField);
        m_ui->scaleFactorEdit->setText(sizeText(m_scaleFactor));
    }
    showRange(m_ui->sizeFieldRangeLabel, dataSet(),
              hasItems ? comboCurrentData(m_ui->sizeFieldComboBox) : -1);
}

void SimplePointVisForm::resetForm()
{
    // Only unbinds: the widgets keep showing the last layer, and applyConfig refuses until a new
    // setLayer.
    m_layer = nullptr;
}

void SimplePointVisForm::refreshLayer()
{
    if (m_layer)
        m_layer->update();
}

void SimplePointVisForm::enableColorByValue(bool byValue)
{
    m_ui->colorFieldCombo->setEnabled(byValue);
    m_ui->colorScaleButton->setEnabled(byValue);
    m_ui->colorButton->setEnabled(!byValue);
}

void SimplePointVisForm::enableSizeByValue(bool byValue)
{
    m_ui->sizeFieldComboBox->setEnabled(byValue);
    m_ui->scaleFactorEdit->setEnabled(byValue);
    m_ui->sizeEdit->setEnabled(!byValue);
}

void SimplePointVisForm::makeWorkingScaleIfMissing()
{
    // Built for the combo's current item; creation can leave it empty, which is why the scale
    // button checks again.
    if (!m_workingScale)
        m_workingScale = createDefaultColorScale(dataSet(), comboCurrentData(m_ui->colorFieldCombo));
}

void SimplePointVisForm::on_variableColorRadioButton_clicked()
{
    enableColorByValue(true);
    makeWorkingScaleIfMissing();
}

void SimplePointVisForm::on_fixedColorRadioButton_clicked()
{
    enableColorByValue(false);
}

void SimplePointVisForm::on_colorFieldCombo_currentIndexChanged(int)
{
    const int component = comboCurrentData(m_ui->colorFieldCombo);
    showRange(m_ui->colorFieldRangeLabel, dataSet(), component);
    // Each change of item discards the working scale, edits included, for a default over the new
    // item.
    m_workingScale = createDefaultColorScale(dataSet(), component);
}

void SimplePointVisForm::on_colorScaleButton_clicked()
{
    makeWorkingScaleIfMissing();
    if (!m_workingScale)
        return;
    editColorScale(m_workingScale.get(), dataSet(), summaryStep(),
                   comboCurrentData(m_ui->colorFieldCombo));
}

void SimplePointVisForm::on_colorButton_clicked()
{
    // Only the working colour changes; the layer receives it in applyConfig.
    chooseColor(m_ui->colorButton, &m_workingColor);
}

void SimplePointVisForm::on_variableSizeRadioButton_clicked()
{
    enableSizeByValue(true);
}

void SimplePointVisForm::on_fixedSizeRadioButton_clicked()
{
    enableSizeByValue(false);
}

void SimplePointVisForm::on_sizeFieldComboBox_currentIndexChanged(int)
{
    showRange(m_ui->sizeFieldRangeLabel, dataSet(), comboCurrentData(m_ui->sizeFieldComboBox));
}

// Numbers are not checked beyond emptiness: what is no number applies 0.
bool SimplePointVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    // Both size edits are checked before any setter runs, so a refused apply leaves the layer
    // untouched.
    const bool sizeByValue = m_ui->variableSizeRadioButton->isChecked();
    if (sizeByValue && m_ui->scaleFactorEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the scaling factor."));
        return false;
    }
    if (!sizeByValue && m_ui->sizeEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the size of the point."));
        return false;
    }
    // Colouring by value needs a scale; without one the fixed colour stands.
    if (m_ui->variableColorRadioButton->isChecked() && m_workingScale) {
        m_layer->setColorField(comboCurrentData(m_ui->colorFieldCombo));
        m_layer->setColorScale(m_workingScale.get());
    } else {
        m_layer->setColorField(-1);
        m_layer->setFixedColor(m_workingColor);
    }
    if (sizeByValue) {
        m_layer->setSizeField(comboCurrentData(m_ui->sizeFieldComboBox));
        m_layer->setScaleFactor(m_ui->scaleFactorEdit->text().toDouble());
    } else {
        m_layer->setSizeField(-1);
        m_layer->setFixedSize(m_ui->sizeEdit->text().toDouble());
    }
    // Redraws once, after every setter has run.
    m_layer->update();
    return true;
}
