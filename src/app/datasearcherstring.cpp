#include "datasearcherstring.h"

DataSearcherString::DataSearcherString(DataSet *owner)
    : DataSearcher(owner)
{
}

void DataSearcherString::setValueText(const QString &text)
{
    m_value = unquoteText(text);
}

QString DataSearcherString::valueText() const
{
    return quoteText(m_value);
}
