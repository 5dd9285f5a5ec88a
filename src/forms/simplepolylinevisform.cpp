/*
 * Edits the style of a value graph held by a SimplePolylineLayer. setLayer copies the layer's four
 * colours into members and fills the value-field combo, updateWidgets writes the layer's settings
 * into the controls, and applyConfig checks the input, writes it back and calls the layer's update
 * once. The colour buttons change only the member colours, so the layer sees a picked colour only
 * at applyConfig, and a later setLayer overwrites it. Each show checkbox enables or disables its
 * group, and applyConfig skips a hidden group, so the layer keeps that group's stored values.
 */
#include "simplepolylinevisform.h"

#include "colorswatch.h"
#include "messageboxes.h"
#include "simplepolylinelayer.h"

#include "ui_simplepolylinevisform.h"

#include <QSignalBlocker>

namespace {

// Upper bound for the number of scale divisions under a manual scale; the warning text in
// applyConfig repeats 1000, so both must change together.
const int MaxDivisions = 1000;

} // namespace

SimplePolylineVisForm::SimplePolylineVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::SimplePolylineVisForm)
{
    m_ui->setupUi(this);
    m_ui->scaleFactorEdit->setText(QStringLiteral("1.0"));
    // The item data 1, 2, 3 is what applyConfig writes, while updateWidgets selects by index
    // plane() - 1, so this order must match the layer's plane numbers: plane 2 gives index 1,
    // which is YZ.
    m_ui->planeComboBox->addItem(QStringLiteral("XY"), 1);
    m_ui->planeComboBox->addItem(QStringLiteral("YZ"), 2);
    m_ui->planeComboBox->addItem(QStringLiteral("XZ"), 3);
    // All three width combos get items 1 to 5, each with its number as item data as well as text.
    for (int width = 1; width <= 5; ++width) {
        for (QComboBox *combo : {m_ui->lineWidthComboBox, m_ui->axisWidthComboBox,
                                 m_ui->scaleWidthComboBox})
            combo->addItem(QString::number(width), width);
    }
    // Label sizes 8, 10, …, 24 give nine items.
    for (int size = 8; size <= 24; size += 2)
        m_ui->labelSizeComboBox->addItem(QString::number(size), size);
    // The swatches are drawn from the member defaults, so the buttons show a colour before any
    // layer is set.
    m_ui->lineColorButton->setIcon(QIcon(colorSwatchIcon(m_lineColor)));
    m_ui->axisColorButton->setIcon(QIcon(colorSwatchIcon(m_axisColor)));
    m_ui->scaleColorButton->setIcon(QIcon(colorSwatchIcon(m_scaleColor)));
    m_ui->labelColorButton->setIcon(QIcon(colorSwatchIcon(m_labelColor)));
}

SimplePolylineVisForm::~SimplePolylineVisForm() = default;

void SimplePolylineVisForm::setLayer(VisualizationLayer *layer)
{
    // For a layer of another type the cast gives null, so m_layer becomes null: updateWidgets then
    // does nothing and applyConfig returns false.
    m_layer = qobject_cast<SimplePolylineLayer *>(layer);
    if (!m_layer)
        return;
    // Only the value-field combo is filled, and this must happen before updateWidgets selects the
    // layer's field in it; the colours are copied before updateWidgets because it draws the
    // swatches from them.
    fillComponentCombos(m_layer->dataSet(), {}, {m_ui->valueFieldComboBox});
    m_lineColor = m_layer->lineColor();
    m_axisColor = m_layer->axisColor();
    m_scaleColor = m_layer->scaleColor();
    m_labelColor = m_layer->labelColor();
    updateWidgets();
}

void SimplePolylineVisForm::updateWidgets()
{
    if (!m_layer)
        return;
    const SimplePolylineLayer &l = *m_layer;
    // -1 means no field, and the combo keeps its current item. The blocker stops this selection
    // from running on_valueFieldComboBox_currentIndexChanged, so the range label is not redrawn by
    // it.
    if (l.valueField() != -1) {
        const QSignalBlocker blocker(m_ui->valueFieldComboBox);
        setComboCurrentData(m_ui->valueFieldComboBox, l.valueField());
    }
    // 'g' with 6 gives six significant digits, so 0.000123456789 shows as 0.000123457 and is
    // written back that way by applyConfig.
    m_ui->scaleFactorEdit->setText(QString::number(l.scaleFactor(), 'g', 6));
    m_ui->planeComboBox->setCurrentIndex(l.plane() - 1);
    // The spin box holds whole degrees: 45.6 shows as 46, and applyConfig writes back that
    // integer.
    m_ui->graphAngleSpinBox->setValue(qRound(l.graphAngle()));
    selectNumberItem(m_ui->lineWidthComboBox, l.lineWidth());
    m_ui->lineColorButton->setIcon(QIcon(colorSwatchIcon(m_lineColor)));

    m_ui->axisColorButton->setIcon(QIcon(colorSwatchIcon(m_axisColor)));
    selectNumberItem(m_ui->axisWidthComboBox, l.axisWidth());
    m_ui->showAxisCheckBox->setChecked(l.showAxis());
    // setChecked emits no clicked, so the slot is called directly to bring the enabled state of
    // the axis controls in line.
    on_showAxisCheckBox_clicked();

    m_ui->scaleColorButton->setIcon(QIcon(colorSwatchIcon(m_scaleColor)));
    selectNumberItem(m_ui->scaleWidthComboBox, l.scaleWidth());
    m_ui->minScaleLineEdit->setText(QString::number(l.scaleMin(), 'g', 6));
    m_ui->maxScaleLineEdit->setText(QString::number(l.scaleMax(), 'g', 6));
    m_ui->scaleStepLineEdit->setText(QString::number(l.scaleDivisions()));
    m_ui->showScaleCheckBox->setChecked(l.showScale());
    m_ui->autoScaleCheckBox->setChecked(l.autoScale());
    // This slot reads the auto-scale box to decide whether the min, max and step edits are
    // enabled, so that box must be set first, as on the line above.
    on_showScaleCheckBox_clicked();

    m_ui->labelColorButton->setIcon(QIcon(colorSwatchIcon(m_labelColor)));
    selectNumberItem(m_ui->labelSizeComboBox, l.labelSize());
    m_ui->labelDigitEdit->setText(QString::number(l.labelDigits()));
    m_ui->showLabelCheckBox->setChecked(l.showLabel());
    on_showLabelCheckBox_clicked();
}

bool SimplePolylineVisForm::applyConfig()
{
    if (!m_layer)
        return false;
    if (m_ui->scaleFactorEdit->text().isEmpty()) {
        showWarning(this, tr("Please input the scaling factor."));
        return false;
    }
    // The divisions matter only when the scale is shown and not automatic; under auto scale a text
    // of 0 passes.
    const bool manualScale =
        m_ui->showScaleCheckBox->isChecked() && !m_ui->autoScaleCheckBox->isChecked();
    // toInt gives 0 for empty or non-numeric text, which then fails the 1 to MaxDivisions check
    // when the scale is manual.
    const int divisions = m_ui->scaleStepLineEdit->text().toInt();
    if (manualScale && (divisions < 1 || divisions > MaxDivisions)) {
        showWarning(this, tr("Please input a number of divisions from 1 to 1000."));
        return false;
    }
    SimplePolylineLayer &l = *m_layer;
    // Without a numerical item there is nothing to graph.
    l.setValueField(m_ui->valueFieldComboBox->count() == 0
                        ? -1
                        : comboCurrentData(m_ui->valueFieldComboBox));
    l.setScaleFactor(m_ui->scaleFactorEdit->text().toDouble());
    l.setPlane(m_ui->planeComboBox->currentData().toInt());
    l.setGraphAngle(m_ui->graphAngleSpinBox->value());
    l.setLineColor(m_lineColor);
    l.setLineWidth(currentNumber(m_ui->lineWidthComboBox));
    l.setShowAxis(m_ui->showAxisCheckBox->isChecked());
    // With the axis hidden, its colour and width are not written, so the layer keeps the ones it
    // had.
    if (m_ui->showAxisCheckBox->isChecked()) {
        l.setAxisColor(m_axisColor);
        l.setAxisWidth(currentNumber(m_ui->axisWidthComboBox));
    }
    l.setShowScale(m_ui->showScaleCheckBox->isChecked());
    if (m_ui->showScaleCheckBox->isChecked()) {
        l.setAutoScale(m_ui->autoScaleCheckBox->isChecked());
        // Only a manual scale writes min, max and divisions; under auto scale the layer keeps its
        // stored ones.
        if (manualScale) {
            l.setScaleMin(m_ui->minScaleLineEdit->text().toDouble());
            l.setScaleMax(m_ui->maxScaleLineEdit->text().toDouble());
            l.setScaleDivisions(divisions);
        }
        l.setScaleColor(m_scaleColor);
        l.setScaleWidth(currentNumber(m_ui->scaleWidthComboBox));
    }
    l.setShowLabel(m_ui->showLabelCheckBox->isChecked());
    if (m_ui->showLabelCheckBox->isChecked()) {
        l.setLabelColor(m_labelColor);
        l.setLabelSize(currentNumber(m_ui->labelSizeComboBox));
        // The digits are clamped to 0 through 15: "20" gives 15, while "-3" and non-numeric text
        // give 0.
        l.setLabelDigits(qBound(0, m_ui->labelDigitEdit->text().toInt(), 15));
    }
    // update comes after every setter, so the layer redraws once with the full new style.
    l.update();
    return true;
}

void SimplePolylineVisForm::on_valueFieldComboBox_currentIndexChanged(int)
{
    // Without a layer, showRange gets a null data set.
    showRange(m_ui->valueFieldRangeLabel, m_layer ? m_layer->dataSet() : nullptr,
              comboCurrentData(m_ui->valueFieldComboBox));
}

void SimplePolylineVisForm::on_lineColorButton_clicked()
{
    // The picked colour goes to m_lineColor; the layer gets it only in applyConfig.
    chooseColor(m_ui->lineColorButton, &m_lineColor);
}

void SimplePolylineVisForm::on_axisColorButton_clicked()
{
    chooseColor(m_ui->axisColorButton, &m_axisColor);
}

void SimplePolylineVisForm::on_scaleColorButton_clicked()
{
    chooseColor(m_ui->scaleColorButton, &m_scaleColor);
}

void SimplePolylineVisForm::on_labelColorButton_clicked()
{
    chooseColor(m_ui->labelColorButton, &m_labelColor);
}

void SimplePolylineVisForm::on_againstDirectionButton_clicked()
{
    const int angle = m_ui->graphAngleSpinBox->value();
    // Turns the direction around by half a turn: 90 gives 270, and 200 gives 20, because 380 is
    // not below 360.
    m_ui->graphAngleSpinBox->setValue(angle + 180 < 360 ? angle + 180 : angle - 180);
}

void SimplePolylineVisForm::on_showAxisCheckBox_clicked()
{
    const bool shown = m_ui->showAxisCheckBox->isChecked();
    m_ui->axisColorButton->setEnabled(shown);
    m_ui->axisWidthComboBox->setEnabled(shown);
}

void SimplePolylineVisForm::on_showScaleCheckBox_clicked()
{
    const bool shown = m_ui->showScaleCheckBox->isChecked();
    m_ui->autoScaleCheckBox->setEnabled(shown);
    m_ui->scaleColorButton->setEnabled(shown);
    m_ui->scaleWidthComboBox->setEnabled(shown);
    // The min, max and step edits are usable only when the scale is shown and not automatic.
    const bool manual = shown && !m_ui->autoScaleCheckBox->isChecked();
    m_ui->minScaleLineEdit->setEnabled(manual);
    m_ui->maxScaleLineEdit->setEnabled(manual);
    m_ui->scaleStepLineEdit->setEnabled(manual);
}

void SimplePolylineVisForm::on_autoScaleCheckBox_clicked()
{
    // The show state is not checked here; updateWidgets and on_showScaleCheckBox_clicked disable
    // this box while the scale is hidden.
    const bool manual = !m_ui->autoScaleCheckBox->isChecked();
    m_ui->minScaleLineEdit->setEnabled(manual);
    m_ui->maxScaleLineEdit->setEnabled(manual);
    m_ui->scaleStepLineEdit->setEnabled(manual);
}

void SimplePolylineVisForm::on_showLabelCheckBox_clicked()
{
    const bool shown = m_ui->showLabelCheckBox->isChecked();
    // Size, colour and digits are editable only while labels are shown.
    m_ui->labelSizeComboBox->setEnabled(shown);
    m_ui->labelColorButton->setEnabled(shown);
    m_ui->labelDigitEdit->setEnabled(shown);
}
