/*
 * OK refuses empty text. When an archive was given, it also tests the text's Latin-1 bytes against
 * the archive and keeps the text only if they open it. Cancel rejects with no password kept.
 */
#include "passwordinputdialog.h"
#include "ui_passwordinputdialog.h"

#include "kelvfileinterface.h"
#include "messageboxes.h"

PasswordInputDialog::PasswordInputDialog(QWidget *parent, KelvFileInterface *archive)
    : QDialog(parent)
    , m_ui(std::make_unique<Ui::PasswordInputDialog>())
    , m_archive(archive)
{
    m_ui->setupUi(this);
}

PasswordInputDialog::~PasswordInputDialog()
{
    // The kept password is overwritten before the dialog goes away.
    m_password.fill(QLatin1Char('\0'));
}

void PasswordInputDialog::on_okButton_clicked()
{
    const QString typed = m_ui->lineEdit->text();
    if (typed.isEmpty()) {
        showWarning(this, tr("Please input password."), QStringLiteral("KELVA"));
        return;
    }
    if (m_archive) {
        QByteArray latin1 = typed.toLatin1();
        const bool opens = m_archive->testArchivePassword(latin1.constData());
        // The Latin-1 copy is zeroed right after the test, so the password bytes do not stay in
        // that buffer whichever way the test went.
        latin1.fill('\0');
        if (!opens) {
            showWarning(this, tr("Wrong password."), QStringLiteral("KELVA"));
            return;
        }
    }
    m_password = typed;
    accept();
}

void PasswordInputDialog::on_cancelButton_clicked()
{
    reject();
}
