#ifndef DIALOGBUTTONS_H
#define DIALOGBUTTONS_H

class QDialog;
class QPushButton;

// Enter in a dialog presses its default button the way the Windows dialog
// manager does: the button given (its OK), or none at all. No other push
// button takes that part, neither by standing first after the focus nor by
// having had the focus.
namespace DialogButtons {
void setDefaultButton(QDialog *dialog, QPushButton *defaultButton);
}

#endif // DIALOGBUTTONS_H
