#include "simplequadvisform.h"

SimpleQuadVisForm::SimpleQuadVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
