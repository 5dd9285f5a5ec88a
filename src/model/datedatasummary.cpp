/*
 * Date summary under type code 4, whose format can be guessed from a sample text.
 */
#include "datedatasummary.h"

DateDataSummary::DateDataSummary(const QString &format)
    : TemporalDataSummary(4, format)
{
}

QString DateDataSummary::formatFor(const QString &text)
{
    // The checks run in order, so a text with both a slash and a hyphen gets the slash format.
    if (text.contains(QLatin1Char('/')))
        return QStringLiteral("yyyy/MM/dd");
    if (text.contains(QLatin1Char('-')))
        return QStringLiteral("yyyy-MM-dd");
    if (text.contains(QLatin1Char('.')))
        return QStringLiteral("yyyy.MM.dd");
    return QStringLiteral("yyyyMMdd");
}
