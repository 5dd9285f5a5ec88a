#include "simpleobjdata.h"

#include "swexception.h"

#include <QCoreApplication>
#include <QLocale>

#include <limits>

namespace {

constexpr int FirstCapacity = 100;

} // namespace

SimpleObjData::SimpleObjData(int componentCount, int keyColumnCount)
    : m_componentCount(qMax(0, componentCount))
    , m_keyColumnCount(keyColumnCount)
{
}

SimpleObjData::~SimpleObjData() = default;

void SimpleObjData::allocate()
{
    if (m_rowCapacity != 0)
        return;
    m_rowCapacity = FirstCapacity;
    resizeKeys(m_rowCapacity);
}

void SimpleObjData::expand()
{
    if (m_rowCount < m_rowCapacity)
        return;
    if (m_rowCapacity > std::numeric_limits<int>::max() / 2)
        throw SwException(QCoreApplication::translate("SimpleObjData",
                                                      "The table holds too many rows."));
    m_rowCapacity *= 2;
    resizeKeys(m_rowCapacity);
}

void SimpleObjData::addRecord(const QString &line)
{
    expand();
    const QStringView rest(line);
    qsizetype start = 0;
    // Fields taken one by one at every comma, empty fields kept.
    auto nextField = [&](QStringView &field) {
        if (start > rest.size())
            return false;
        qsizetype end = rest.indexOf(QLatin1Char(','), start);
        if (end < 0)
            end = rest.size();
        field = rest.mid(start, end - start);
        start = end + 1;
        return true;
    };

    QStringView keys[2];
    for (int k = 0; k < m_keyColumnCount; ++k)
        nextField(keys[k]);
    setKey(m_rowCount, keys);

    for (int c = 0; c < m_componentCount; ++c) {
        QStringView field;
        appendValue(nextField(field) ? field : QStringView());
    }
    ++m_rowCount;
}

void SimpleObjData::appendValue(QStringView text)
{
    if (m_text.size() + std::size_t(text.size()) > std::numeric_limits<quint32>::max())
        throw SwException(QCoreApplication::translate("SimpleObjData",
                                                      "The table holds too much text."));
    const char16_t *begin = reinterpret_cast<const char16_t *>(text.utf16());
    m_text.insert(m_text.end(), begin, begin + text.size());
    m_valueEnds.push_back(quint32(m_text.size()));
}

QString SimpleObjData::getValue(int row, int component) const
{
    if (!isRow(row) || component < 0 || component >= m_componentCount)
        return QString();
    const std::size_t index = valueIndex(row, component);
    const quint32 begin = index == 0 ? 0 : m_valueEnds[index - 1];
    const quint32 end = m_valueEnds[index];
    if (begin == end)
        return QString();
    return QString(reinterpret_cast<const QChar *>(m_text.data() + begin), int(end - begin));
}

bool SimpleObjData::hasValue(int row, int component) const
{
    if (!isRow(row) || component < 0 || component >= m_componentCount)
        return false;
    const std::size_t index = valueIndex(row, component);
    const quint32 begin = index == 0 ? 0 : m_valueEnds[index - 1];
    return m_valueEnds[index] != begin;
}

bool SimpleObjData::isSelected(int row) const
{
    return row >= 0 && row < m_selection.size() && m_selection.testBit(row);
}

void SimpleObjData::select(int row)
{
    if (!isRow(row))
        return;
    if (m_selection.isEmpty())
        m_selection.resize(m_rowCount);
    if (row < m_selection.size())
        m_selection.setBit(row);
}

void SimpleObjData::clearSelection()
{
    m_selection = QBitArray(m_rowCount);
}

void SimpleObjData::squeeze()
{
    m_text.shrink_to_fit();
    m_valueEnds.shrink_to_fit();
}

int SimpleObjData::readInt(QStringView field)
{
    return QLocale::c().toInt(field.trimmed());
}

double SimpleObjData::readDepth(QStringView field)
{
    return QLocale::c().toDouble(field.trimmed());
}

QString SimpleObjData::depthText(double depth)
{
    return QString::number(depth, 'f', 4);
}
