#include "datedatasummary.h"

DateDataSummary::DateDataSummary(const QString &format)
    : DataSummary(4)
    , m_format(format)
{
}

QString DateDataSummary::formatFor(const QString &text)
{
    if (text.contains(QLatin1Char('/')))
        return QStringLiteral("yyyy/MM/dd");
    if (text.contains(QLatin1Char('-')))
        return QStringLiteral("yyyy-MM-dd");
    if (text.contains(QLatin1Char('.')))
        return QStringLiteral("yyyy.MM.dd");
    return QStringLiteral("yyyyMMdd");
}

std::unique_ptr<DataSummary> DateDataSummary::clone() const
{
    return std::make_unique<DateDataSummary>(*this);
}

void DateDataSummary::addValue(const QString &text)
{
    countEntry(text);
    if (m_format.isEmpty())
        m_format = formatFor(text);
    const QDate date = QDate::fromString(text, m_format);
    if (!date.isValid())
        return;
    if (!m_minimum.isValid() || date < m_minimum)
        m_minimum = date;
    if (!m_maximum.isValid() || date > m_maximum)
        m_maximum = date;
}

void DateDataSummary::merge(const DataSummary &other)
{
    const auto *o = dynamic_cast<const DateDataSummary *>(&other);
    if (!o)
        return;
    addCounts(*o);
    // A summary without a valid date has no range to contribute.
    if (o->m_minimum.isValid() && (!m_minimum.isValid() || o->m_minimum < m_minimum))
        m_minimum = o->m_minimum;
    if (o->m_maximum.isValid() && (!m_maximum.isValid() || o->m_maximum > m_maximum))
        m_maximum = o->m_maximum;
    if (m_format.isEmpty())
        m_format = o->m_format;
}

QVariant DateDataSummary::minimum() const
{
    return m_minimum;
}

QVariant DateDataSummary::maximum() const
{
    return m_maximum;
}

QString DateDataSummary::text() const
{
    if (m_count == 0)
        return tr("Minimum: --------, Maximum: --------, Count: %1").arg(m_count);
    return tr("Minimum: %1, Maximum: %2, Count: %3")
        .arg(m_minimum.toString(m_format), m_maximum.toString(m_format), QString::number(m_count));
}
