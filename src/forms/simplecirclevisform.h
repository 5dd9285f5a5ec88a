#ifndef SIMPLECIRCLEVISFORM_H
#define SIMPLECIRCLEVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimpleCircleVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimpleCircleVisForm(QWidget *parent);
};

#endif // SIMPLECIRCLEVISFORM_H
