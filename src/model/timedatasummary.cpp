#include "timedatasummary.h"

TimeDataSummary::TimeDataSummary(const QString &format)
    : DataSummary(5)
    , m_format(format)
{
}

QString TimeDataSummary::formatFor(const QString &text)
{
    if (text.contains(QLatin1Char(':')))
        return QStringLiteral("hh:mm:ss");
    if (text.contains(QLatin1Char('-')))
        return QStringLiteral("hh-mm-ss");
    if (text.contains(QLatin1Char('.')))
        return QStringLiteral("hh.mm.ss");
    return QStringLiteral("hhmmss");
}

std::unique_ptr<DataSummary> TimeDataSummary::clone() const
{
    return std::make_unique<TimeDataSummary>(*this);
}

void TimeDataSummary::addValue(const QString &text)
{
    countEntry(text);
    if (m_format.isEmpty())
        m_format = formatFor(text);
    const QTime time = QTime::fromString(text, m_format);
    if (!time.isValid())
        return;
    if (!m_minimum.isValid() || time < m_minimum)
        m_minimum = time;
    if (!m_maximum.isValid() || time > m_maximum)
        m_maximum = time;
}

void TimeDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const TimeDataSummary *>(&other);
    if (!o)
        return;
    addCounts(*o);
    // A summary without a valid time has no range to contribute.
    if (o->m_minimum.isValid() && (!m_minimum.isValid() || o->m_minimum < m_minimum))
        m_minimum = o->m_minimum;
    if (o->m_maximum.isValid() && (!m_maximum.isValid() || o->m_maximum > m_maximum))
        m_maximum = o->m_maximum;
    if (m_format.isEmpty())
        m_format = o->m_format;
}

QVariant TimeDataSummary::minimum() const
{
    return m_minimum;
}

QVariant TimeDataSummary::maximum() const
{
    return m_maximum;
}

QString TimeDataSummary::text() const
{
    if (m_count == 0)
        return tr("Minimum: --------, Maximum: --------, Count: %1").arg(m_count);
    return tr("Minimum: %1, Maximum: %2, Count: %3")
        .arg(m_minimum.toString(m_format), m_maximum.toString(m_format), QString::number(m_count));
}
