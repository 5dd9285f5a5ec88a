/*
 * Keeps each row's point number in a vector that grows with the row capacity. setKey reads it from
 * the first key field, 0 when that field is not a number, and getKeyText prints it in decimal.
 */
#include "simplepointobjdata.h"

SimplePointObjData::SimplePointObjData(int componentCount)
    : SimpleObjData(componentCount, 1)
{
    allocate();
}

QVariant SimplePointObjData::getKeyValue(int row, int keyIndex) const
{
    if (keyIndex != 0)
        return QVariant();
    return pointNumber(row);
}

QString SimplePointObjData::getKeyText(int row, int keyIndex) const
{
    if (keyIndex != 0)
        return QString();
    return QString::number(pointNumber(row));
}

int SimplePointObjData::pointNumber(int row) const
{
    return isRow(row) ? m_pointNumbers[std::size_t(row)] : 0;
}

void SimplePointObjData::resizeKeys(int capacity)
{
    m_pointNumbers.resize(std::size_t(capacity));
}

void SimplePointObjData::setKey(int row, const QStringView *keys)
{
    m_pointNumbers[std::size_t(row)] = readInt(keys[0]);
}
