#include "contourlinevisform.h"

ContourLineVisForm::ContourLineVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
