#include "datasearcherdate.h"

DataSearcherDate::DataSearcherDate(DataSet *owner, const QString &format)
    : DataSearcher(owner)
    , m_format(format)
{
}

void DataSearcherDate::setValueText(const QString &text)
{
    m_value = QDateTime::fromString(unquoteText(text), m_format);
}

QString DataSearcherDate::valueText() const
{
    return quoteText(m_value.toString(m_format));
}
