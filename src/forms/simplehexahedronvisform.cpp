#include "simplehexahedronvisform.h"

SimpleHexaHedronVisForm::SimpleHexaHedronVisForm(QWidget *parent)
    : PlaceholderVisForm(parent)
{
}
