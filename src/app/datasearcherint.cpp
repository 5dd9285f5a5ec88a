/*
 * Implements an integer condition. The stored and typed forms are the same base-10 text, and
 * records are compared as ints through orderMatches.
 */
#include "datasearcherint.h"

DataSearcherInt::DataSearcherInt(DataSet *owner)
    : DataSearcher(owner)
{
}

// A text that is no base-10 integer counts as 0.
bool DataSearcherInt::match(const QVariant &value) const
{
    // String records are parsed in base 10 only, so "0x10" counts as 0; other types convert
    // through toInt().
    const int record = value.type() == QVariant::String ? value.toString().toInt(nullptr, 10)
                                                        : value.toInt();
    return orderMatches(record < m_value ? -1 : (record > m_value ? 1 : 0));
}

void DataSearcherInt::setValueText(const QString &text)
{
    // Unparsable text sets the value to 0.
    m_value = text.toInt(nullptr, 10);
}

QString DataSearcherInt::valueText() const
{
    return QString::number(m_value);
}

void DataSearcherInt::setValue(const QString &text)
{
    setValueText(text);
}

QString DataSearcherInt::value() const
{
    return valueText();
}
