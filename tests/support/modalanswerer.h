#ifndef MODALANSWERER_H
#define MODALANSWERER_H

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <vector>

// Chooses the path in a file dialog drawn with Qt's own widgets, as typing it
// would; false when the dialog would still answer something else.
// QFileDialog::selectFile writes the file-name box only while the box does not
// have the keyboard focus, which it takes once the dialog is activated: chosen
// after that, the dialog kept an empty box or the name it was opened with.
inline bool chooseFile(QFileDialog *dialog, const QString &path)
{
    if (QWidget *focused = dialog->focusWidget())
        focused->clearFocus();
    dialog->selectFile(path);
    return dialog->selectedFiles() == QStringList{QFileInfo(path).absoluteFilePath()};
}

// While it lives, answers every modal dialog that opens: a message box by
// the button with the given text, else by Escape; a colour dialog with the
// colour set, a file dialog with the path set (cancelled when unset); any
// other dialog by the handler set, else by reject(). Records what it saw.
//
// Each dialog but a message box is answered once; one still open when the
// answerer comes back to it (a choice it refused, a question answered No) is
// rejected, so that the test fails instead of waiting for ever. The handler
// runs inside the answerer's timer: whatever it does that opens a further
// modal dialog must be queued (QMetaObject::invokeMethod with
// Qt::QueuedConnection), or that dialog would wait for an answer that never
// comes.
class ModalAnswerer : public QObject
{
public:
    struct Box
    {
        QString title;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;
        // A file dialog's folder, name filters and answer as it opened.
        QString folder;
        QStringList filters;
        QStringList selected;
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
        if (std::find(m_answered.cbegin(), m_answered.cend(), modal) != m_answered.cend()) {
            QMetaObject::invokeMethod(modal, "reject");
            return;
        }
        m_answered.emplace_back(modal);
        Box seen{modal->windowTitle(), QString(), QMessageBox::NoIcon, {}, {}, {}, {}};
        auto *fileDialog = qobject_cast<QFileDialog *>(modal);
        if (fileDialog) {
            seen.folder = fileDialog->directory().absolutePath();
            seen.filters = fileDialog->nameFilters();
            seen.selected = fileDialog->selectedFiles();
        }
        m_boxes.append(seen);

        if (auto *colorDialog = qobject_cast<QColorDialog *>(modal)) {
            if (m_color.isValid()) {
                colorDialog->setCurrentColor(m_color);
                colorDialog->accept();
            } else {
                colorDialog->reject();
            }
        } else if (fileDialog) {
            answerFileDialog(fileDialog);
        } else if (m_handler) {
            m_handler(modal);
        } else {
            QMetaObject::invokeMethod(modal, "reject");
        }
    }

    void answerFileDialog(QFileDialog *dialog)
    {
        if (m_filePath.isEmpty()) {
            dialog->reject();
            return;
        }
        if (!chooseFile(dialog, m_filePath)) {
            qWarning("The file dialog would not take %s", qPrintable(m_filePath));
            dialog->reject();
            return;
        }
        // Queued: a question the dialog asks on accepting (replace the file? not
        // found?) must be answered by a later timer call than this one.
        QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    }

    void answerBox(QMessageBox *box)
    {
        Box seen{box->windowTitle(), box->text(), box->icon(), {}, {}, {}, {}};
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
    std::vector<QPointer<QWidget>> m_answered; // the dialogs answered, but for message boxes
};

#endif // MODALANSWERER_H
