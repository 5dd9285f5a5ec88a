/*
 * Sets up the time-of-day summary and picks a time format from a sample text.
 */
#include "timedatasummary.h"

TimeDataSummary::TimeDataSummary(const QString &format)
    : TemporalDataSummary(5, format)
{
}

QString TimeDataSummary::formatFor(const QString &text)
{
    // The separators are tested in this order, so a text holding both ':' and '-' gets the colon
    // format.
    if (text.contains(QLatin1Char(':')))
        return QStringLiteral("hh:mm:ss");
    if (text.contains(QLatin1Char('-')))
        return QStringLiteral("hh-mm-ss");
    if (text.contains(QLatin1Char('.')))
        return QStringLiteral("hh.mm.ss");
    return QStringLiteral("hhmmss");
}
