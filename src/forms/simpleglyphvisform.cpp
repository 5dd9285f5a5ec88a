/*
 * Edits the style of a SimpleGlyphLayer. Subclasses build their UI and pass its widgets through
 * setControls. setLayer copies the layer's settings into members, including two copies of its
 * colour scale, and calls updateWidgets to show them. Edits stay in the form until applyConfig
 * validates them, writes colour, size and divisions into the layer, and calls update on it. A
 * layer of another type leaves the form without a layer, and applyConfig then returns false.
 */
#include "simpleglyphvisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "messageboxes.h"
#include "simpleglyphlayer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

SimpleGlyphVisForm::SimpleGlyphVisForm(QWidget *parent, const QString &sizeMessage)
    : VisWidgetBase(parent)
    , m_sizeMessage(sizeMessage)
{
}

SimpleGlyphVisForm::~SimpleGlyphVisForm() = default;

void SimpleGlyphVisForm::setControls(const Controls &controls)
{
    m_controls = controls;
    // These defaults show until a layer is set; updateWidgets overwrites only the edit of the
    // active size mode.
    m_controls.size->setText(QStringLiteral("1.0"));
    m_controls.scaleFactor->setText(QStringLiteral("1.0"));
    m_controls.color->setIcon(QIcon(colorSwatchIcon(m_workingColor)));
}

DataSet *SimpleGlyphVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

void SimpleGlyphVisForm::makeDefaultScale()
{
    // Replaces the working scale, edits included, with a default for the colour item currently
    // selected.
    m_workingScale = createDefaultColorScale(dataSet(), comboCurrentData(m_controls.colorField));
}

void SimpleGlyphVisForm::setLayer(VisualizationLayer *layer)
{
    m_layer = qobject_cast<SimpleGlyphLayer *>(layer);
    if (!m_layer)
        return;
    // The combos are filled before the fields are read, so updateWidgets can select items in them.
    fillComponentCombos(m_layer->dataSet(), {m_controls.colorField}, {m_controls.sizeField});
    m_colorField = m_layer->colorField();
    m_layerColor = m_workingColor = m_layer->fixedColor();
    m_sizeField = m_layer->sizeField();
    m_scaleFactor = m_layer->scaleFactor();
    m_fixedSize = m_layer->fixedSize();
    m_divisionCount = m_layer->divisionCount();
    // A layer without a scale must not inherit the last layer's.
    m_referenceScale = copyColorScale(m_layer->colorScale());
    // Two separate copies: m_workingScale gets edited, while m_referenceScale restores it at the
    // end of updateWidgets.
    m_workingScale = copyColorScale(m_layer->colorScale());
    updateWidgets();
}

void SimpleGlyphVisForm::updateWidgets()
{
    // Without an item to colour by, only the fixed colour can be chosen.
    const bool colourable = m_controls.colorField->count() > 0;
    m_controls.variableColor->setEnabled(colourable);
    // A colour field of -1 means fixed colour.
    if (m_colorField == -1 || !colourable) {
        m_controls.fixedColor->setChecked(true);
        enableColorControls(false);
        m_controls.color->setIcon(QIcon(colorSwatchIcon(m_layerColor)));
    } else {
        m_controls.variableColor->setChecked(true);
        // Called by hand because setChecked does not emit clicked; it enables the colour controls
        // and makes a default scale if none exists.
        on_variableColorRadioButton_clicked();
        setComboCurrentData(m_controls.colorField, m_colorField);
    }

    // Example: m_sizeField 3 ticks variable size and selects item 3, while -1 ticks fixed size.
    const bool fixedSize = m_sizeField == -1;
    m_controls.fixedSize->setChecked(fixedSize);
    m_controls.variableSize->setChecked(!fixedSize);
    enableSizeControls(!fixedSize);
    if (fixedSize) {
        // Shown with 6 significant digits; for example, 0.1234567 becomes 0.123457.
        m_controls.size->setText(QString::number(m_fixedSize, 'g', 6));
    } else {
        setComboCurrentData(m_controls.sizeField, m_sizeField);
        m_controls.scaleFactor->setText(QString::number(m_scaleFactor, 'g', 6));
    }
    // The divisions edit is null in forms that pass none.
    if (m_controls.divisions)
        m_controls.divisions->setText(QString::number(m_divisionCount));

    // Choosing the colour item above made a default scale: the layer's own comes back.
    if (m_referenceScale)
        m_workingScale = copyColorScale(m_referenceScale.get());
}

bool SimpleGlyphVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    const bool variableSize = m_controls.variableSize->isChecked();
    if (variableSize && m_controls.scaleFactor->text().isEmpty()) {
        showWarning(this, tr("Please input the scaling factor."));
        return false;
    }
    if (!variableSize && m_controls.size->text().isEmpty()) {
        showWarning(this, m_sizeMessage);
        return false;
    }
    // If no default scale can be made, the branch below falls back to the fixed colour.
    if (m_controls.variableColor->isChecked() && !m_workingScale)
        makeDefaultScale();
    if (m_controls.variableColor->isChecked() && m_workingScale) {
        m_layer->setColorField(comboCurrentData(m_controls.colorField));
        m_layer->setColorScale(m_workingScale.get());
    } else {
        // -1 marks fixed colour, the same value updateWidgets reads.
        m_layer->setColorField(-1);
        m_layer->setFixedColor(m_workingColor);
    }
    if (variableSize) {
        m_layer->setSizeField(comboCurrentData(m_controls.sizeField));
        m_layer->setScaleFactor(m_controls.scaleFactor->text().toDouble());
    } else {
        m_layer->setSizeField(-1);
        m_layer->setFixedSize(m_controls.size->text().toDouble());
    }
    if (m_controls.divisions)
        m_layer->setDivisionCount(m_controls.divisions->text().toInt());
    // The layer is redrawn once, after every setting is written.
    m_layer->update();
    return true;
}

// The value-driven controls and the fixed colour button are always enabled opposite to each other.
void SimpleGlyphVisForm::enableColorControls(bool byValue)
{
    m_controls.colorField->setEnabled(byValue);
    m_controls.colorScale->setEnabled(byValue);
    m_controls.color->setEnabled(!byValue);
}

void SimpleGlyphVisForm::enableSizeControls(bool byValue)
{
    m_controls.sizeField->setEnabled(byValue);
    m_controls.scaleFactor->setEnabled(byValue);
    m_controls.size->setEnabled(!byValue);
}

void SimpleGlyphVisForm::on_variableColorRadioButton_clicked()
{
    enableColorControls(true);
    if (!m_workingScale)
        makeDefaultScale();
}

void SimpleGlyphVisForm::on_fixedColorRadioButton_clicked()
{
    enableColorControls(false);
}

void SimpleGlyphVisForm::on_colorFieldCombo_currentIndexChanged(int)
{
    showRange(m_controls.colorFieldRange, dataSet(), comboCurrentData(m_controls.colorField));
    // Every change of colour item discards the working scale, including edits made with the scale
    // button.
    makeDefaultScale();
}

void SimpleGlyphVisForm::on_colorScaleButton_clicked()
{
    if (!m_workingScale)
        makeDefaultScale();
    // If no default could be made, the button does nothing.
    if (!m_workingScale)
        return;
    editColorScale(m_workingScale.get(), dataSet(), summaryStep(),
                   comboCurrentData(m_controls.colorField));
}

void SimpleGlyphVisForm::on_colorButton_clicked()
{
    // m_workingColor reaches the layer only when applyConfig runs with fixed colour ticked.
    chooseColor(m_controls.color, &m_workingColor);
}

void SimpleGlyphVisForm::on_variableSizeRadioButton_clicked()
{
    enableSizeControls(true);
}

void SimpleGlyphVisForm::on_fixedSizeRadioButton_clicked()
{
    enableSizeControls(false);
}

void SimpleGlyphVisForm::on_sizeFieldComboBox_currentIndexChanged(int)
{
    // Only the range label changes here; the size item itself is read in applyConfig.
    showRange(m_controls.sizeFieldRange, dataSet(), comboCurrentData(m_controls.sizeField));
}
