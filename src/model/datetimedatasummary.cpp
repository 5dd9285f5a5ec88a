#include "datetimedatasummary.h"

#include "datedatasummary.h"
#include "timedatasummary.h"

#include <QStringList>

DateTimeDataSummary::DateTimeDataSummary(const QString &format)
    : DataSummary(6)
    , m_format(format)
{
}

QString DateTimeDataSummary::formatFor(const QString &text)
{
    const QStringList parts = text.split(QLatin1Char(' '));
    const QString dateFormat = DateDataSummary::formatFor(parts.first());
    const QString timeFormat = parts.size() > 1 ? TimeDataSummary::formatFor(parts.at(1)) : QString();
    return (dateFormat + QLatin1Char(' ') + timeFormat).trimmed();
}

std::unique_ptr<DataSummary> DateTimeDataSummary::clone() const
{
    return std::make_unique<DateTimeDataSummary>(*this);
}

void DateTimeDataSummary::addValue(const QString &text)
{
    countEntry(text);
    if (m_format.isEmpty())
        m_format = formatFor(text);
    const QDateTime dateTime = QDateTime::fromString(text, m_format);
    if (!dateTime.isValid())
        return;
    if (!m_minimum.isValid() || dateTime < m_minimum)
        m_minimum = dateTime;
    if (!m_maximum.isValid() || dateTime > m_maximum)
        m_maximum = dateTime;
}

void DateTimeDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const DateTimeDataSummary *>(&other);
    if (!o)
        return;
    addCounts(*o);
    // A summary without a valid date-time has no range to contribute.
    if (o->m_minimum.isValid() && (!m_minimum.isValid() || o->m_minimum < m_minimum))
        m_minimum = o->m_minimum;
    if (o->m_maximum.isValid() && (!m_maximum.isValid() || o->m_maximum > m_maximum))
        m_maximum = o->m_maximum;
    if (m_format.isEmpty())
        m_format = o->m_format;
}

QVariant DateTimeDataSummary::minimum() const
{
    return m_minimum;
}

QVariant DateTimeDataSummary::maximum() const
{
    return m_maximum;
}

QString DateTimeDataSummary::text() const
{
    if (m_count == 0)
        return tr("Minimum: --------, Maximum: --------, Count: %1").arg(m_count);
    return tr("Minimum: %1, Maximum: %2, Count: %3")
        .arg(m_minimum.toString(m_format), m_maximum.toString(m_format), QString::number(m_count));
}
