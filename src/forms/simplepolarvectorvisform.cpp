#include "simplepolarvectorvisform.h"

SimplePolarVectorVisForm::SimplePolarVectorVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
