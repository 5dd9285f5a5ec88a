#ifndef TIMEDATASUMMARY_H
#define TIMEDATASUMMARY_H

#include "temporaldatasummary.h"

#include <QTime>

// Range of times of day.
class TimeDataSummary : public TemporalDataSummary<QTime, TimeDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(TimeDataSummary)

public:
    explicit TimeDataSummary(const QString &format = QString());

    // The time format a text is written in: by its separator, else digits only.
    static QString formatFor(const QString &text);
};

#endif // TIMEDATASUMMARY_H
