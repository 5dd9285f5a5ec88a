#include "datasearcherint.h"

DataSearcherInt::DataSearcherInt(DataSet *owner)
    : DataSearcher(owner)
{
}

void DataSearcherInt::setValueText(const QString &text)
{
    m_value = text.toInt(nullptr, 10);
}

QString DataSearcherInt::valueText() const
{
    return QString::number(m_value);
}
