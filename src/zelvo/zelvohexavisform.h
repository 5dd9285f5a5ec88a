#ifndef ZELVOHEXAVISFORM_H
#define ZELVOHEXAVISFORM_H

#include "placeholdervisform.h"

// Interim: shows that this layer kind cannot be styled yet.
class ZelvoHexaVisForm : public PlaceholderVisForm
{
    Q_OBJECT

public:
    explicit ZelvoHexaVisForm(QWidget *parent);
};

#endif // ZELVOHEXAVISFORM_H
