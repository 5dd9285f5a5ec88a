/*
 * Keeps one depth per row in m_depths, sized by resizeKeys and written by setKey from the first
 * key text. Key queries answer only for key index 0 and give empty values otherwise.
 */
#include "simpledepthobjdata.h"

SimpleDepthObjData::SimpleDepthObjData(int componentCount)
    : SimpleObjData(componentCount, 1)
{
    allocate();
}

QVariant SimpleDepthObjData::getKeyValue(int row, int keyIndex) const
{
    if (keyIndex != 0)
        return QVariant();
    return getDepth(row);
}

QString SimpleDepthObjData::getKeyText(int row, int keyIndex) const
{
    if (keyIndex != 0)
        return QString();
    return depthText(getDepth(row));
}

double SimpleDepthObjData::getDepth(int row) const
{
    // Rows outside the table read as 0.0.
    return isRow(row) ? m_depths[std::size_t(row)] : 0.0;
}

void SimpleDepthObjData::resizeKeys(int capacity)
{
    m_depths.resize(std::size_t(capacity));
}

void SimpleDepthObjData::setKey(int row, const QStringView *keys)
{
    // The row must lie within the capacity last given to resizeKeys; no range check is made here.
    m_depths[std::size_t(row)] = readDepth(keys[0]);
}
