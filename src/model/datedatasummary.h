#ifndef DATEDATASUMMARY_H
#define DATEDATASUMMARY_H

#include "datasummary.h"

#include <QDate>

// Range of calendar dates; the text format is taken from the first text when none is given.
class DateDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(DateDataSummary)

public:
    explicit DateDataSummary(const QString &format = QString());

    // The date format a text is written in: by its separator, else digits only.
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
    QDate m_minimum;
    QDate m_maximum;
    QString m_format;
};

#endif // DATEDATASUMMARY_H
