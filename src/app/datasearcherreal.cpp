#include "datasearcherreal.h"

#include <QtMath>

DataSearcherReal::DataSearcherReal(DataSet *owner)
    : DataSearcher(owner)
{
}

// A text that is no number counts as 0; a NaN on either side is unequal to everything.
bool DataSearcherReal::match(const QVariant &value) const
{
    const double record = value.toDouble();
    if (qIsNaN(record) || qIsNaN(m_value))
        return m_operatorCode == NotEqual;
    return orderMatches(record < m_value ? -1 : (record > m_value ? 1 : 0));
}

void DataSearcherReal::setValueText(const QString &text)
{
    m_value = text.toDouble();
}

QString DataSearcherReal::valueText() const
{
    return QString::number(m_value, 'g', 6);
}

void DataSearcherReal::setValue(const QString &text)
{
    setValueText(text);
}

QString DataSearcherReal::value() const
{
    return valueText();
}
