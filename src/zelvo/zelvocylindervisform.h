#ifndef ZELVOCYLINDERVISFORM_H
#define ZELVOCYLINDERVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class ZelvoCylinderVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit ZelvoCylinderVisForm(QWidget *parent);
};

#endif // ZELVOCYLINDERVISFORM_H
