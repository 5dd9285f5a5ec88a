/*
 * Holds the size, plane and colour logic shared by the shape forms. A subclass builds its UI and
 * passes the widget pointers to setControls, which must happen before setLayer, since every method
 * here dereferences them. setLayer copies the layer's settings into members and makes two copies
 * of its colour scale, updateWidgets writes the members into the controls, and applyConfig checks
 * and writes them back, then calls applyOwnStyle and the layer's update. The colour-scale dialog
 * edits m_workingScale, while m_referenceScale keeps the layer's scale so updateWidgets can
 * restore it. The on_ slots are found by name by the subclass's setupUi.
 */
#include "simpleshapevisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "messageboxes.h"
#include "simpleshapelayer.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>

// sizeMessage is the warning shown when the fixed size is empty.
SimpleShapeVisForm::SimpleShapeVisForm(QWidget *parent, const QString &sizeMessage)
    : VisWidgetBase(parent)
    , m_sizeMessage(sizeMessage)
{
}

SimpleShapeVisForm::~SimpleShapeVisForm() = default;

void SimpleShapeVisForm::setControls(const Controls &controls)
{
    // A second call would add the plane items again.
    m_controls = controls;
    m_controls.scaleFactor->setText(QStringLiteral("1.0"));
    // The item data 1 to 3 is the plane number written by applyConfig, and updateWidgets selects
    // index plane - 1.
    m_controls.plane->addItem(QStringLiteral("XY"), 1);
    m_controls.plane->addItem(QStringLiteral("YZ"), 2);
    m_controls.plane->addItem(QStringLiteral("XZ"), 3);
    m_controls.color->setIcon(QIcon(colorSwatchIcon(m_workingColor)));
}

DataSet *SimpleShapeVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

void SimpleShapeVisForm::makeDefaultScale()
{
    // Replaces the working scale with a default built for the current colour item, dropping any
    // edits to it.
    m_workingScale = createDefaultColorScale(dataSet(), comboCurrentData(m_controls.colorField));
}

void SimpleShapeVisForm::setLayer(VisualizationLayer *layer)
{
    m_layer = qobject_cast<SimpleShapeLayer *>(layer);
    if (!m_layer)
        return;
    // The combos are filled before the members are copied, so updateWidgets can select the layer's
    // items in them.
    fillComponentCombos(m_layer->dataSet(), {m_controls.colorField}, {m_controls.valueField});
    m_colorField = m_layer->colorField();
    // m_layerColor is what updateWidgets shows on the swatch; m_workingColor is what the colour
    // button edits and applyConfig writes.
    m_layerColor = m_workingColor = m_layer->fixedColor();
    m_sizeField = m_layer->sizeField();
    m_scaleFactor = m_layer->scaleFactor();
    m_fixedSize = m_layer->fixedSize();
    m_drawingPlane = m_layer->drawingPlane();
    m_planeAngle = m_layer->planeAngle();
    // A layer without a scale must not inherit the last layer's.
    m_referenceScale = copyColorScale(m_layer->colorScale());
    // These are separate copies, so edits in the dialog do not reach the reference.
    m_workingScale = copyColorScale(m_layer->colorScale());
    updateWidgets();
}

void SimpleShapeVisForm::updateWidgets()
{
    // A size field of -1 means a fixed size.
    const bool fixedSize = m_sizeField == -1;
    m_controls.fixedSize->setChecked(fixedSize);
    m_controls.variableSize->setChecked(!fixedSize);
    m_controls.valueField->setEnabled(!fixedSize);
    m_controls.scaleFactor->setEnabled(!fixedSize);
    m_controls.size->setEnabled(fixedSize);
    // Only the active mode's edit is refreshed; the other keeps its text.
    if (fixedSize) {
        m_controls.size->setText(QString::number(m_fixedSize, 'g', 6));
    } else {
        setComboCurrentData(m_controls.valueField, m_sizeField);
        m_controls.scaleFactor->setText(QString::number(m_scaleFactor, 'g', 6));
    }
    m_controls.plane->setCurrentIndex(m_drawingPlane - 1);
    m_controls.angle->setValue(qRound(m_planeAngle));

    // Without an item to colour by, only the fixed colour can be chosen.
    const bool colourable = m_controls.colorField->count() > 0;
    m_controls.variableColor->setEnabled(colourable);
    // A layer with no colour item, or an empty colour combo, is shown with the fixed colour.
    if (m_colorField == -1 || !colourable) {
        m_controls.fixedColor->setChecked(true);
        // setChecked emits no clicked, so the radio slots are called directly to set the enabled
        // states and, for value colouring, a scale.
        on_fixedColorRadioButton_clicked();
        m_controls.color->setIcon(QIcon(colorSwatchIcon(m_layerColor)));
    } else {
        m_controls.variableColor->setChecked(true);
        on_variableColorRadioButton_clicked();
        setComboCurrentData(m_controls.colorField, m_colorField);
    }
    // Choosing the colour item above made a default scale: the layer's own comes back.
    if (m_referenceScale)
        m_workingScale = copyColorScale(m_referenceScale.get());
}

bool SimpleShapeVisForm::applyConfig()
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
    if (variableSize) {
        m_layer->setSizeField(comboCurrentData(m_controls.valueField));
        m_layer->setScaleFactor(m_controls.scaleFactor->text().toDouble());
    } else {
        m_layer->setSizeField(-1);
        m_layer->setFixedSize(m_controls.size->text().toDouble());
    }
    m_layer->setDrawingPlane(m_controls.plane->currentData().toInt());
    m_layer->setPlaneAngle(m_controls.angle->value());
    // Colouring by value without a working scale falls back to the fixed colour, with the colour
    // field written as -1.
    if (m_controls.variableColor->isChecked() && m_workingScale) {
        m_layer->setColorField(comboCurrentData(m_controls.colorField));
        m_layer->setColorScale(m_workingScale.get());
    } else {
        m_layer->setColorField(-1);
        m_layer->setFixedColor(m_workingColor);
    }
    // The subclass style is written before update, so a single redraw covers both parts.
    applyOwnStyle();
    m_layer->update();
    return true;
}

void SimpleShapeVisForm::on_variableColorRadioButton_clicked()
{
    m_controls.colorField->setEnabled(true);
    m_controls.colorScale->setEnabled(true);
    m_controls.color->setEnabled(false);
    // An existing non-empty scale is kept; only a missing or empty one is replaced.
    if (!m_workingScale || m_workingScale->count() == 0)
        makeDefaultScale();
}

void SimpleShapeVisForm::on_fixedColorRadioButton_clicked()
{
    m_controls.colorField->setEnabled(false);
    m_controls.colorScale->setEnabled(false);
    m_controls.color->setEnabled(true);
}

void SimpleShapeVisForm::on_colorFieldCombo_currentIndexChanged(int)
{
    showRange(m_controls.colorFieldRange, dataSet(), comboCurrentData(m_controls.colorField));
    // Each change of colour item, by the user or by setComboCurrentData, replaces the working
    // scale with a default.
    makeDefaultScale();
}

void SimpleShapeVisForm::on_colorScaleButton_clicked()
{
    if (!m_workingScale)
        makeDefaultScale();
    // If no default could be made, the dialog is not opened.
    if (!m_workingScale)
        return;
    editColorScale(m_workingScale.get(), dataSet(), summaryStep(),
                   comboCurrentData(m_controls.colorField));
}

void SimpleShapeVisForm::on_colorButton_clicked()
{
    chooseColor(m_controls.color, &m_workingColor);
}

void SimpleShapeVisForm::on_valueFieldComboBox_currentIndexChanged(int)
{
    showRange(m_controls.valueFieldRange, dataSet(), comboCurrentData(m_controls.valueField));
}

void SimpleShapeVisForm::on_againstDirectionButton_clicked()
{
    const int angle = m_controls.angle->value();
    // Half a turn round: 90 gives 270, 200 gives 20.
    m_controls.angle->setValue(angle + 180 < 360 ? angle + 180 : angle - 180);
}

void SimpleShapeVisForm::on_variableSizeRadioButton_clicked()
{
    m_controls.valueField->setEnabled(true);
    m_controls.scaleFactor->setEnabled(true);
    m_controls.size->setEnabled(false);
}

void SimpleShapeVisForm::on_fixedSizeRadioButton_clicked()
{
    m_controls.valueField->setEnabled(false);
    m_controls.scaleFactor->setEnabled(false);
    m_controls.size->setEnabled(true);
}
