/*
 * Implements a text condition for the equality and inclusion operators. The stored form of the
 * value is quoted text and the typed form is raw text.
 */
#include "datasearcherstring.h"

DataSearcherString::DataSearcherString(DataSet *owner)
    : DataSearcher(owner)
{
}

bool DataSearcherString::match(const QVariant &value) const
{
    const QString record = value.toString();
    switch (m_operatorCode) {
    case Equal:
        // An exact, case-sensitive comparison of the whole record.
        return record == m_value;
    case NotEqual:
        return record != m_value;
    case Includes:
        // An empty value is contained in every text, so Includes then matches every record and
        // NotIncludes none.
        return record.contains(m_value, Qt::CaseSensitive);
    case NotIncludes:
        return !record.contains(m_value, Qt::CaseSensitive);
    default:
        return false;
    }
}

void DataSearcherString::setValueText(const QString &text)
{
    // Stored text drops its surrounding quotes; setValue below takes raw text as is.
    m_value = unquoteText(text);
}

QString DataSearcherString::valueText() const
{
    return quoteText(m_value);
}

void DataSearcherString::setValue(const QString &text)
{
    m_value = text;
}

QString DataSearcherString::value() const
{
    return m_value;
}
