#include "simplecirclevisform.h"

#include "colorscale.h"
#include "colorscaledialog.h"
#include "colorswatch.h"
#include "messageboxes.h"
#include "simplecirclelayer.h"

#include "ui_simplecirclevisform.h"

#include <QColorDialog>

SimpleCircleVisForm::SimpleCircleVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::SimpleCircleVisForm)
{
    m_ui->setupUi(this);
    m_ui->scaleFactorEdit->setText(QStringLiteral("1.0"));
    m_ui->planeComboBox->addItem(QStringLiteral("XY"), 1);
    m_ui->planeComboBox->addItem(QStringLiteral("YZ"), 2);
    m_ui->planeComboBox->addItem(QStringLiteral("XZ"), 3);
    showColorSwatch(m_workingColor);
}

SimpleCircleVisForm::~SimpleCircleVisForm() = default;

DataSet *SimpleCircleVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

void SimpleCircleVisForm::showColorSwatch(const QColor &color)
{
    m_ui->colorButton->setIcon(QIcon(colorSwatchIcon(color)));
}

void SimpleCircleVisForm::makeDefaultScale()
{
    m_workingScale = createDefaultColorScale(dataSet(), comboCurrentData(m_ui->colorFieldCombo));
}

void SimpleCircleVisForm::setLayer(VisualizationLayer *layer)
{
    m_layer = qobject_cast<SimpleCircleLayer *>(layer);
    if (!m_layer)
        return;
    fillComponentCombos(m_layer->dataSet(), {m_ui->colorFieldCombo}, {m_ui->valueFieldComboBox});
    m_colorField = m_layer->colorField();
    m_layerColor = m_workingColor = m_layer->fixedColor();
    m_sizeField = m_layer->sizeField();
    m_scaleFactor = m_layer->scaleFactor();
    m_fixedSize = m_layer->fixedSize();
    m_drawingPlane = m_layer->drawingPlane();
    m_planeAngle = m_layer->planeAngle();
    // A layer without a scale must not inherit the last layer's.
    m_referenceScale.reset();
    m_workingScale.reset();
    if (const ColorScale *own = m_layer->colorScale()) {
        m_referenceScale.reset(ColorScale::create(own->scaleType()));
        m_workingScale.reset(ColorScale::create(own->scaleType()));
        own->copyTo(m_referenceScale.get());
        own->copyTo(m_workingScale.get());
    }
    updateWidgets();
}

void SimpleCircleVisForm::updateWidgets()
{
    const bool fixedSize = m_sizeField == -1;
    m_ui->fixedSizeRadioButton->setChecked(fixedSize);
    m_ui->variableSizeRadioButton->setChecked(!fixedSize);
    m_ui->valueFieldComboBox->setEnabled(!fixedSize);
    m_ui->scaleFactorEdit->setEnabled(!fixedSize);
    m_ui->sizeEdit->setEnabled(fixedSize);
    if (fixedSize) {
        m_ui->sizeEdit->setText(QString::number(m_fixedSize, 'g', 6));
    } else {
        setComboCurrentData(m_ui->valueFieldComboBox, m_sizeField);
        m_ui->scaleFactorEdit->setText(QString::number(m_scaleFactor, 'g', 6));
    }
    m_ui->planeComboBox->setCurrentIndex(m_drawingPlane - 1);
    m_ui->angleSpinBox->setValue(qRound(m_planeAngle));

    // Without an item to colour by, only the fixed colour can be chosen.
    const bool colourable = m_ui->colorFieldCombo->count() > 0;
    m_ui->variableColorRadioButton->setEnabled(colourable);
    if (m_colorField == -1 || !colourable) {
        m_ui->fixedColorRadioButton->setChecked(true);
        on_fixedColorRadioButton_clicked();
        showColorSwatch(m_layerColor);
    } else {
        m_ui->variableColorRadioButton->setChecked(true);
        on_variableColorRadioButton_clicked();
        setComboCurrentData(m_ui->colorFieldCombo, m_colorField);
    }
    if (m_referenceScale) {
        if (!m_workingScale || m_workingScale->scaleType() != m_referenceScale->scaleType())
            m_workingScale.reset(ColorScale::create(m_referenceScale->scaleType()));
        m_referenceScale->copyTo(m_workingScale.get());
    }
}

bool SimpleCircleVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    const bool variableSize = m_ui->variableSizeRadioButton->isChecked();
    if (variableSize && m_ui->scaleFactorEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the scaling factor."));
        return false;
    }
    if (!variableSize && m_ui->sizeEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the size of the circle."));
        return false;
    }
    if (variableSize) {
        m_layer->setSizeField(comboCurrentData(m_ui->valueFieldComboBox));
        m_layer->setScaleFactor(m_ui->scaleFactorEdit->text().toDouble());
    } else {
        m_layer->setSizeField(-1);
        m_layer->setFixedSize(m_ui->sizeEdit->text().toDouble());
    }
    m_layer->setDrawingPlane(m_ui->planeComboBox->currentData().toInt());
    m_layer->setPlaneAngle(m_ui->angleSpinBox->value());
    if (m_ui->variableColorRadioButton->isChecked() && m_workingScale) {
        m_layer->setColorField(comboCurrentData(m_ui->colorFieldCombo));
        m_layer->setColorScale(m_workingScale.get());
    } else {
        m_layer->setColorField(-1);
        m_layer->setFixedColor(m_workingColor);
    }
    m_layer->update();
    return true;
}

void SimpleCircleVisForm::on_variableColorRadioButton_clicked()
{
    m_ui->colorFieldCombo->setEnabled(true);
    m_ui->colorScaleButton->setEnabled(true);
    m_ui->colorButton->setEnabled(false);
    if (!m_workingScale || m_workingScale->count() == 0)
        makeDefaultScale();
}

void SimpleCircleVisForm::on_fixedColorRadioButton_clicked()
{
    m_ui->colorFieldCombo->setEnabled(false);
    m_ui->colorScaleButton->setEnabled(false);
    m_ui->colorButton->setEnabled(true);
}

void SimpleCircleVisForm::on_colorFieldCombo_currentIndexChanged(int)
{
    showRange(m_ui->colorFieldRangeLabel, dataSet(), comboCurrentData(m_ui->colorFieldCombo));
    makeDefaultScale();
}

void SimpleCircleVisForm::on_colorScaleButton_clicked()
{
    if (!m_workingScale)
        makeDefaultScale();
    if (!m_workingScale)
        return;
    ColorScaleDialog dialog(m_workingScale.get(), dataSet(), summaryStep(),
                            comboCurrentData(m_ui->colorFieldCombo), this);
    connect(&dialog, &ColorScaleDialog::applyColorScale, this, &SimpleCircleVisForm::applyConfig);
    dialog.exec();
}

void SimpleCircleVisForm::on_colorButton_clicked()
{
    const QColor chosen = QColorDialog::getColor(m_workingColor, this, tr("Select Color"));
    if (!chosen.isValid())
        return;
    m_workingColor = chosen;
    showColorSwatch(chosen);
}

void SimpleCircleVisForm::on_valueFieldComboBox_currentIndexChanged(int)
{
    showRange(m_ui->valueFieldRangeLabel, dataSet(), comboCurrentData(m_ui->valueFieldComboBox));
}

void SimpleCircleVisForm::on_againstDirectionButton_clicked()
{
    const int angle = m_ui->angleSpinBox->value();
    m_ui->angleSpinBox->setValue(angle + 180 < 360 ? angle + 180 : angle - 180);
}

void SimpleCircleVisForm::on_variableSizeRadioButton_clicked()
{
    m_ui->valueFieldComboBox->setEnabled(true);
    m_ui->scaleFactorEdit->setEnabled(true);
    m_ui->sizeEdit->setEnabled(false);
}

void SimpleCircleVisForm::on_fixedSizeRadioButton_clicked()
{
    m_ui->valueFieldComboBox->setEnabled(false);
    m_ui->scaleFactorEdit->setEnabled(false);
    m_ui->sizeEdit->setEnabled(true);
}
