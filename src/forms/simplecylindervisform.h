#ifndef SIMPLECYLINDERVISFORM_H
#define SIMPLECYLINDERVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimpleCylinderVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimpleCylinderVisForm(QWidget *parent);
};

#endif // SIMPLECYLINDERVISFORM_H
