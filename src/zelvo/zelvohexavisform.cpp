#include "zelvohexavisform.h"

ZelvoHexaVisForm::ZelvoHexaVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
