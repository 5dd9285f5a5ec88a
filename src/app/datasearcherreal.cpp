#include "datasearcherreal.h"

DataSearcherReal::DataSearcherReal(DataSet *owner)
    : DataSearcher(owner)
{
}

void DataSearcherReal::setValueText(const QString &text)
{
    m_value = text.toDouble();
}

QString DataSearcherReal::valueText() const
{
    return QString::number(m_value, 'g', 6);
}
