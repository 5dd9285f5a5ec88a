/*
 * Edits a polar-vector layer. setLayer copies every setting of the layer into members, keeping
 * each colour as a reference and a working copy and each scale copied twice, then updateWidgets
 * shows them. Three ColorRole records (vector, line, sphere), two WidthRole records (vector and
 * line width) and two SwitchedColor records (cross and circle) each bundle a set of widgets with
 * its values, so one helper serves every record of a kind. The slots only enable controls, pick
 * working colours and build or edit working scales. Nothing reaches the layer until applyConfig,
 * which runs checkEdits first, then writes lengths, widths, offset and colours and redraws.
 */
#include "simplepolarvectorvisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "messageboxes.h"
#include "simplepolarvectorlayer.h"

#include "ui_simplepolarvectorvisform.h"


namespace {

// Six significant digits: 0.1 shows as "0.1", 1e7 as "1e+07".
QString realText(double value)
{
    return QString::number(value, 'g', 6);
}

} // namespace

SimplePolarVectorVisForm::SimplePolarVectorVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::SimplePolarVectorVisForm)
{
    m_ui->setupUi(this);
    // Nothing draws arrowheads: their controls would promise what no layer does.
    m_ui->groupBox_7->hide();
    m_ui->groupBox_9->hide();
    // Each role is wired to its widgets after setupUi, so every helper that takes a role works on
    // built widgets.
    m_vector.variable = m_ui->variableVectorColorRadio;
    m_vector.fixed = m_ui->fixedVectorColorRadio;
    m_vector.field = m_ui->vectorColorFieldCombo;
    m_vector.scaleButton = m_ui->vectorColorScaleButton;
    m_vector.colorButton = m_ui->fixedVectorColorButton;
    m_line.variable = m_ui->variableLineColorRadio;
    m_line.fixed = m_ui->fixedLineColorRadio;
    m_line.field = m_ui->lineColorFieldCombo;
    m_line.scaleButton = m_ui->lineColorScaleButton;
    m_line.colorButton = m_ui->fixedLineColorButton;
    m_sphere.variable = m_ui->variableSphereColorRadio;
    m_sphere.fixed = m_ui->fixedSphereColorRadio;
    m_sphere.field = m_ui->sphereColorFieldCombo;
    m_sphere.scaleButton = m_ui->sphereColorScaleButton;
    m_sphere.colorButton = m_ui->fixedSphereColorButton;
    // The braced order must follow WidthRole's fields (variable, fixed, field, scale, width); the
    // values after them keep their defaults until setLayer.
    m_vectorWidth = {m_ui->variableVectorWidthRadio, m_ui->fixedVectorWidthRadio,
                     m_ui->vectorWidthFieldCombo, m_ui->vectorWidthScaleEdit,
                     m_ui->fixedVectorWidthEdit};
    m_lineWidth = {m_ui->variableLineWidthRadio, m_ui->fixedLineWidthRadio,
                   m_ui->lineWidthFieldCombo, m_ui->lineWidthScaleEdit, m_ui->fixedLineWidthEdit};
    // Only the buttons are set here; the cross and circle colours come in setLayer.
    m_xyAxis.button = m_ui->xyAxisColorButton;
    m_circle.button = m_ui->horizontalCircleColorButton;
}

SimplePolarVectorVisForm::~SimplePolarVectorVisForm() = default;

DataSet *SimplePolarVectorVisForm::dataSet() const
{
    return m_layer ? m_layer->dataSet() : nullptr;
}

void SimplePolarVectorVisForm::copyRole(ColorRole &role, int field, const QColor &color,
                                        const ColorScale *scale)
{
    role.fieldValue = field;
    // Reference and working start as the same colour; the colour buttons' slots change only the
    // working one.
    role.reference = role.working = color;
    role.referenceScale = copyColorScale(scale);
    // Two separately owned copies of the layer's scale: the working one takes dialog edits and is
    // applied, and the reference one is what showRole restarts it from.
    role.workingScale = copyColorScale(scale);
}

void SimplePolarVectorVisForm::setLayer(VisualizationLayer *layer)
{
    // Any other layer kind leaves the form unbound, with every stored value untouched.
    m_layer = qobject_cast<SimplePolarVectorLayer *>(layer);
    if (!m_layer)
        return;
    // Combos are filled before the ids are read, so updateWidgets can select the layer's items in
    // them. The first list holds the three colour combos; the second holds the angle, length and
    // width ones.
    fillComponentCombos(m_layer->dataSet(),
                        {m_ui->vectorColorFieldCombo, m_ui->lineColorFieldCombo,
                         m_ui->sphereColorFieldCombo},
                        {m_ui->hangleFieldCombo, m_ui->zangleFieldCombo, m_ui->lengthFieldCombo,
                         m_ui->vectorWidthFieldCombo, m_ui->lineWidthFieldCombo});
    const SimplePolarVectorLayer &l = *m_layer;
    m_hangleField = l.hangleField();
    m_zangleField = l.zangleField();
    m_lengthField = l.lengthField();
    m_lengthScale = l.lengthScale();
    m_fixedLength = l.fixedLength();
    m_showHistory = l.showHistory();
    copyRole(m_vector, l.vectorColorField(), l.fixedVectorColor(), l.vectorColorScale());
    m_vectorWidth.fieldValue = l.vectorWidthField();
    m_vectorWidth.scaleValue = l.vectorWidthScale();
    m_vectorWidth.fixedValue = l.fixedVectorWidth();
    m_offset = l.offset();
    m_drawConnectingLine = l.drawConnectingLine();
    copyRole(m_line, l.lineColorField(), l.fixedLineColor(), l.lineColorScale());
    m_lineWidth.fieldValue = l.lineWidthField();
    m_lineWidth.scaleValue = l.lineWidthScale();
    m_lineWidth.fixedValue = l.fixedLineWidth();
    m_drawSphere = l.drawSphere();
    copyRole(m_sphere, l.sphereColorField(), l.fixedSphereColor(), l.sphereColorScale());
    m_sphereAlpha = l.sphereAlpha();
    m_sphereDivisionCount = l.sphereDivisionCount();
    m_drawXYAxis = l.drawXYAxis();
    // Cross and circle have no scale, so only their colour is copied.
    m_xyAxis.reference = m_xyAxis.working = l.xyAxisColor();
    m_drawHorizontalCircle = l.drawHorizontalCircle();
    m_circle.reference = m_circle.working = l.horizontalCircleColor();
    updateWidgets();
}

void SimplePolarVectorVisForm::updateWidgets()
{
    // The angle items have no fixed alternative, so their combos are always set.
    setComboCurrentData(m_ui->hangleFieldCombo, m_hangleField);
    setComboCurrentData(m_ui->zangleFieldCombo, m_zangleField);
    // Both length edits are filled whatever the mode, so a switch of mode shows the layer's last
    // value.
    m_ui->lengthScaleEdit->setText(realText(m_lengthScale));
    m_ui->fixedLengthEdit->setText(realText(m_fixedLength));
    // By value needs a field and a non-empty combo: a field of 2 with an empty combo still shows
    // the fixed length.
    const bool lengthByValue = m_lengthField != -1 && m_ui->lengthFieldCombo->count() > 0;
    // The radio is enabled by the combo alone, whatever mode the layer is in.
    m_ui->variableLengthRadio->setEnabled(m_ui->lengthFieldCombo->count() > 0);
    m_ui->variableLengthRadio->setChecked(lengthByValue);
    m_ui->fixedLengthRadio->setChecked(!lengthByValue);
    m_ui->lengthFieldCombo->setEnabled(lengthByValue);
    m_ui->lengthScaleEdit->setEnabled(lengthByValue);
    m_ui->fixedLengthEdit->setEnabled(!lengthByValue);
    if (lengthByValue)
        setComboCurrentData(m_ui->lengthFieldCombo, m_lengthField);
    m_ui->showHistoryCheckBox->setChecked(m_showHistory);

    showRole(m_vector);
    showWidth(m_vectorWidth);
    m_ui->offsetXEdit->setText(realText(m_offset.x));
    m_ui->offsetYEdit->setText(realText(m_offset.y));
    m_ui->offsetZEdit->setText(realText(m_offset.z));

    m_ui->drawConnectingLineCheckBox->setChecked(m_drawConnectingLine);
    // The line's colour box follows the switch here; the checkbox's clicked slot keeps that link
    // afterwards.
    m_ui->lineColorGroupBox->setEnabled(m_drawConnectingLine);
    showRole(m_line);
    showWidth(m_lineWidth);

    // The sphere's group box is its own switch; applyColors reads its checked state back.
    m_ui->sphereGroupBox->setChecked(m_drawSphere);
    showRole(m_sphere);
    // The division count is an int, shown as plain digits.
    m_ui->numSphereDivideEdit->setText(QString::number(m_sphereDivisionCount));
    // applyColors turns the slider back into an alpha with percentAlpha, passing the alpha read
    // from the layer as well.
    m_ui->sphereTransparencySlider->setValue(alphaPercent(m_sphereAlpha));

    m_ui->drawXYAxisCheckBox->setChecked(m_drawXYAxis);
    // The icons show the reference colours read from the layer.
    m_ui->xyAxisColorButton->setIcon(QIcon(colorSwatchIcon(m_xyAxis.reference)));
    m_ui->xyAxisColorButton->setEnabled(m_drawXYAxis);
    m_ui->drawHorizontalCircleCheckBox->setChecked(m_drawHorizontalCircle);
    m_ui->horizontalCircleColorButton->setIcon(QIcon(colorSwatchIcon(m_circle.reference)));
    m_ui->horizontalCircleColorButton->setEnabled(m_drawHorizontalCircle);
}

// Without an item to colour by, only the fixed colour can be chosen. Choosing the
// field's item makes a default scale: the layer's own comes back afterwards.
void SimplePolarVectorVisForm::showRole(ColorRole &role)
{
    const bool colourable = role.field->count() > 0;
    const bool variable = role.fieldValue != -1 && colourable;
    // Enabled by the combo's contents, not by the layer's mode.
    role.variable->setEnabled(colourable);
    role.variable->setChecked(variable);
    role.fixed->setChecked(!variable);
    enableRole(role, variable);
    role.colorButton->setIcon(QIcon(colorSwatchIcon(role.reference)));
    if (variable)
        setComboCurrentData(role.field, role.fieldValue);
    // Without a reference scale the working one is kept as it is, whether a default or empty.
    if (role.referenceScale)
        role.workingScale = copyColorScale(role.referenceScale.get());
}

void SimplePolarVectorVisForm::enableRole(ColorRole &role, bool byValue)
{
    role.field->setEnabled(byValue);
    role.scaleButton->setEnabled(byValue);
    role.colorButton->setEnabled(!byValue);
}

void SimplePolarVectorVisForm::showWidth(WidthRole &role)
{
    // Unlike showRole, the item is selected even when the width is fixed, so the combo keeps the
    // layer's field for a later switch.
    setComboCurrentData(role.field, role.fieldValue);
    role.scale->setText(realText(role.scaleValue));
    // fixedValue is an int, so the fixed width shows as plain digits, e.g. 2 as "2".
    role.width->setText(QString::number(role.fixedValue));
    const bool variable = role.fieldValue != -1 && role.field->count() > 0;
    role.variable->setEnabled(role.field->count() > 0);
    role.variable->setChecked(variable);
    role.fixed->setChecked(!variable);
    enableWidth(role, variable);
}

void SimplePolarVectorVisForm::enableWidth(WidthRole &role, bool byValue)
{
    role.field->setEnabled(byValue);
    role.scale->setEnabled(byValue);
    role.width->setEnabled(!byValue);
}

void SimplePolarVectorVisForm::makeDefaultScale(ColorRole &role)
{
    // Replaces any working scale, edits included, with a default for the combo's current item; the
    // result can be empty.
    role.workingScale = createDefaultColorScale(dataSet(), comboCurrentData(role.field));
}

void SimplePolarVectorVisForm::openScaleDialog(ColorRole &role)
{
    // A scale is made on first use; if none can be made, the dialog is not opened.
    if (!role.workingScale)
        makeDefaultScale(role);
    if (!role.workingScale)
        return;
    // The scale is edited in place, so changes live only in the working copy until applyConfig
    // hands it to the layer.
    editColorScale(role.workingScale.get(), dataSet(), summaryStep(), comboCurrentData(role.field));
}

bool SimplePolarVectorVisForm::byValue(ColorRole &role)
{
    // An empty combo gives the fixed colour even when the variable radio is checked.
    if (!role.variable->isChecked() || role.field->count() == 0)
        return false;
    // A missing working scale is made now; if that fails too, the caller writes the fixed colour
    // instead.
    if (!role.workingScale)
        makeDefaultScale(role);
    return bool(role.workingScale);
}

bool SimplePolarVectorVisForm::checkEdits()
{
    double number = 0.0;
    QString missing;
    // The else-if chain stops at the first gap, so only one warning shows, checked in this order:
    // angles, length, vector width, line width. For each width, only the edit its chosen mode
    // reads is checked.
    if (m_ui->hangleFieldCombo->count() == 0 || m_ui->zangleFieldCombo->count() == 0)
        missing = tr("Please specify the angle items.");
    else if (m_ui->variableLengthRadio->isChecked() && !readDoubleEdit(m_ui->lengthScaleEdit, &number))
        missing = tr("Please input the scaling factor.");
    else if (!m_ui->variableLengthRadio->isChecked()
             && !readDoubleEdit(m_ui->fixedLengthEdit, &number))
        missing = tr("Please input the length of the vector.");
    else if (!readDoubleEdit(m_vectorWidth.variable->isChecked() ? m_vectorWidth.scale
                                                                 : m_vectorWidth.width,
                             &number))
        missing = tr("Please input the width of the vector.");
    else if (!readDoubleEdit(m_lineWidth.variable->isChecked() ? m_lineWidth.scale
                                                               : m_lineWidth.width,
                             &number))
        missing = tr("Please input the width of the line.");
    if (missing.isEmpty())
        return true;
    showWarning(this, missing);
    return false;
}

bool SimplePolarVectorVisForm::applyConfig()
{
    // Every edit is checked before any setter runs, so a refused apply leaves the layer unchanged.
    if (!m_layer || !checkEdits())
        return false;
    SimplePolarVectorLayer &l = *m_layer;
    l.setHangleField(comboCurrentData(m_ui->hangleFieldCombo));
    l.setZangleField(comboCurrentData(m_ui->zangleFieldCombo));
    // The length mode comes from the radio alone; checkEdits has already made sure its edit holds
    // a number.
    if (m_ui->variableLengthRadio->isChecked()) {
        l.setLengthField(comboCurrentData(m_ui->lengthFieldCombo));
        l.setLengthScale(m_ui->lengthScaleEdit->text().toDouble());
    } else {
        // -1 is the same no-field value that updateWidgets reads as the fixed mode.
        l.setLengthField(-1);
        l.setFixedLength(m_ui->fixedLengthEdit->text().toDouble());
    }
    l.setShowHistory(m_ui->showHistoryCheckBox->isChecked());
    applyWidths();
    // The offsets are not checked: text that is no number gives 0 for that axis.
    const auto offset = [](QLineEdit *edit) { return edit->text().toDouble(); };
    l.setOffset(Point3D(offset(m_ui->offsetXEdit), offset(m_ui->offsetYEdit),
                        offset(m_ui->offsetZEdit)));
    // Colours come last, after widths and offset, and one redraw follows every setter.
    applyColors();
    l.update();
    return true;
}

void SimplePolarVectorVisForm::applyWidths()
{
    SimplePolarVectorLayer &l = *m_layer;
    // Each width writes only the values of its chosen mode; the other mode's value on the layer
    // stays as it was.
    if (m_vectorWidth.variable->isChecked()) {
        l.setVectorWidthField(comboCurrentData(m_vectorWidth.field));
        l.setVectorWidthScale(m_vectorWidth.scale->text().toDouble());
    } else {
        l.setVectorWidthField(-1);
        l.setVectorWidth(m_vectorWidth.width->text().toDouble());
    }
    if (m_lineWidth.variable->isChecked()) {
        l.setLineWidthField(comboCurrentData(m_lineWidth.field));
        l.setLineWidthScale(m_lineWidth.scale->text().toDouble());
    } else {
        l.setLineWidthField(-1);
        l.setLineWidth(m_lineWidth.width->text().toDouble());
    }
}

// The line's and the sphere's style are written only while they are drawn, and the
// cross's and circle's colours only while they are.
void SimplePolarVectorVisForm::applyColors()
{
    SimplePolarVectorLayer &l = *m_layer;
    if (byValue(m_vector)) {
        l.setVectorColorField(comboCurrentData(m_vector.field));
        l.setVectorColorScale(m_vector.workingScale.get());
    } else {
        l.setVectorColorField(-1);
        l.setFixedVectorColor(m_vector.working);
    }
    // The switch is set first and read back from the layer, so the branch follows the value the
    // layer actually holds.
    l.setDrawConnectingLine(m_ui->drawConnectingLineCheckBox->isChecked());
    if (l.drawConnectingLine()) {
        if (byValue(m_line)) {
            l.setLineColorField(comboCurrentData(m_line.field));
            l.setLineColorScale(m_line.workingScale.get());
        } else {
            l.setLineColorField(-1);
            l.setFixedLineColor(m_line.working);
        }
    }
    l.setDrawSphere(m_ui->sphereGroupBox->isChecked());
    if (l.drawSphere()) {
        if (byValue(m_sphere)) {
            l.setSphereColorField(comboCurrentData(m_sphere.field));
            l.setSphereColorScale(m_sphere.workingScale.get());
        } else {
            l.setSphereColorField(-1);
            l.setFixedSphereColor(m_sphere.working);
        }
        // Both the slider percent and the layer's stored alpha go to percentAlpha.
        l.setSphereAlpha(percentAlpha(m_ui->sphereTransparencySlider->value(), m_sphereAlpha));
        // Text that is no number gives a division count of 0.
        l.setSphereDivisionCount(m_ui->numSphereDivideEdit->text().toInt());
    }
    l.setDrawXYAxis(m_ui->drawXYAxisCheckBox->isChecked());
    if (l.drawXYAxis())
        l.setXYAxisColor(m_xyAxis.working);
    l.setDrawHorizontalCircle(m_ui->drawHorizontalCircleCheckBox->isChecked());
    if (l.drawHorizontalCircle())
        l.setHorizontalCircleColor(m_circle.working);
}

// The same enabling that updateWidgets sets for the length mode.
void SimplePolarVectorVisForm::on_variableLengthRadio_clicked()
{
    m_ui->lengthFieldCombo->setEnabled(true);
    m_ui->lengthScaleEdit->setEnabled(true);
    m_ui->fixedLengthEdit->setEnabled(false);
}

void SimplePolarVectorVisForm::on_fixedLengthRadio_clicked()
{
    m_ui->lengthFieldCombo->setEnabled(false);
    m_ui->lengthScaleEdit->setEnabled(false);
    m_ui->fixedLengthEdit->setEnabled(true);
}

void SimplePolarVectorVisForm::on_variableSphereColorRadio_clicked()
{
    // Only enables controls; the mode itself is read from the radio in applyColors.
    enableRole(m_sphere, true);
}

void SimplePolarVectorVisForm::on_fixedSphereColorRadio_clicked()
{
    enableRole(m_sphere, false);
}

void SimplePolarVectorVisForm::on_sphereColorScaleButton_clicked()
{
    openScaleDialog(m_sphere);
}

void SimplePolarVectorVisForm::on_fixedSphereColorButton_clicked()
{
    // Only the working colour changes; the reference stays for the next redraw.
    chooseColor(m_sphere.colorButton, &m_sphere.working);
}

void SimplePolarVectorVisForm::on_sphereColorFieldCombo_currentIndexChanged(int)
{
    // Only the sphere's combo updates a range label, but all three colour combos replace their
    // working scale on a change of item.
    showRange(m_ui->sphereColorFieldRangeLabel, dataSet(), comboCurrentData(m_sphere.field));
    makeDefaultScale(m_sphere);
}

void SimplePolarVectorVisForm::on_variableVectorColorRadio_clicked()
{
    enableRole(m_vector, true);
}

void SimplePolarVectorVisForm::on_fixedVectorColorRadio_clicked()
{
    enableRole(m_vector, false);
}

void SimplePolarVectorVisForm::on_vectorColorScaleButton_clicked()
{
    openScaleDialog(m_vector);
}

void SimplePolarVectorVisForm::on_fixedVectorColorButton_clicked()
{
    chooseColor(m_vector.colorButton, &m_vector.working);
}

void SimplePolarVectorVisForm::on_vectorColorFieldCombo_currentIndexChanged(int)
{
    // Discards dialog edits to the vector scale on every change of item.
    makeDefaultScale(m_vector);
}

void SimplePolarVectorVisForm::on_drawConnectingLineCheckBox_clicked(bool checked)
{
    // Tied to clicked, so the setChecked in updateWidgets does not fire it; updateWidgets enables
    // the box itself.
    m_ui->lineColorGroupBox->setEnabled(checked);
}

void SimplePolarVectorVisForm::on_variableLineColorRadio_clicked()
{
    enableRole(m_line, true);
}

void SimplePolarVectorVisForm::on_fixedLineColorRadio_clicked()
{
    enableRole(m_line, false);
}

void SimplePolarVectorVisForm::on_lineColorFieldCombo_currentIndexChanged(int)
{
    makeDefaultScale(m_line);
}

void SimplePolarVectorVisForm::on_lineColorScaleButton_clicked()
{
    openScaleDialog(m_line);
}

void SimplePolarVectorVisForm::on_fixedLineColorButton_clicked()
{
    chooseColor(m_line.colorButton, &m_line.working);
}

void SimplePolarVectorVisForm::on_drawXYAxisCheckBox_stateChanged(int state)
{
    // stateChanged also fires on setChecked from updateWidgets; only a full check enables the
    // button.
    m_ui->xyAxisColorButton->setEnabled(state == Qt::Checked);
}

void SimplePolarVectorVisForm::on_xyAxisColorButton_clicked()
{
    // Picks the working colour only; drawXYAxis decides in applyColors whether it is written.
    chooseColor(m_xyAxis.button, &m_xyAxis.working);
}

void SimplePolarVectorVisForm::on_drawHorizontalCircleCheckBox_stateChanged(int state)
{
    m_ui->horizontalCircleColorButton->setEnabled(state == Qt::Checked);
}

void SimplePolarVectorVisForm::on_horizontalCircleColorButton_clicked()
{
    chooseColor(m_circle.button, &m_circle.working);
}

void SimplePolarVectorVisForm::on_variableVectorWidthRadio_clicked()
{
    // The width radios only switch which of the field, factor and width controls are live.
    enableWidth(m_vectorWidth, true);
}

void SimplePolarVectorVisForm::on_fixedVectorWidthRadio_clicked()
{
    enableWidth(m_vectorWidth, false);
}

void SimplePolarVectorVisForm::on_variableLineWidthRadio_clicked()
{
    enableWidth(m_lineWidth, true);
}

void SimplePolarVectorVisForm::on_fixedLineWidthRadio_clicked()
{
    enableWidth(m_lineWidth, false);
}
