#ifndef UCDVISFORM_H
#define UCDVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class UcdVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit UcdVisForm(QWidget *parent);
};

#endif // UCDVISFORM_H
