#ifndef CONTOURLINEVISFORM_H
#define CONTOURLINEVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class ContourLineVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit ContourLineVisForm(QWidget *parent);
};

#endif // CONTOURLINEVISFORM_H
