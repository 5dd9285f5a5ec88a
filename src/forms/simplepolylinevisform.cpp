#include "simplepolylinevisform.h"

SimplePolylineVisForm::SimplePolylineVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
