#include "simplespherevisform.h"

SimpleSphereVisForm::SimpleSphereVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
