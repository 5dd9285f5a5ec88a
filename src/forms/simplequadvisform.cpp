/*
 * Adds axis and label style for a SimpleQuadLayer to the shared shape form. The constructor hands
 * its generated controls to setControls, then sets up its own combos and swatches. setLayer copies
 * the quad's colours before calling the base setLayer, because the base then calls the virtual
 * updateWidgets, which draws the swatches from them. The base applyConfig calls applyOwnStyle
 * after the shared settings and before the layer's update.
 */
#include "simplequadvisform.h"

#include "colorswatch.h"
#include "simplequadlayer.h"

#include "ui_simplequadvisform.h"

SimpleQuadVisForm::SimpleQuadVisForm(QWidget *parent)
    : SimpleShapeVisForm(parent, tr("Please input the size of the rectangle."))
    , m_ui(new Ui::SimpleQuadVisForm)
{
    m_ui->setupUi(this);
    // Braced initialisation fills Controls by member order, so this list must follow that order;
    // swapping two pointers of the same type would still compile.
    setControls({m_ui->variableSizeRadioButton, m_ui->fixedSizeRadioButton,
                 m_ui->valueFieldComboBox, m_ui->valueFieldRangeLabel, m_ui->scaleFactorEdit,
                 m_ui->sizeEdit, m_ui->planeComboBox, m_ui->angleSpinBox,
                 m_ui->variableColorRadioButton, m_ui->fixedColorRadioButton,
                 m_ui->colorFieldCombo, m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->colorButton});
    m_ui->axisColorButton->setIcon(QIcon(colorSwatchIcon(m_axisColor)));
    m_ui->labelColorButton->setIcon(QIcon(colorSwatchIcon(m_labelColor)));
    // These width items carry text only, with no item data, unlike the label sizes below.
    for (int width = 1; width <= 5; ++width)
        m_ui->axisWidthComboBox->addItem(QString::number(width));
    for (int size = 8; size <= 24; size += 2)
        m_ui->labelSizeComboBox->addItem(QString::number(size), size);
}

SimpleQuadVisForm::~SimpleQuadVisForm() = default;

SimpleQuadLayer *SimpleQuadVisForm::quadLayer() const
{
    // Null when the base has no layer or the layer is not a quad.
    return qobject_cast<SimpleQuadLayer *>(shapeLayer());
}

void SimpleQuadVisForm::setLayer(VisualizationLayer *layer)
{
    // For a non-quad layer the colours stay as they were, and quadLayer then returns null, so the
    // quad parts are skipped.
    if (auto *quad = qobject_cast<SimpleQuadLayer *>(layer)) {
        m_axisColor = quad->axisColor();
        m_labelColor = quad->labelColor();
    }
    SimpleShapeVisForm::setLayer(layer);
}

void SimpleQuadVisForm::updateWidgets()
{
    // The shared controls are set first; the quad part returns early when the layer is not a quad.
    SimpleShapeVisForm::updateWidgets();
    const SimpleQuadLayer *layer = quadLayer();
    if (!layer)
        return;
    m_ui->axisColorButton->setIcon(QIcon(colorSwatchIcon(m_axisColor)));
    selectNumberItem(m_ui->axisWidthComboBox, layer->axisWidth());
    m_ui->showAxisCheckBox->setChecked(layer->showAxis());
    // setChecked emits no clicked, so the enable slots are called directly.
    on_showAxisCheckBox_clicked();
    m_ui->labelColorButton->setIcon(QIcon(colorSwatchIcon(m_labelColor)));
    selectNumberItem(m_ui->labelSizeComboBox, layer->labelSize());
    m_ui->labelDigitEdit->setText(QString::number(layer->labelDigits()));
    m_ui->showLabelCheckBox->setChecked(layer->showLabel());
    on_showLabelCheckBox_clicked();
}

void SimpleQuadVisForm::applyOwnStyle()
{
    SimpleQuadLayer *layer = quadLayer();
    if (!layer)
        return;
    layer->setShowAxis(m_ui->showAxisCheckBox->isChecked());
    // A hidden axis keeps the layer's stored colour and width.
    if (m_ui->showAxisCheckBox->isChecked()) {
        layer->setAxisColor(m_axisColor);
        layer->setAxisWidth(currentNumber(m_ui->axisWidthComboBox));
    }
    layer->setShowLabel(m_ui->showLabelCheckBox->isChecked());
    if (m_ui->showLabelCheckBox->isChecked()) {
        layer->setLabelColor(m_labelColor);
        layer->setLabelSize(currentNumber(m_ui->labelSizeComboBox));
        // The digits are clamped to 0 through 15; non-numeric text gives 0.
        layer->setLabelDigits(qBound(0, m_ui->labelDigitEdit->text().toInt(), 15));
    }
}

void SimpleQuadVisForm::on_axisColorButton_clicked()
{
    chooseColor(m_ui->axisColorButton, &m_axisColor);
}

void SimpleQuadVisForm::on_showAxisCheckBox_clicked()
{
    const bool shown = m_ui->showAxisCheckBox->isChecked();
    m_ui->axisColorButton->setEnabled(shown);
    m_ui->axisWidthComboBox->setEnabled(shown);
}

void SimpleQuadVisForm::on_labelColorButton_clicked()
{
    chooseColor(m_ui->labelColorButton, &m_labelColor);
}

void SimpleQuadVisForm::on_showLabelCheckBox_clicked()
{
    const bool shown = m_ui->showLabelCheckBox->isChecked();
    m_ui->labelSizeComboBox->setEnabled(shown);
    m_ui->labelColorButton->setEnabled(shown);
    m_ui->labelDigitEdit->setEnabled(shown);
}
