/*
 * Implements a condition on date and time values. The stored value and each record text are parsed
 * with the same DateTimeReader, and the resulting QDateTime values are compared through
 * orderMatches.
 */
#include "datasearcherdate.h"

DataSearcherDate::DataSearcherDate(DataSet *owner, const QString &format)
    : DataSearcher(owner)
    , m_reader(format)
{
}

bool DataSearcherDate::match(const QVariant &value) const
{
    if (value.isNull())
        return false;
    const QString text = value.toString();
    if (text.isEmpty())
        return false;
    const QDateTime record = m_reader.read(text);
    if (!record.isValid())
        return false;
    // An invalid stored value acts as if every record came after it, so Greater, GreaterOrEqual
    // and NotEqual match.
    if (!m_value.isValid())
        return orderMatches(1);
    return orderMatches(record < m_value ? -1 : (record > m_value ? 1 : 0));
}

void DataSearcherDate::setValueText(const QString &text)
{
    setValue(unquoteText(text));
}

QString DataSearcherDate::valueText() const
{
    return quoteText(value());
}

void DataSearcherDate::setValue(const QString &text)
{
    m_value = m_reader.read(text);
}

QString DataSearcherDate::value() const
{
    // An invalid stored value renders as empty, so valueText gives a pair of quotes around
    // nothing.
    return m_value.isValid() ? m_value.toString(format()) : QString();
}
