/*
 * Builds the message panel from its Designer form, paints it on a fixed pale yellow background and
 * fills in its texts; each button's click is forwarded unchanged as the panel's matching signal.
 */
#include "mousemodemessageform.h"

#include "glwidget.h"
#include "ui_mousemodemessageform.h"

#include <QLabel>
#include <QPushButton>

namespace {

// Nothing in this file calls show(), so a widget hidden by an empty text stays hidden even if a
// later call passes text for it.
void setTextOrHide(QLabel *label, const QString &text)
{
    if (text.isEmpty())
        label->hide();
    else
        label->setText(text);
}

void setTextOrHide(QPushButton *button, const QString &text)
{
    if (text.isEmpty())
        button->hide();
    else
        button->setText(text);
}

} // namespace

MouseModeMessageForm::MouseModeMessageForm(GLWidget *view)
    : QWidget(view), m_ui(std::make_unique<Ui::MouseModeMessageForm>())
{
    m_ui->setupUi(this);
    QPalette palette = this->palette();
    // QPalette::All sets the colour for the active, inactive and disabled groups alike;
    // autoFillBackground is what makes a child widget paint its Window colour at all.
    palette.setColor(QPalette::All, QPalette::Window, QColor(255, 248, 160));
    setPalette(palette);
    setAutoFillBackground(true);
}

MouseModeMessageForm::~MouseModeMessageForm() = default;

void MouseModeMessageForm::setTexts(const QString &message, const QString &secondMessage,
                                    const QString &okLabel, const QString &cancelLabel,
                                    const QString &midLabel)
{
    Q_UNUSED(secondMessage);
    setTextOrHide(m_ui->label1, message);
    setTextOrHide(m_ui->okButton, okLabel);
    setTextOrHide(m_ui->cancelButton, cancelLabel);
    setTextOrHide(m_ui->midButton, midLabel);
}

void MouseModeMessageForm::on_okButton_clicked()
{
    emit okClicked();
}

void MouseModeMessageForm::on_cancelButton_clicked()
{
    emit cancelClicked();
}

void MouseModeMessageForm::on_midButton_clicked()
{
    emit midButtonClicked();
}
