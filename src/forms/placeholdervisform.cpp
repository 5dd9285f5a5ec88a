/*
 * A form with only its designer UI, for layer kinds without style settings. Every override does
 * nothing, and applyConfig reports false.
 */
#include "placeholdervisform.h"

#include "ui_placeholdervisform.h"

PlaceholderVisForm::PlaceholderVisForm(QWidget *parent)
    : VisWidgetBase(parent)
    , m_ui(new Ui::PlaceholderVisForm)
{
    m_ui->setupUi(this);
}

PlaceholderVisForm::~PlaceholderVisForm() = default;

void PlaceholderVisForm::setLayer(VisualizationLayer *)
{
}
