#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

// While it lives, answers every modal dialog that opens: a message box by
// the button with the given text, else by Escape; any other dialog by
// reject(). Records what it saw.
class ModalAnswerer : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
    };

    explicit ModalAnswerer(const QString &buttonText = QString())
        : m_buttonText(buttonText)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
        m_timer.start(10);
    }

    void setButtonText(const QString &text) { m_buttonText = text; }
    const QList<Box> &boxes() const { return m_boxes; }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        auto *box = qobject_cast<QMessageBox *>(modal);
        if (!box) {
            m_boxes.append({modal->windowTitle(), QString(), QMessageBox::NoIcon, {}});
            QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        Box seen{box->windowTitle(), box->text(), box->icon(), {}};
        QAbstractButton *chosen = nullptr;
        for (QAbstractButton *button : box->buttons()) {
            seen.buttons << button->text();
            if (button->text() == m_buttonText)
                chosen = button;
        }
        m_boxes.append(seen);
        if (chosen)
            chosen->click();
        else
            QTest::keyClick(box, Qt::Key_Escape);
    }

    QString m_buttonText;
    QTimer m_timer;
    QList<Box> m_boxes;
};

#endif // MODALANSWERER_H
