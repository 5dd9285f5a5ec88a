/*
 * Builds the generated hexahedron UI and hands its widgets to the shared glyph form, with the
 * width group in the size slot and a null divisions edit, since the square section is fixed. The
 * messages go in Messages order: length, width scale, then width.
 */
#include "zelvohexavisform.h"

#include "ui_zelvohexavisform.h"
#include "zelvohexalayer.h"

ZelvoHexaVisForm::ZelvoHexaVisForm(QWidget *parent)
    : ZelvoGlyphVisForm(parent, ZelvoHexaLayer::KindCode,
                        {tr("Please input the length of the hexahedron."),
                         tr("Please input the width scaling factor."),
                         tr("Please input the width of the hexahedron.")})
    , m_ui(new Ui::ZelvoHexaVisForm)
{
    m_ui->setupUi(this);
    // This is a positional aggregate that must follow the field order of Controls and
    // ShapeControls. Swapping two pointers of the same type still compiles but wires the wrong
    // widget.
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
                 {m_ui->variableWidthRadioButton, m_ui->widthFieldCombo,
                  m_ui->widthFieldRangeLabel, m_ui->widthScaleFactorEdit,
                  m_ui->fixedWidthRadioButton, m_ui->fixedWidthEdit},
                 nullptr});
}

ZelvoHexaVisForm::~ZelvoHexaVisForm() = default;

// The width widgets are the size group, so their slots forward to the base's size-group helpers.
void ZelvoHexaVisForm::on_widthFieldCombo_currentIndexChanged(int)
{
    showSizeRange();
}

void ZelvoHexaVisForm::on_variableWidthRadioButton_clicked()
{
    enableSizeGroup();
}

void ZelvoHexaVisForm::on_fixedWidthRadioButton_clicked()
{
    enableSizeGroup();
}
