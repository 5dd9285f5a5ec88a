/*
 * Keeps each row's from and to depths in two vectors that grow together with the row capacity.
 * Both are parsed from the first two key fields in the C locale, and a missing field reads as 0.
 */
#include "simplesectionobjdata.h"

SimpleSectionObjData::SimpleSectionObjData(int componentCount)
    : SimpleObjData(componentCount, 2)
{
    allocate();
}

QVariant SimpleSectionObjData::getKeyValue(int row, int keyIndex) const
{
    if (keyIndex != 0 && keyIndex != 1)
        return QVariant();
    // Key index 0 maps to the from-depth and 1 to the to-depth; the middle depth is reachable only
    // through getDepth.
    return getDepth(row, keyIndex == 0 ? FromDepth : ToDepth);
}

QString SimpleSectionObjData::getKeyText(int row, int keyIndex) const
{
    if (keyIndex != 0 && keyIndex != 1)
        return QString();
    return depthText(getDepth(row, keyIndex == 0 ? FromDepth : ToDepth));
}

double SimpleSectionObjData::getDepth(int row, int mode) const
{
    if (!isRow(row))
        return 0.0;
    const double from = m_fromDepths[std::size_t(row)];
    const double to = m_toDepths[std::size_t(row)];
    // For example, from 10 and to 14 give 10 for mode 0, 14 for mode 2, and 12 for mode 1 or any
    // other value.
    switch (mode) {
    case FromDepth:
        return from;
    case ToDepth:
        return to;
    default:
        return (from + to) / 2.0;
    }
}

void SimpleSectionObjData::resizeKeys(int capacity)
{
    m_fromDepths.resize(std::size_t(capacity));
    m_toDepths.resize(std::size_t(capacity));
}

void SimpleSectionObjData::setKey(int row, const QStringView *keys)
{
    m_fromDepths[std::size_t(row)] = readDepth(keys[0]);
    m_toDepths[std::size_t(row)] = readDepth(keys[1]);
}
