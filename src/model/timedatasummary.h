#ifndef TIMEDATASUMMARY_H
#define TIMEDATASUMMARY_H

#include "datasummary.h"

#include <QTime>

// Range of times of day; the text format is taken from the first text when none is given.
class TimeDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(TimeDataSummary)

public:
    explicit TimeDataSummary(const QString &format = QString());

    // The time format a text is written in: by its separator, else digits only.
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
    QTime m_minimum;
    QTime m_maximum;
    QString m_format;
};

#endif // TIMEDATASUMMARY_H
