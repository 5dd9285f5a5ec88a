#ifndef SIMPLEPOLARVECTORVISFORM_H
#define SIMPLEPOLARVECTORVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimplePolarVectorVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimplePolarVectorVisForm(QWidget *parent);
};

#endif // SIMPLEPOLARVECTORVISFORM_H
