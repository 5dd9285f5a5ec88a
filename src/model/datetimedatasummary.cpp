/*
 * Date-time summary under type code 6. Its format guess splits a sample at spaces and reuses the
 * date and time guesses.
 */
#include "datetimedatasummary.h"

#include "datedatasummary.h"
#include "timedatasummary.h"

#include <QStringList>

DateTimeDataSummary::DateTimeDataSummary(const QString &format)
    : TemporalDataSummary(6, format)
{
}

QString DateTimeDataSummary::formatFor(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString dateFormat = DateDataSummary::formatFor(parts.first());
    const QString timeFormat = parts.size() > 1 ? TimeDataSummary::formatFor(parts.at(1)) : QString();
    // trimmed drops the trailing space left when there is no time part.
    return (dateFormat + QLatin1Char(' ') + timeFormat).trimmed();
}
