/*
 * Sphere style form: after setupUi it passes its generated controls to
 * SimpleGlyphVisForm::setControls in the order colour, size, then the division edit, and
 * everything else comes from that base.
 */
#include "simplespherevisform.h"

#include "ui_simplespherevisform.h"

SimpleSphereVisForm::SimpleSphereVisForm(QWidget *parent)
    : SimpleGlyphVisForm(parent, tr("Please input the size of the sphere."))
    , m_ui(new Ui::SimpleSphereVisForm)
{
    m_ui->setupUi(this);
    setControls({m_ui->variableColorRadioButton, m_ui->fixedColorRadioButton,
                 m_ui->colorFieldCombo, m_ui->colorFieldRangeLabel, m_ui->colorScaleButton,
                 m_ui->colorButton, m_ui->variableSizeRadioButton, m_ui->fixedSizeRadioButton,
                 m_ui->sizeFieldComboBox, m_ui->sizeFieldRangeLabel, m_ui->scaleFactorEdit,
                 m_ui->sizeEdit, m_ui->numDivideEdit});
}

SimpleSphereVisForm::~SimpleSphereVisForm() = default;
