#include "simplecylindervisform.h"

SimpleCylinderVisForm::SimpleCylinderVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
