#ifndef QUIETLOG_H
#define QUIETLOG_H

#include <QtGlobal>

// Discards debug output while it lives, for runs that log by the hundred.
class QuietLog
{
public:
    QuietLog()
        : m_previous(qInstallMessageHandler(discard))
    {
    }
    ~QuietLog() { qInstallMessageHandler(m_previous); }
    QuietLog(const QuietLog &) = delete;
    QuietLog &operator=(const QuietLog &) = delete;

private:
    static void discard(QtMsgType, const QMessageLogContext &, const QString &) {}

    QtMessageHandler m_previous;
};

// Runs fn with the log quietened.
template<typename Fn>
void quietly(Fn fn)
{
    const QuietLog quiet;
    fn();
}

#endif // QUIETLOG_H
