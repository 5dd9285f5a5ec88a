#ifndef DATETIMEDATASUMMARY_H
#define DATETIMEDATASUMMARY_H

#include "datasummary.h"

#include <QDateTime>

// Range of date-times; the text format is taken from the first text when none is given.
class DateTimeDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(DateTimeDataSummary)

public:
    explicit DateTimeDataSummary(const QString &format = QString());

    // The date part's format, a space and the time part's format; date only without a space.
    static QString formatFor(const QString &text);

    using DataSummary::addValue;
    std::unique_ptr<DataSummary> clone() const override;
    void addValue(const QString &text) override;
    void merge(const DataSummary &other) override;
    QVariant minimum() const override;
    QVariant maximum() const override;
    QString text() const override;
    QString format() const override { return m_format; }

private:
    QDateTime m_minimum;
    QDateTime m_maximum;
    QString m_format;
};

#endif // DATETIMEDATASUMMARY_H
