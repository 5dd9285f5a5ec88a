#include "simplecirclevisform.h"

SimpleCircleVisForm::SimpleCircleVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
