#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <functional>

// While it lives, answers every modal dialog that opens: a message box by
// the button with the given text, else by Escape; a colour dialog with the
// colour set, a file dialog with the path set (cancelled when unset); any
// other dialog by the handler set, else by reject(). Records what it saw.
//
// A handler sees each dialog once; a dialog still open when the answerer
// comes back to it is rejected. The handler runs inside the answerer's timer:
// whatever it does that opens a further modal dialog must be queued
// (QMetaObject::invokeMethod with Qt::QueuedConnection), or that dialog would
// wait for an answer that never comes.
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
    using Handler = std::function<void(QWidget *)>;

    explicit ModalAnswerer(const QString &buttonText = QString())
        : m_buttonText(buttonText)
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalAnswerer::answer);
        m_timer.start(10);
    }

    void setButtonText(const QString &text) { m_buttonText = text; }
    void setColor(const QColor &color) { m_color = color; }
    void setFilePath(const QString &path) { m_filePath = path; }
    void setHandler(const Handler &handler) { m_handler = handler; }
    const QList<Box> &boxes() const { return m_boxes; }
    // The texts of the message boxes seen, in order.
    QStringList texts() const
    {
        QStringList texts;
        for (const Box &box : m_boxes) {
            if (!box.text.isEmpty())
                texts << box.text;
        }
        return texts;
    }

private:
    void answer()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            answerBox(box);
            return;
        }
        if (modal != m_handled)
            m_boxes.append({modal->windowTitle(), QString(), QMessageBox::NoIcon, {}});
        if (auto *colorDialog = qobject_cast<QColorDialog *>(modal)) {
            if (m_color.isValid()) {
                colorDialog->setCurrentColor(m_color);
                colorDialog->accept();
            } else {
                colorDialog->reject();
            }
        } else if (auto *fileDialog = qobject_cast<QFileDialog *>(modal)) {
            if (!m_filePath.isEmpty()) {
                fileDialog->selectFile(m_filePath);
                QMetaObject::invokeMethod(fileDialog, "accept");
            } else {
                fileDialog->reject();
            }
        } else if (m_handler && modal != m_handled) {
            m_handled = modal;
            m_handler(modal);
        } else {
            QMetaObject::invokeMethod(modal, "reject");
        }
    }

    void answerBox(QMessageBox *box)
    {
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
    QColor m_color;
    QString m_filePath;
    Handler m_handler;
    QTimer m_timer;
    QList<Box> m_boxes;
    QPointer<QWidget> m_handled; // the dialog last given to the handler
};

#endif // MODALANSWERER_H
