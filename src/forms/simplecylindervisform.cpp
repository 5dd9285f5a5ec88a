/*
 * Sets up the cylinder style form. The designer UI is built, then its widgets, including the
 * divisions edit, are handed to the SimpleGlyphVisForm base. The base drives these widgets and
 * warns with the given text when the size is empty.
 */
#include "simplecylindervisform.h"

#include "ui_simplecylindervisform.h"

SimpleCylinderVisForm::SimpleCylinderVisForm(QWidget *parent)
    : SimpleGlyphVisForm(parent, tr("Please input the size of the cylinder."))
    , m_ui(new Ui::SimpleCylinderVisForm)
{
    m_ui->setupUi(this);
    // setControls writes defaults into the size, scale and colour widgets, so it needs the widgets
    // that setupUi created.
    setControls({m_ui->variableColorRadioButton, m_ui->fixedColorRadioButton,
                 m_ui->colorFieldCombo, m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->colorButton, m_ui->variableSizeRadioButton, m_ui->fixedSizeRadioButton,
                 m_ui->sizeFieldComboBox, m_ui->sizeFieldRangeLabel, m_ui->scaleFactorEdit,
                 m_ui->sizeEdit, m_ui->numDivideEdit});
}

SimpleCylinderVisForm::~SimpleCylinderVisForm() = default;
