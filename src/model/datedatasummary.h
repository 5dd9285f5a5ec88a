#ifndef DATEDATASUMMARY_H
#define DATEDATASUMMARY_H

#include "temporaldatasummary.h"

#include <QDate>

// Range of calendar dates.
class DateDataSummary : public TemporalDataSummary<QDate, DateDataSummary>
{
    Q_DECLARE_TR_FUNCTIONS(DateDataSummary)

public:
    explicit DateDataSummary(const QString &format = QString());

    // The date format a text is written in: by its separator, else digits only.
    static QString formatFor(const QString &text);
};

#endif // DATEDATASUMMARY_H
