#ifndef SIMPLEHEXAHEDRONVISFORM_H
#define SIMPLEHEXAHEDRONVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimpleHexaHedronVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimpleHexaHedronVisForm(QWidget *parent);
};

#endif // SIMPLEHEXAHEDRONVISFORM_H
