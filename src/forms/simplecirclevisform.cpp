/*
 * Sets up the circle style form. The designer UI is built, then its widgets are handed to the
 * SimpleShapeVisForm base, which drives them. The base also gets the warning shown for an empty
 * circle size.
 */
#include "simplecirclevisform.h"

#include "ui_simplecirclevisform.h"

SimpleCircleVisForm::SimpleCircleVisForm(QWidget *parent)
    : SimpleShapeVisForm(parent, tr("Please input the size of the circle."))
    , m_ui(new Ui::SimpleCircleVisForm)
{
    m_ui->setupUi(this);
    // Must come after setupUi, because the widget pointers passed here are created there.
    setControls({m_ui->variableSizeRadioButton, m_ui->fixedSizeRadioButton,
                 m_ui->valueFieldComboBox, m_ui->valueFieldRangeLabel, m_ui->scaleFactorEdit,
                 m_ui->sizeEdit, m_ui->planeComboBox, m_ui->angleSpinBox,
                 m_ui->variableColorRadioButton, m_ui->fixedColorRadioButton,
                 m_ui->colorFieldCombo, m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->colorButton});
}

SimpleCircleVisForm::~SimpleCircleVisForm() = default;
