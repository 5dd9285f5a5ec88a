/*
 * Builds the hexahedron form by setting up its generated widgets and passing them to the shared
 * glyph base, which does the rest.
 */
#include "simplehexahedronvisform.h"

#include "ui_simplehexahedronvisform.h"

SimpleHexaHedronVisForm::SimpleHexaHedronVisForm(QWidget *parent)
    : SimpleGlyphVisForm(parent, tr("Please input the size of the hexahedron."))
    , m_ui(new Ui::SimpleHexaHedronVisForm)
{
    m_ui->setupUi(this);
    // The order follows the Controls fields, with null divisions because a hexahedron has no
    // division count.
    setControls({m_ui->variableColorRadioButton, m_ui->fixedColorRadioButton,
                 m_ui->colorFieldCombo, m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->colorButton, m_ui->variableSizeRadioButton, m_ui->fixedSizeRadioButton,
                 m_ui->sizeFieldComboBox, m_ui->sizeFieldRangeLabel, m_ui->scaleFactorEdit,
                 m_ui->sizeEdit, nullptr});
}

SimpleHexaHedronVisForm::~SimpleHexaHedronVisForm() = default;
