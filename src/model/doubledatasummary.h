#ifndef DOUBLEDATASUMMARY_H
#define DOUBLEDATASUMMARY_H

#include "datasummary.h"

// Range and average of real values.
class DoubleDataSummary : public DataSummary
{
    Q_DECLARE_TR_FUNCTIONS(DoubleDataSummary)

public:
    DoubleDataSummary();

    using DataSummary::addValue;
    std::unique_ptr<DataSummary> clone() const override;
    void addValue(const QString &text) override;
    void addValue(const QVariant &value) override;
    void addValue(double value)
    {
        if (value < m_minimum)
            m_minimum = value;
        if (value > m_maximum)
            m_maximum = value;
        m_sum += value;
        ++m_count;
    }
    void finish() override;
    void merge(const DataSummary &other) override;
    QVariant minimum() const override;
    QVariant maximum() const override;
    QVariant average() const override;
    QString text() const override;
    QString shortText() const override;

private:
    double m_minimum = 1.7976931348623157e308;
    double m_maximum = -1.7976931348623157e308;
    double m_sum = 0.0;
    double m_average = 0.0;
};

#endif // DOUBLEDATASUMMARY_H
