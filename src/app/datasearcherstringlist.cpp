#include "datasearcherstringlist.h"

DataSearcherStringList::DataSearcherStringList(DataSet *owner)
    : DataSearcher(owner)
{
}

void DataSearcherStringList::setValueText(const QString &text)
{
    m_value = splitListText(text);
}

QString DataSearcherStringList::valueText() const
{
    return joinListText(m_value);
}
