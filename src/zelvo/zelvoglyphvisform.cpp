/*
 * Binds the form to one Zelvo glyph layer of its kind code and keeps a Style copy of the layer's
 * settings, which the controls show until Apply writes them back. setLayer fills the column combos
 * from the data set, copies the style and the layer's colour scale, then calls updateWidgets to
 * show each group. applyConfig stops at the first input checkInputs rejects; otherwise it writes
 * time, colour, the three shape groups and the division count, then updates the layer. Two colour
 * scales are kept: the reference stays as the layer had it, and the working one is edited, swapped
 * for a default when the colour column changes, and handed over on Apply.
 */
#include "zelvoglyphvisform.h"

#include "colorscale.h"
#include "colorswatch.h"
#include "messageboxes.h"
#include "zelvocylinderlayer.h"
#include "zelvodataset.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

namespace {

// Column type codes as componentType reports them; ZelvoIntField's getType gives 0 and
// ZelvoStringListField's gives 3, matching NumberType and TextListType.
const int NumberType = 0;
const int RealType = 1;
const int TextListType = 3;
const int ColorNameType = 8;

QString numberText(double value)
{
    // Six significant digits: 0.1234567 shows as "0.123457", and 1234567 as "1.23457e+06".
    return QString::number(value, 'g', 6);
}

} // namespace

ZelvoGlyphVisForm::ZelvoGlyphVisForm(QWidget *parent, int kindCode, const Messages &messages)
    : VisWidgetBase(parent)
    , m_kindCode(kindCode)
    , m_messages(messages)
{
}

ZelvoGlyphVisForm::~ZelvoGlyphVisForm() = default;

void ZelvoGlyphVisForm::setControls(const Controls &controls)
{
    m_controls = controls;
    // Before any layer is bound, m_chosenColor is blue, so the swatch shows blue.
    m_controls.color->setIcon(QIcon(colorSwatchIcon(m_chosenColor)));
}

DataSet *ZelvoGlyphVisForm::dataSet() const
{
    // m_layer is a QPointer, so once the layer is destroyed this returns null as well.
    return m_layer ? m_layer->dataSet() : nullptr;
}

void ZelvoGlyphVisForm::setLayer(VisualizationLayer *layer)
{
    // A layer of another class or another kind code leaves the form unbound, and updateWidgets and
    // applyConfig then return at once.
    auto *glyphLayer = qobject_cast<ZelvoCylinderLayer *>(layer);
    m_layer = glyphLayer && glyphLayer->kindCode() == m_kindCode ? glyphLayer : nullptr;
    if (!m_layer)
        return;
    fillCombos();
    copyLayerStyle();
    // A layer without a scale must not inherit the last layer's.
    m_referenceScale = copyColorScale(m_layer->colorScale());
    // The working copy can be replaced by the combo slot or edited in the scale editor, while the
    // reference stays untouched so updateWidgets can restore it.
    m_workingScale = copyColorScale(m_layer->colorScale());
    // m_chosenColor is what fixed-colour Apply writes; the colour button changes it without
    // touching m_style.
    m_chosenColor = m_style.color;
    updateWidgets();
}

// Numbers size and colour the glyphs, text lists colour them, colour names give
// each record its own colour; other columns serve nothing here.
void ZelvoGlyphVisForm::fillCombos()
{
    const QList<QComboBox *> combos{m_controls.timeField, m_controls.colorField,
                                    m_controls.objectColorField, m_controls.position.field,
                                    m_controls.length.field, m_controls.size.field};
    // While the combos are cleared and refilled, the blockers keep currentIndexChanged from
    // reaching the slots, which would otherwise read half-filled combos. Every blocker is released
    // when the vector goes out of scope at the end of the function.
    std::vector<std::unique_ptr<QSignalBlocker>> blockers;
    for (QComboBox *combo : combos) {
        blockers.push_back(std::make_unique<QSignalBlocker>(combo));
        combo->clear();
    }
    // Data columns are never added to the time combo; its one item carries the layer's
    // DataTimeColumn.
    m_controls.timeField->addItem(tr("<Data time>"), ZelvoCylinderLayer::DataTimeColumn);
    const DataSet *data = dataSet();
    // Each item carries its column index c, which comboCurrentData returns later. For example, a
    // real column at index 2 lands in the colour, position, length and size combos, each with data
    // 2.
    for (int c = 0; c < data->componentCount(); ++c) {
        const int type = data->componentType(c);
        const QString name = data->componentName(c);
        if (type == NumberType || type == RealType) {
            for (QComboBox *combo : {m_controls.colorField, m_controls.position.field,
                                     m_controls.length.field, m_controls.size.field})
                combo->addItem(name, c);
        } else if (type == TextListType) {
            m_controls.colorField->addItem(name, c);
        } else if (type == ColorNameType) {
            m_controls.objectColorField->addItem(name, c);
        }
    }
    // A choice by value needs an item to choose.
    m_controls.variableColor->setEnabled(m_controls.colorField->count() > 0);
    m_controls.objectColor->setEnabled(m_controls.objectColorField->count() > 0);
    // A shape group's by-value button is disabled when no numeric column exists, so only its fixed
    // mode can be picked.
    for (const ShapeControls *group : {&m_controls.position, &m_controls.length, &m_controls.size})
        group->variable->setEnabled(group->field->count() > 0);
}

void ZelvoGlyphVisForm::copyLayerStyle()
{
    m_style.timeField = m_layer->timeField();
    m_style.showHistory = m_layer->showHistory();
    m_style.colorField = m_layer->colorField();
    m_style.objectColorField = m_layer->objectColorField();
    m_style.color = m_layer->fixedColor();
    m_style.positionField = m_layer->positionField();
    m_style.lengthField = m_layer->lengthField();
    m_style.sizeField = m_layer->sizeField();
    m_style.positionScale = m_layer->positionScale();
    m_style.sizeScale = m_layer->sizeScale();
    m_style.lengthScale = m_layer->lengthScale();
    m_style.basePosition = m_layer->basePosition();
    m_style.length = m_layer->length();
    m_style.size = m_layer->size();
    m_style.divisionCount = m_layer->divisionCount();
}

// Choosing the layer's items may run the combos' slots; the layer's own scale is put
// back into the working scale afterwards.
void ZelvoGlyphVisForm::updateWidgets()
{
    if (!m_layer)
        return;
    showTimeSeries();
    showColorMode();
    showShape(m_controls.position, m_style.positionField, m_style.positionScale,
              m_style.basePosition);
    showShape(m_controls.length, m_style.lengthField, m_style.lengthScale, m_style.length);
    showShape(m_controls.size, m_style.sizeField, m_style.sizeScale, m_style.size);
    if (m_controls.divisions)
        m_controls.divisions->setText(QString::number(m_style.divisionCount));
    // This runs last because setComboCurrentData in showColorMode can fire
    // on_colorFieldCombo_currentIndexChanged, which swaps in a default scale.
    if (m_referenceScale)
        m_workingScale = copyColorScale(m_referenceScale.get());
}

void ZelvoGlyphVisForm::showTimeSeries()
{
    // A time field of -1 means the layer is not a time series.
    const bool on = m_style.timeField != -1;
    m_controls.timeSeries->setChecked(on);
    if (on) {
        m_controls.showHistory->setChecked(m_style.showHistory);
        setComboCurrentData(m_controls.timeField, m_style.timeField);
    }
    // setChecked does not emit clicked, so the slot is called here to enable or disable the time
    // combo and the history box for this layer.
    on_timeSeriesCheckBox_clicked();
}

void ZelvoGlyphVisForm::showColorMode()
{
    // The mode is chosen in this order: by value, then by the records' colour column, then fixed.
    // A mode whose combo is empty falls through, so colorField -1 with objectColorField 4 and a
    // filled colour-name combo picks object colour.
    if (m_style.colorField != -1 && m_controls.colorField->count() > 0) {
        m_controls.variableColor->setChecked(true);
        setComboCurrentData(m_controls.colorField, m_style.colorField);
    } else if (m_style.objectColorField == -1 || m_controls.objectColorField->count() == 0) {
        m_controls.fixedColor->setChecked(true);
    } else {
        m_controls.objectColor->setChecked(true);
        setComboCurrentData(m_controls.objectColorField, m_style.objectColorField);
    }
    m_controls.color->setIcon(QIcon(colorSwatchIcon(m_style.color)));
    // The combo keeps its entry when it shows the same index for another layer.
    showRange(m_controls.colorFieldRange, dataSet(),
              m_controls.colorField->count() > 0 ? comboCurrentData(m_controls.colorField) : -1);
    // As with the time box, setChecked does not run the radio slots, so the enabling is done here.
    enableColorWidgets();
}

void ZelvoGlyphVisForm::enableColorWidgets()
{
    const bool byValue = m_controls.variableColor->isChecked();
    m_controls.colorField->setEnabled(byValue);
    m_controls.colorScale->setEnabled(byValue);
    m_controls.objectColorField->setEnabled(m_controls.objectColor->isChecked());
    m_controls.color->setEnabled(m_controls.fixedColor->isChecked());
}

void ZelvoGlyphVisForm::showShape(const ShapeControls &group, int field, double scale,
                                  double fixedValue)
{
    // Only the edit of the mode being shown is rewritten; the other keeps its earlier text.
    if (field == -1 || group.field->count() == 0) {
        group.fixed->setChecked(true);
        group.fixedValue->setText(numberText(fixedValue));
    } else {
        group.variable->setChecked(true);
        setComboCurrentData(group.field, field);
        group.scaleFactor->setText(numberText(scale));
    }
    showRangeOf(group);
    enableShapeGroup(group);
}

void ZelvoGlyphVisForm::showRangeOf(const ShapeControls &group)
{
    // An empty combo has no current item, so -1 goes to showRange in that case.
    showRange(group.range, dataSet(), group.field->count() > 0 ? comboCurrentData(group.field) : -1);
}

void ZelvoGlyphVisForm::enableShapeGroup(const ShapeControls &group)
{
    const bool byValue = group.variable->isChecked();
    group.field->setEnabled(byValue);
    group.scaleFactor->setEnabled(byValue);
    group.fixedValue->setEnabled(group.fixed->isChecked());
}

void ZelvoGlyphVisForm::showSizeRange()
{
    showRangeOf(m_controls.size);
}

void ZelvoGlyphVisForm::enableSizeGroup()
{
    enableShapeGroup(m_controls.size);
}

// Only emptiness is checked: text that is no number applies 0.
bool ZelvoGlyphVisForm::checkInputs()
{
    const bool colorItemMissing =
        (m_controls.variableColor->isChecked() && m_controls.colorField->count() == 0)
        || (m_controls.objectColor->isChecked() && m_controls.objectColorField->count() == 0);
    if (colorItemMissing) {
        showWarning(this, tr("Please specify the item."));
        return false;
    }
    // The && operators stop at the first failing group, so at most one warning is shown, checked
    // in the order position, length, size.
    return checkShapeGroup(m_controls.position, tr("Please input the position scaling factor."),
                           tr("Please input the position from base point."))
        && checkShapeGroup(m_controls.length, tr("Please input the length scaling factor."),
                           m_messages.length)
        && checkShapeGroup(m_controls.size, m_messages.sizeScale, m_messages.size);
}

bool ZelvoGlyphVisForm::checkShapeGroup(const ShapeControls &group, const QString &scaleMessage,
                                        const QString &fixedMessage)
{
    QString message;
    // The scale edit is checked only in by-value mode and the fixed edit only in fixed mode, so an
    // empty edit of the mode not chosen passes.
    if (group.variable->isChecked()) {
        if (group.field->count() == 0)
            message = tr("Please specify the item.");
        else if (group.scaleFactor->text().isEmpty())
            message = scaleMessage;
    } else if (group.fixedValue->text().isEmpty()) {
        message = fixedMessage;
    }
    if (message.isEmpty())
        return true;
    showWarning(this, message);
    return false;
}

bool ZelvoGlyphVisForm::applyConfig()
{
    // When a check fails, nothing is written and the layer keeps every setting.
    if (!m_layer || !checkInputs())
        return false;
    // With the time series off, the layer gets -1 and its history display is turned off.
    if (m_controls.timeSeries->isChecked()) {
        m_layer->setTimeField(comboCurrentData(m_controls.timeField));
        m_layer->setShowHistory(m_controls.showHistory->isChecked());
    } else {
        m_layer->setTimeField(-1);
        m_layer->setShowHistory(false);
    }
    applyColor();
    applyShape(m_controls.position, &ZelvoCylinderLayer::setPositionField,
               &ZelvoCylinderLayer::setPositionScale, &ZelvoCylinderLayer::setBasePosition);
    applyShape(m_controls.length, &ZelvoCylinderLayer::setLengthField,
               &ZelvoCylinderLayer::setLengthScale, &ZelvoCylinderLayer::setLength);
    applyShape(m_controls.size, &ZelvoCylinderLayer::setSizeField,
               &ZelvoCylinderLayer::setSizeScale, &ZelvoCylinderLayer::setSize);
    // Only forms with a divisions edit write a count; text that is not a number gives toInt 0.
    if (m_controls.divisions)
        m_layer->setDivisionCount(m_controls.divisions->text().toInt());
    // update runs once, after every setter.
    m_layer->update();
    return true;
}

// The value of the mode not chosen stays as the layer has it.
void ZelvoGlyphVisForm::applyShape(const ShapeControls &group, ColumnSetter setField,
                                   NumberSetter setScale, NumberSetter setFixed)
{
    // The member pointers let one routine serve all three groups; for the length group they
    // resolve to setLengthField, setLengthScale and setLength.
    ZelvoCylinderLayer *layer = m_layer;
    if (group.variable->isChecked()) {
        (layer->*setField)(comboCurrentData(group.field));
        (layer->*setScale)(group.scaleFactor->text().toDouble());
    } else {
        (layer->*setField)(-1);
        (layer->*setFixed)(group.fixedValue->text().toDouble());
    }
}

void ZelvoGlyphVisForm::applyColor()
{
    if (m_controls.variableColor->isChecked()) {
        const int column = comboCurrentData(m_controls.colorField);
        // The working scale is still null when the layer had none and the colour combo never
        // changed, so a default for the chosen column is made first.
        if (!m_workingScale)
            m_workingScale = createDefaultColorScale(dataSet(), column);
        m_layer->setColorField(column);
        m_layer->setObjectColorField(-1);
        m_layer->setColorScale(m_workingScale.get());
    } else if (m_controls.objectColor->isChecked()) {
        m_layer->setColorField(-1);
        m_layer->setObjectColorField(comboCurrentData(m_controls.objectColorField));
    } else {
        m_layer->setColorField(-1);
        m_layer->setObjectColorField(-1);
        // Fixed mode writes m_chosenColor, which only the colour button or setLayer change.
        m_layer->setColor(m_chosenColor);
    }
}

void ZelvoGlyphVisForm::on_variableColorRadioButton_clicked()
{
    enableColorWidgets();
}

void ZelvoGlyphVisForm::on_fixedColorRadioButton_clicked()
{
    enableColorWidgets();
}

void ZelvoGlyphVisForm::on_objectColorRadioButton_clicked()
{
    enableColorWidgets();
}

void ZelvoGlyphVisForm::on_colorFieldCombo_currentIndexChanged(int)
{
    // The slot can run with no layer bound or with an empty combo, where comboCurrentData has no
    // item to read.
    if (!m_layer || m_controls.colorField->count() == 0)
        return;
    const int column = comboCurrentData(m_controls.colorField);
    showRange(m_controls.colorFieldRange, dataSet(), column);
    // Changing the column drops any edits to the working scale in favour of the new column's
    // default.
    m_workingScale = createDefaultColorScale(dataSet(), column);
}

void ZelvoGlyphVisForm::on_colorScaleButton_clicked()
{
    if (!m_layer || m_controls.colorField->count() == 0)
        return;
    const int column = comboCurrentData(m_controls.colorField);
    if (!m_workingScale)
        m_workingScale = createDefaultColorScale(dataSet(), column);
    // If no default scale could be made for the column, the editor is not opened.
    if (!m_workingScale)
        return;
    editColorScale(m_workingScale.get(), dataSet(), summaryStep(), column);
}

void ZelvoGlyphVisForm::on_colorButton_clicked()
{
    // m_chosenColor is passed by address for chooseColor to update along with the button.
    chooseColor(m_controls.color, &m_chosenColor);
}

void ZelvoGlyphVisForm::on_variablePosRadioButton_clicked()
{
    enableShapeGroup(m_controls.position);
}

void ZelvoGlyphVisForm::on_fixedPosRadioButton_clicked()
{
    enableShapeGroup(m_controls.position);
}

void ZelvoGlyphVisForm::on_posFieldCombo_currentIndexChanged(int)
{
    showRangeOf(m_controls.position);
}

void ZelvoGlyphVisForm::on_variableLengthRadioButton_clicked()
{
    enableShapeGroup(m_controls.length);
}

void ZelvoGlyphVisForm::on_fixedLengthRadioButton_clicked()
{
    enableShapeGroup(m_controls.length);
}

void ZelvoGlyphVisForm::on_lengthFieldCombo_currentIndexChanged(int)
{
    showRangeOf(m_controls.length);
}

void ZelvoGlyphVisForm::on_timeSeriesCheckBox_clicked()
{
    // The time column and the history option are usable only while the time series box is checked.
    const bool on = m_controls.timeSeries->isChecked();
    m_controls.timeField->setEnabled(on);
    m_controls.showHistory->setEnabled(on);
}
