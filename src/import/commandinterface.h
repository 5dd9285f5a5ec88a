#ifndef COMMANDINTERFACE_H
#define COMMANDINTERFACE_H

#include <QObject>
#include <QString>

// Progress signals of a long operation.
class CommandInterface : public QObject
{
    Q_OBJECT

public:
    // Totals given to startProgress are reported in these steps.
    static const int ProgressSteps = 1000;

    explicit CommandInterface(QObject *parent = nullptr);
    ~CommandInterface() override;

    // Progress over a 64-bit total (a file size): the int signals carry permille, and
    // commandProcessed goes out only when the permille changes.
    void startProgress(const QString &message, qint64 total);
    void advanceProgress(qint64 done);

signals:
    void commandStarted(QString message, int totalStep);
    void commandProcessed(int processedStep = 1);
    void commandFinished(QString message);
    void commandAborted(QString message);
    void commandCanceled(QString message);

private:
    qint64 m_progressTotal = 0;
    int m_progressStep = 0;
};

#endif // COMMANDINTERFACE_H
