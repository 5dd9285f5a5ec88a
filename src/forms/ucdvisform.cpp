#include "ucdvisform.h"

UcdVisForm::UcdVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
