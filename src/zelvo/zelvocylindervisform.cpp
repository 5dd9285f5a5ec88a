#include "zelvocylindervisform.h"

ZelvoCylinderVisForm::ZelvoCylinderVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
