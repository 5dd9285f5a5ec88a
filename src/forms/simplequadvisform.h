#ifndef SIMPLEQUADVISFORM_H
#define SIMPLEQUADVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimpleQuadVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimpleQuadVisForm(QWidget *parent);
};

#endif // SIMPLEQUADVISFORM_H
