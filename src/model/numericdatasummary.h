#ifndef NUMERICDATASUMMARY_H
#define NUMERICDATASUMMARY_H

#include "datasummary.h"

#include <QtGlobal>

#include <limits>

// Range, sum and average of numbers. Kind is the derived summary: it reads values from
// texts and variants, rounds the average and writes numbers, and its translation
// context keeps the texts of each kind apart.
template <typename Value, typename Sum, typename Kind>
class NumericDataSummary : public DataSummary
{
public:
    using DataSummary::addValue;

    std::unique_ptr<DataSummary> clone() const override
    {
        return std::make_unique<Kind>(static_cast<const Kind &>(*this));
    }

    void addValue(const QString &text) override
    {
        if (text.isEmpty())
            ++m_noValueCount;
        else
            addValue(Kind::fromText(text));
    }

    void addValue(const QVariant &value) override
    {
        if (value.isNull()) {
            ++m_noValueCount;
            return;
        }
        addValue(Kind::fromVariant(value));
    }

    void addValue(Value value)
    {
        if (value < m_minimum)
            m_minimum = value;
        if (value > m_maximum)
            m_maximum = value;
        m_sum += value;
        ++m_count;
    }

    void finish() override
    {
        if (m_count == 0) {
            m_minimum = 0;
            m_maximum = 0;
            m_average = 0;
            return;
        }
        m_average = Kind::averageOf(m_sum, m_count);
    }

    void merge(const DataSummary &other) override
    {
        const auto *o = dynamic_cast<const Kind *>(&other);
        if (!o)
            return;
        m_noValueCount += o->m_noValueCount;
        // A summary without values has no range to contribute.
        if (o->m_count == 0)
            return;
        if (m_count == 0) {
            m_minimum = o->m_minimum;
            m_maximum = o->m_maximum;
            m_average = o->m_average;
        } else {
            m_minimum = qMin(m_minimum, o->m_minimum);
            m_maximum = qMax(m_maximum, o->m_maximum);
            const Sum total = Sum(m_count) + o->m_count;
            m_average = Value((Sum(m_count) * m_average + Sum(o->m_count) * o->m_average) / total);
        }
        m_count += o->m_count;
        m_sum += o->m_sum;
    }

    QVariant minimum() const override { return m_minimum; }
    QVariant maximum() const override { return m_maximum; }
    QVariant average() const override { return m_average; }

    QString text() const override
    {
        return Kind::tr("Minimum: %1, Maximum: %2, Average: %3, Count: %4")
            .arg(Kind::numberText(m_minimum), Kind::numberText(m_maximum),
                 Kind::numberText(m_average), QString::number(m_count));
    }

    QString shortText() const override
    {
        return Kind::tr("Min: %1, Max: %2")
            .arg(Kind::numberText(m_minimum), Kind::numberText(m_maximum));
    }

protected:
    explicit NumericDataSummary(int typeCode)
        : DataSummary(typeCode)
    {
    }

private:
    // The maximum starts at the negated largest value, not at the lowest one.
    Value m_minimum = std::numeric_limits<Value>::max();
    Value m_maximum = -std::numeric_limits<Value>::max();
    Sum m_sum = 0;
    Value m_average = 0;
};

#endif // NUMERICDATASUMMARY_H
