#ifndef SIMPLESPHEREVISFORM_H
#define SIMPLESPHEREVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimpleSphereVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimpleSphereVisForm(QWidget *parent);
};

#endif // SIMPLESPHEREVISFORM_H
