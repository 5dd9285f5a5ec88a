/*
 * Turns off auto-default on every push button in the dialog, nested ones included, then makes the
 * given button default; null leaves none.
 */
#include "dialogbuttons.h"

#include <QDialog>
#include <QPushButton>

namespace DialogButtons {

void setDefaultButton(QDialog *dialog, QPushButton *defaultButton)
{
    for (QPushButton *button : dialog->findChildren<QPushButton *>())
        button->setAutoDefault(false);
    if (defaultButton)
        defaultButton->setDefault(true);
}

} // namespace DialogButtons
