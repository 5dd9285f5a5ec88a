#ifndef MESSAGEBOXES_H
#define MESSAGEBOXES_H

#include <QString>

class QWidget;

// The program's name, titling the shared boxes; the main window sets it.
extern QString applicationTitle;

// Modal boxes shared by the program's dialogs.
void showWarning(QWidget *parent, const QString &text, const QString &title);
void showWarning(QWidget *parent, const QString &text);
void showInformation(QWidget *parent, const QString &text, const QString &title);
// Warning icon: the work is done, but not all of it as the user may think.
void showCaution(QWidget *parent, const QString &text, const QString &title);

// 0 for "Yes", 1 for "No"; callers take only 0 as consent. "Yes" is the
// default answer unless noByDefault is set.
int askYesNo(QWidget *parent, const QString &text, const QString &title, bool noByDefault = false);

#endif // MESSAGEBOXES_H
