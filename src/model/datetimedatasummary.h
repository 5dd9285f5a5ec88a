#ifndef DATETIMEDATASUMMARY_H
#define DATETIMEDATASUMMARY_H

#include "temporaldatasummary.h"

#include <QDateTime>

// Range of date-times.
class DateTimeDataSummary : public TemporalDataSummary<QDateTime, DateTimeDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(DateTimeDataSummary)

public:
    explicit DateTimeDataSummary(const QString &format = QString());

    // The date part's format, a space and the time part's format; date only without a space.
    static QString formatFor(const QString &text);
};

#endif // DATETIMEDATASUMMARY_H
