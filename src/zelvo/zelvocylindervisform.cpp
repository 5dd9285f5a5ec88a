/*
 * Sets up the cylinder layer's style form on the shared glyph form. The constructor hands the base
 * three input prompts and the designed widgets in a fixed grouping, and the radius slots pass
 * radius events on to the base form's size handling.
 */
#include "zelvocylindervisform.h"

#include "ui_zelvocylindervisform.h"
#include "zelvocylinderlayer.h"

// The base form gets three prompts in this order: length, radius scaling factor, radius.
ZelvoCylinderVisForm::ZelvoCylinderVisForm(QWidget *parent)
    : ZelvoGlyphVisForm(parent, ZelvoCylinderLayer::KindCode,
                        {tr("Please input the length of the cylinder."),
                         tr("Please input the radius scaling factor."),
                         tr("Please input the radius of the cylinder.")})
    , m_ui(new Ui::ZelvoCylinderVisForm)
{
    // setupUi must run before setControls, because it creates the widgets whose pointers are
    // handed over next; before it, those pointers are null.
    m_ui->setupUi(this);
    // Position, length and radius each go in as an inner group of six widgets, always in the same
    // order: variable radio button, field combo, range label, scale edit, fixed radio button,
    // fixed edit.
    setControls({m_ui->timeSeriesCheckBox, m_ui->timeFieldCombo, m_ui->showHistoryCheckBox,
                 m_ui->variableColorRadioButton, m_ui->colorFieldCombo,
                 m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->objectColorRadioButton, m_ui->objectColorCombo,
                 m_ui->fixedColorRadioButton, m_ui->colorButton,
                 {m_ui->variablePosRadioButton, m_ui->posFieldCombo, m_ui->posFieldRangeLabel,
                  m_ui->posScaleFactorEdit, m_ui->fixedPosRadioButton, m_ui->fixedPosEdit},
                 {m_ui->variableLengthRadioButton, m_ui->lengthFieldCombo,
                  m_ui->lengthFieldRangeLabel, m_ui->lengthScaleFactorEdit,
                  m_ui->fixedLengthRadioButton, m_ui->fixedLengthEdit},
                 {m_ui->variableRadiusRadioButton, m_ui->radiusFieldCombo,
                  m_ui->radiusFieldRangeLabel, m_ui->radiusScaleFactorEdit,
                  m_ui->fixedRadiusRadioButton, m_ui->fixedRadiusEdit},
                 m_ui->numDivideEdit});
}

ZelvoCylinderVisForm::~ZelvoCylinderVisForm() = default;

// Radius plays the part of the size here, so a new radius column refreshes the size range display.
void ZelvoCylinderVisForm::on_radiusFieldCombo_currentIndexChanged(int)
{
    showSizeRange();
}

// Both radius modes lead to the same enableSizeGroup call.
void ZelvoCylinderVisForm::on_variableRadiusRadioButton_clicked()
{
    enableSizeGroup();
}

void ZelvoCylinderVisForm::on_fixedRadiusRadioButton_clicked()
{
    enableSizeGroup();
}
