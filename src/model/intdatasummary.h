#ifndef INTDATASUMMARY_H
#define INTDATASUMMARY_H

#include "datasummary.h"

// Range and rounded average of integer values.
class IntDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(IntDataSummary)

public:
    IntDataSummary();

    using DataSummary::addValue;
    std::unique_ptr<DataSummary> clone() const override;
    void addValue(const QString &text) override;
    void addValue(const QVariant &value) override;
    void addValue(int value);
    void finish() override;
    void merge(const DataSummary &other) override;
    QVariant minimum() const override;
    QVariant maximum() const override;
    QVariant average() const override;
    QString text() const override;
    QString shortText() const override;

private:
    int m_minimum = 2147483647;
    int m_maximum = -2147483647;
    qint64 m_sum = 0;
    int m_average = 0;
};

#endif // INTDATASUMMARY_H
