/*
 * Edits the colour, transparency and deformation of a ZelvoTimeSeriesLayer. setLayer copies the
 * layer's state into members, shows the value range of the whole data set and hides the sign
 * buttons for surfaces, then calls updateWidgets; applyConfig writes the controls to the layer,
 * marks its texture dirty and calls update. One slider and spin box pair stands for two values:
 * the scale's transparency when colouring by value and the fixed colour's alpha percentage
 * otherwise. m_showsScaleTransparency records which value the slider holds, so switching the radio
 * buttons stores the slider into that value and loads the other. The slider and spin box mirror
 * each other with signals blocked.
 */
#include "timeseriesvisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "datasummary.h"
#include "ui_timeseriesvisform.h"
#include "zelvodataset.h"
#include "zelvotimeserieslayer.h"

#include <QButtonGroup>
#include <QSignalBlocker>

namespace {

// Axis numbers for the deformation; Z is written as the literal 2 in applyConfig, and showAxis
// shows any other number as Z.
const int XAxis = 0;
const int YAxis = 1;

} // namespace

TimeSeriesVisForm::TimeSeriesVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::TimeSeriesVisForm)
{
    m_ui->setupUi(this);
    // Without the groups the five buttons of the box would exclude each other.
    m_axisGroup = new QButtonGroup(this);
    m_axisGroup->addButton(m_ui->coordXButton);
    m_axisGroup->addButton(m_ui->coordYButton);
    m_axisGroup->addButton(m_ui->coordZButton);
    m_signGroup = new QButtonGroup(this);
    m_signGroup->addButton(m_ui->planePlusButton);
    m_signGroup->addButton(m_ui->planeMinusButton);
}

TimeSeriesVisForm::~TimeSeriesVisForm() = default;

void TimeSeriesVisForm::setLayer(VisualizationLayer *layer)
{
    m_layer = qobject_cast<ZelvoTimeSeriesLayer *>(layer);
    if (!m_layer)
        return;
    // The sign picks which face of a voxel moves; a surface moves whole.
    const ZelvoDataSet *data = m_layer->zelvoDataSet();
    // A null data set counts as not a surface, so the sign buttons stay visible.
    const bool surface = data && data->geometryKind() == ZelvoDataSet::Surface;
    for (QWidget *widget : {static_cast<QWidget *>(m_ui->planeLabel),
                            static_cast<QWidget *>(m_ui->planePlusButton),
                            static_cast<QWidget *>(m_ui->planeMinusButton)})
        widget->setVisible(!surface);
    m_variableColor = m_layer->variableColor();
    // A layer without a scale must not inherit the last layer's.
    m_referenceScale = copyColorScale(m_layer->colorScale());
    m_workingScale = copyColorScale(m_layer->colorScale());
    m_layerColor = m_workingColor = m_layer->fixedColor();
    // The fixed colour's alpha is kept as a percentage for the shared slider.
    m_colorTransparency = alphaPercent(m_layerColor.alpha());
    // Without a scale, the scale's transparency starts at the colour's value.
    m_scaleTransparency = m_referenceScale ? m_referenceScale->transparency() : m_colorTransparency;
    showRange();
    m_deformEnabled = m_layer->deformEnabled();
    m_deformAxis = m_layer->deformAxis();
    m_deformDirection = m_layer->deformDirection();
    m_deformScale = m_layer->deformScale();
    updateWidgets();
}

void TimeSeriesVisForm::showRange()
{
    // A summary over all components and steps (-1, -1), owned here; with no data set it stays null
    // and the label shows dashes. m_layer must already be non-null, as it is after the check in
    // setLayer.
    const std::unique_ptr<DataSummary> merged(
        m_layer->dataSet() ? m_layer->dataSet()->summary(-1, -1) : nullptr);
    m_ui->colorFieldRangeLabel->setText(merged ? merged->shortText()
                                               : tr("(min : -----, max : -----)"));
}

void TimeSeriesVisForm::updateWidgets()
{
    if (!m_layer)
        return;
    // The colour mode is set first, because showTransparency picks its value from the radio that
    // is checked.
    showColorMode();
    // Drops edits made to the working scale and restores the layer's own.
    if (m_referenceScale)
        m_workingScale = copyColorScale(m_referenceScale.get());
    m_ui->colorButton->setIcon(QIcon(colorSwatchIcon(m_layerColor)));
    showTransparency();
    m_ui->deformGroupBox->setChecked(m_deformEnabled);
    showAxis();
    // Only -1 selects minus; any other direction shows as plus.
    if (m_deformDirection == -1)
        m_ui->planeMinusButton->setChecked(true);
    else
        m_ui->planePlusButton->setChecked(true);
    m_ui->scaleFactorEdit->setText(QString::number(m_deformScale, 'g', 6));
}

// Colouring by value needs a scale: without one only the fixed colour is offered.
void TimeSeriesVisForm::showColorMode()
{
    const bool hasScale = m_workingScale != nullptr;
    m_ui->variableColorRadioButton->setEnabled(hasScale);
    if (m_variableColor && hasScale)
        m_ui->variableColorRadioButton->setChecked(true);
    else
        m_ui->fixedColorRadioButton->setChecked(true);
    enableColorWidgets();
}

// Colouring by value shows the scale's transparency, the fixed colour its own alpha.
void TimeSeriesVisForm::showTransparency()
{
    m_showsScaleTransparency = m_ui->variableColorRadioButton->isChecked();
    const int shown = m_showsScaleTransparency ? m_scaleTransparency : m_colorTransparency;
    m_ui->transparencySlider->setValue(shown);
    m_ui->transparencySpinBox->setValue(shown);
}

// The other mode's value comes back; an edit of this one is kept for it.
void TimeSeriesVisForm::switchTransparency()
{
    // Nothing happens when the mode did not change, for example when the checked radio is clicked
    // again.
    if (m_showsScaleTransparency == m_ui->variableColorRadioButton->isChecked())
        return;
    // With the slider at 30 in scale mode, switching to the fixed colour stores 30 in
    // m_scaleTransparency and shows m_colorTransparency.
    int &left = m_showsScaleTransparency ? m_scaleTransparency : m_colorTransparency;
    left = m_ui->transparencySlider->value();
    showTransparency();
}

void TimeSeriesVisForm::enableColorWidgets()
{
    m_ui->colorScaleButton->setEnabled(m_ui->variableColorRadioButton->isChecked());
    m_ui->colorButton->setEnabled(m_ui->fixedColorRadioButton->isChecked());
}

void TimeSeriesVisForm::showAxis()
{
    if (m_deformAxis == XAxis) {
        m_ui->coordXButton->setChecked(true);
        labelSigns(QStringLiteral("X"));
    } else if (m_deformAxis == YAxis) {
        m_ui->coordYButton->setChecked(true);
        labelSigns(QStringLiteral("Y"));
    } else {
        m_ui->coordZButton->setChecked(true);
        labelSigns(QStringLiteral("Z"));
    }
}

void TimeSeriesVisForm::labelSigns(const QString &axis)
{
    m_ui->planePlusButton->setText(QLatin1Char('+') + axis);
    m_ui->planeMinusButton->setText(QLatin1Char('-') + axis);
}

bool TimeSeriesVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    const int percent = m_ui->transparencySlider->value();
    // Colouring by value without a scale falls back to the fixed colour.
    const bool byValue = m_ui->variableColorRadioButton->isChecked() && m_workingScale;
    m_layer->setVariableColor(byValue);
    if (byValue) {
        // The slider's value goes to whichever mode is applied; the other mode's stored value is
        // not written.
        m_workingScale->setTransparency(percent);
        m_layer->setColorScale(m_workingScale.get());
    } else {
        QColor color = m_workingColor;
        color.setAlpha(percentAlpha(percent, m_workingColor.alpha()));
        m_layer->setColor(color);
    }
    if (m_ui->deformGroupBox->isChecked()) {
        m_layer->setDeformEnabled(true);
        m_layer->setDeformAxis(m_ui->coordXButton->isChecked()   ? XAxis
                               : m_ui->coordYButton->isChecked() ? YAxis
                                                                 : 2);
        m_layer->setDeformDirection(m_ui->planeMinusButton->isChecked() ? -1 : 1);
        // Empty or no number gives 0, which the layer turns into 1.
        m_layer->setDeformScale(m_ui->scaleFactorEdit->text().toDouble());
    } else {
        m_layer->setDeformEnabled(false);
    }
    // The texture is marked dirty before update, so the redraw picks up the new colours.
    m_layer->setTextureDirty(true);
    m_layer->update();
    return true;
}

void TimeSeriesVisForm::on_colorScaleButton_clicked()
{
    if (!m_layer || !m_workingScale)
        return;
    // Like showRange, the scale is edited against the whole data set, with -1 for component and
    // step.
    editColorScale(m_workingScale.get(), m_layer->dataSet(), -1, -1);
}

void TimeSeriesVisForm::on_colorButton_clicked()
{
    chooseColor(m_ui->colorButton, &m_workingColor);
}

void TimeSeriesVisForm::on_variableColorRadioButton_clicked()
{
    enableColorWidgets();
    switchTransparency();
}

void TimeSeriesVisForm::on_fixedColorRadioButton_clicked()
{
    enableColorWidgets();
    switchTransparency();
}

void TimeSeriesVisForm::on_coordXButton_clicked()
{
    // The signs are relabelled only when the button ends up checked.
    if (m_ui->coordXButton->isChecked())
        labelSigns(QStringLiteral("X"));
}

void TimeSeriesVisForm::on_coordYButton_clicked()
{
    if (m_ui->coordYButton->isChecked())
        labelSigns(QStringLiteral("Y"));
}

void TimeSeriesVisForm::on_coordZButton_clicked()
{
    if (m_ui->coordZButton->isChecked())
        labelSigns(QStringLiteral("Z"));
}

void TimeSeriesVisForm::on_transparencySpinBox_valueChanged(int value)
{
    // The blocker stops the slider's valueChanged from setting the spin box back, so the two do
    // not call each other in a loop.
    const QSignalBlocker blocker(m_ui->transparencySlider);
    m_ui->transparencySlider->setValue(value);
}

void TimeSeriesVisForm::on_transparencySlider_valueChanged(int value)
{
    // The same guard in the other direction.
    const QSignalBlocker blocker(m_ui->transparencySpinBox);
    m_ui->transparencySpinBox->setValue(value);
}
