/*
 * Wraps QMessageBox in modal helpers, each of which blocks until the user closes the box. The
 * warning helper uses the critical icon and the caution helper the warning icon. askYesNo builds
 * its own box, so its buttons carry translated labels and a chosen default.
 */
#include "messageboxes.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QString applicationTitle = QStringLiteral("KELVA");

void showWarning(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void showWarning(QWidget *parent, const QString &text)
{
    showWarning(parent, text, applicationTitle);
}

void showInformation(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

void showCaution(QWidget *parent, const QString &text, const QString &title)
{
    QMessageBox::warning(parent, title, text, QMessageBox::Ok);
}

int askYesNo(QWidget *parent, const QString &text, const QString &title, bool noByDefault)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QPushButton *yes = box.addButton(QCoreApplication::translate("QObject", "Yes"),
                                     QMessageBox::YesRole);
    QPushButton *no = box.addButton(QCoreApplication::translate("QObject", "No"),
                                    QMessageBox::NoRole);
    box.setDefaultButton(noByDefault ? no : yes);
    box.exec();
    if (box.clickedButton() == yes)
        return 0;
    // Any other way out of the box, with neither button clicked, yields -1.
    return box.clickedButton() == no ? 1 : -1;
}
