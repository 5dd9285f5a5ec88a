/*
 * Captures Qt messages while a MessageLog lives. The constructor installs a handler that appends
 * each message to one static list, and the destructor puts back the handler it replaced.
 */
#ifndef MESSAGELOG_H
#define MESSAGELOG_H

#include <QStringList>
#include <QtGlobal>

// Collects the debug lines written while it lives.
class MessageLog
{
public:
    MessageLog()
        : m_previous(qInstallMessageHandler(collect))
    {
        // The list outlives each log, so a new log empties whatever earlier ones kept.
        lines().clear();
    }
    ~MessageLog() { qInstallMessageHandler(m_previous); }
    MessageLog(const MessageLog &) = delete;
    MessageLog &operator=(const MessageLog &) = delete;

    // The lines that contain text.
    QStringList matching(const QString &text) const { return lines().filter(text); }

private:
    static QStringList &lines()
    {
        static QStringList collected;
        return collected;
    }
    static void collect(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines() << message;
    }

    QtMessageHandler m_previous;
};

#endif // MESSAGELOG_H
