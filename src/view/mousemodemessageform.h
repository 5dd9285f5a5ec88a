#ifndef MOUSEMODEMESSAGEFORM_H
#define MOUSEMODEMESSAGEFORM_H

#include <QWidget>

#include <memory>

class GLWidget;

namespace Ui {
class MouseModeMessageForm;
}

// A pale panel over the view's top-left corner with a message and up to three
// buttons, shown while a mouse mode entered with a message runs.
class MouseModeMessageForm : public QWidget
{
    Q_OBJECT

public:
    explicit MouseModeMessageForm(GLWidget *view);
    ~MouseModeMessageForm() override;

    // An empty text hides its widget; the second message is never shown.
    void setTexts(const QString &message, const QString &secondMessage, const QString &okLabel,
                  const QString &cancelLabel, const QString &midLabel);

signals:
    void okClicked();
    void cancelClicked();
    void midButtonClicked();

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();
    void on_midButton_clicked();

private:
    std::unique_ptr<Ui::MouseModeMessageForm> m_ui;
};

#endif // MOUSEMODEMESSAGEFORM_H
