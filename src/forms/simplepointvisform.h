#ifndef SIMPLEPOINTVISFORM_H
#define SIMPLEPOINTVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class SimplePointVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit SimplePointVisForm(QWidget *parent);
};

#endif // SIMPLEPOINTVISFORM_H
