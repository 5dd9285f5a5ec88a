#include "simplepointvisform.h"

SimplePointVisForm::SimplePointVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
