#include "doubledatasummary.h"

DoubleDataSummary::DoubleDataSummary()
    : DataSummary(1)
{
}

std::unique_ptr<DataSummary> DoubleDataSummary::clone() const
{
    return std::make_unique<DoubleDataSummary>(*this);
}

void DoubleDataSummary::addValue(const QString &text)
{
    if (text.isEmpty())
        ++m_noValueCount;
    else
        addValue(text.toDouble());
}

void DoubleDataSummary::addValue(const QVariant &value)
{
    if (value.isNull()) {
        ++m_noValueCount;
        return;
    }
    addValue(value.toDouble());
}

void DoubleDataSummary::finish()
{
    if (m_count == 0) {
        m_minimum = 0.0;
        m_maximum = 0.0;
        m_average = 0.0;
        return;
    }
    m_average = m_sum / m_count;
}

void DoubleDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const DoubleDataSummary *>(&other);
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
        const double total = double(m_count) + o->m_count;
        m_average = (double(m_count) * m_average + double(o->m_count) * o->m_average) / total;
    }
    m_count += o->m_count;
    m_sum += o->m_sum;
}

QVariant DoubleDataSummary::minimum() const
{
    return m_minimum;
}

QVariant DoubleDataSummary::maximum() const
{
    return m_maximum;
}

QVariant DoubleDataSummary::average() const
{
    return m_average;
}

QString DoubleDataSummary::text() const
{
    return tr("Minimum: %1, Maximum: %2, Average: %3, Count: %4")
        .arg(QString::number(m_minimum, 'g', 6), QString::number(m_maximum, 'g', 6),
             QString::number(m_average, 'g', 6), QString::number(m_count));
}

QString DoubleDataSummary::shortText() const
{
    return tr("Min: %1, Max: %2")
        .arg(QString::number(m_minimum, 'g', 6), QString::number(m_maximum, 'g', 6));
}
