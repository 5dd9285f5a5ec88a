#include "intdatasummary.h"

#include <QtMath>

IntDataSummary::IntDataSummary()
    : DataSummary(0)
{
}

std::unique_ptr<DataSummary> IntDataSummary::clone() const
{
    return std::make_unique<IntDataSummary>(*this);
}

void IntDataSummary::addValue(const QString &text)
{
    if (text.isEmpty())
        ++m_noValueCount;
    else
        addValue(text.toInt(nullptr, 10));
}

void IntDataSummary::addValue(const QVariant &value)
{
    if (value.isNull()) {
        ++m_noValueCount;
        return;
    }
    addValue(value.toInt());
}

void IntDataSummary::addValue(int value)
{
    if (value < m_minimum)
        m_minimum = value;
    if (value > m_maximum)
        m_maximum = value;
    m_sum += value;
    ++m_count;
}

void IntDataSummary::finish()
{
    if (m_count == 0) {
        m_minimum = 0;
        m_maximum = 0;
        m_average = 0;
        return;
    }
    // Halves go up: 1.5 gives 2, -1.5 gives -1.
    m_average = int(qFloor(double(m_sum) / m_count + 0.5));
}

void IntDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const IntDataSummary *>(&other);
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
        const qint64 total = qint64(m_count) + o->m_count;
        m_average = int((qint64(m_count) * m_average + qint64(o->m_count) * o->m_average) / total);
    }
    m_count += o->m_count;
    m_sum += o->m_sum;
}

QVariant IntDataSummary::minimum() const
{
    return m_minimum;
}

QVariant IntDataSummary::maximum() const
{
    return m_maximum;
}

QVariant IntDataSummary::average() const
{
    return m_average;
}

QString IntDataSummary::text() const
{
    return tr("Minimum: %1, Maximum: %2, Average: %3, Count: %4")
        .arg(QString::number(m_minimum), QString::number(m_maximum),
             QString::number(m_average), QString::number(m_count));
}

QString IntDataSummary::shortText() const
{
    return tr("Min: %1, Max: %2").arg(QString::number(m_minimum), QString::number(m_maximum));
}
