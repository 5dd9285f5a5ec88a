/*
 * Implements a condition on list fields. Its value is a list of allowed texts parsed from the
 * parenthesised quoted form.
 */
#include "datasearcherstringlist.h"

DataSearcherStringList::DataSearcherStringList(DataSet *owner)
    : DataSearcher(owner)
{
}

bool DataSearcherStringList::match(const QVariant &value) const
{
    switch (m_operatorCode) {
    case Equal:
        // Equal matches when the record's text is one of the listed items, compared
        // case-sensitively.
        return m_value.contains(value.toString(), Qt::CaseSensitive);
    case NotEqual:
        return !m_value.contains(value.toString(), Qt::CaseSensitive);
    default:
        return false;
    }
}

void DataSearcherStringList::setValueText(const QString &text)
{
    m_value = splitListText(text);
}

QString DataSearcherStringList::valueText() const
{
    return joinListText(m_value);
}

void DataSearcherStringList::setValue(const QString &text)
{
    // The typed form is the same list text, so setValue also expects the ("a","b") form.
    setValueText(text);
}

QString DataSearcherStringList::value() const
{
    return valueText();
}
