/*
 * Scales a 64-bit amount of work to ProgressSteps steps: startProgress sets the total and must
 * come before advanceProgress, which emits commandProcessed only when the scaled step changes.
 */
#include "commandinterface.h"

#include <QtGlobal>

CommandInterface::CommandInterface(QObject *parent)
    : QObject(parent)
{
}

CommandInterface::~CommandInterface() = default;

void CommandInterface::startProgress(const QString &message, qint64 total)
{
    m_progressTotal = qMax<qint64>(total, 0);
    m_progressStep = 0;
    emit commandStarted(message, m_progressTotal > 0 ? ProgressSteps : 0);
}

void CommandInterface::advanceProgress(qint64 done)
{
    if (m_progressTotal <= 0)
        return;
    const qint64 bounded = qBound<qint64>(0, done, m_progressTotal);
    // For example, total 4000 and done 1999 give 1999000 / 4000 = 499.
    const int step = int(bounded * ProgressSteps / m_progressTotal);
    if (step == m_progressStep)
        return;
    m_progressStep = step;
    emit commandProcessed(step);
}
