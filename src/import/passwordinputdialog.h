#ifndef PASSWORDINPUTDIALOG_H
#define PASSWORDINPUTDIALOG_H

#include <QDialog>

#include <memory>

class KelvFileInterface;

namespace Ui {
class PasswordInputDialog;
}

// Asks for the password of an encrypted project and closes only with one that
// opens the archive, or by Cancel.
class PasswordInputDialog : public QDialog
{
    Q_OBJECT

public:
    // Without an archive any non-empty text is accepted.
    PasswordInputDialog(QWidget *parent, KelvFileInterface *archive);
    ~PasswordInputDialog() override;

    QString password() const { return m_password; }

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    std::unique_ptr<Ui::PasswordInputDialog> m_ui;
    KelvFileInterface *m_archive;
    QString m_password;
};

#endif // PASSWORDINPUTDIALOG_H
