#ifndef SIMPLEPOLYLINEVISFORM_H
#define SIMPLEPOLYLINEVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimplePolylineVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimplePolylineVisForm(QWidget *parent);
};

#endif // SIMPLEPOLYLINEVISFORM_H
