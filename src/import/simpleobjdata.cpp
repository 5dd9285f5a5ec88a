/*
 * Stores one table's value texts compactly. Every field of every row is appended to a single
 * QString, and m_valueEnds records where each value ends, while subclasses keep the parsed keys in
 * arrays sized through resizeKeys. Row capacity starts at 100 and doubles in expand, which grows
 * the key arrays and the value reserves together. addRecord splits a line, hands the key fields to
 * setKey and appends one value per component. An empty field becomes a zero-length span that
 * hasValue reports as absent.
 */
#include "simpleobjdata.h"

#include "swexception.h"

#include <QCoreApplication>
#include <QLocale>

namespace {

constexpr int FirstCapacity = 100;
// Below the largest containers Qt holds.
constexpr qint64 MaxValueCount = qint64(1) << 28;
// The text is capped just below 2^30 characters, so every end offset fits the quint32 entries and
// the int sizes.
constexpr qint64 MaxTextSize = (qint64(1) << 30) - 64;

} // namespace

SimpleObjData::SimpleObjData(int componentCount, int keyColumnCount)
    : m_componentCount(qMax(0, componentCount))
    , m_keyColumnCount(keyColumnCount)
{
}

SimpleObjData::~SimpleObjData() = default;

void SimpleObjData::allocate()
{
    // Only the first call allocates; a later call keeps the existing capacity.
    if (m_rowCapacity != 0)
        return;
    m_rowCapacity = FirstCapacity;
    resizeKeys(m_rowCapacity);
    reserveValues();
}

void SimpleObjData::expand()
{
    if (m_rowCount < m_rowCapacity)
        return;
    // For example, a capacity of 100 rows with 3 components doubles to 600 values. Growth is
    // refused once the doubled count would exceed 2^28, and a component count of 0 is counted as
    // 1.
    if (qint64(m_rowCapacity) * 2 * qMax(1, m_componentCount) > MaxValueCount)
        throw SwException(QCoreApplication::translate("SimpleObjData",
                                                      "The table holds too many rows."));
    m_rowCapacity *= 2;
    resizeKeys(m_rowCapacity);
    reserveValues();
}

// Room for the values of every row the keys have room for, texts as long as so far.
void SimpleObjData::reserveValues()
{
    // For example, doubling from 100 to 200 rows with 3 components reserves 600 ends. With 1500
    // characters over the 300 values so far, the text reserve becomes 1500 * 600 / 300 = 3000.
    const qint64 values = qint64(m_rowCapacity) * m_componentCount;
    m_valueEnds.reserve(int(values));
    if (!m_valueEnds.isEmpty())
        m_text.reserve(int(qMin(MaxTextSize, m_text.size() * values / m_valueEnds.size())));
}

void SimpleObjData::addRecord(const QString &line)
{
    expand();
    const QStringView rest(line);
    qsizetype start = 0;
    // Fields taken one by one at every comma, empty fields kept.
    auto nextField = [&](QStringView &field) {
        // For "a,,b" the fields are "a", "" and "b". After the last field, start passes the end,
        // and further calls return false and leave the field untouched.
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
    // Keys missing from a short line stay empty views, which readInt and readDepth turn into 0.
    for (int k = 0; k < m_keyColumnCount; ++k)
        nextField(keys[k]);
    setKey(m_rowCount, keys);

    for (int c = 0; c < m_componentCount; ++c) {
        QStringView field;
        // Components beyond the end of the line are appended as empty spans. Each row therefore
        // holds exactly m_componentCount values, and valueIndex stays row * count + component.
        appendValue(nextField(field) ? field : QStringView());
    }
    ++m_rowCount;
}

void SimpleObjData::appendValue(QStringView text)
{
    // The check runs before appending, so a value that would cross the cap throws and leaves the
    // text unchanged.
    if (qint64(m_text.size()) + text.size() > MaxTextSize)
        throw SwException(QCoreApplication::translate("SimpleObjData",
                                                      "The table holds too much text."));
    m_text.append(text.data(), int(text.size()));
    m_valueEnds.append(quint32(m_text.size()));
}

QStringRef SimpleObjData::valueText(int row, int component) const
{
    if (!isRow(row) || component < 0 || component >= m_componentCount)
        return QStringRef();
    const std::size_t index = valueIndex(row, component);
    // For example, ends [3, 3, 7] hold "abc", then an empty value spanning 3 to 3, then the next
    // four characters.
    const quint32 begin = index == 0 ? 0 : m_valueEnds.at(int(index) - 1);
    const quint32 end = m_valueEnds.at(int(index));
    return m_text.midRef(int(begin), int(end - begin));
}

QString SimpleObjData::getValue(int row, int component) const
{
    const QStringRef text = valueText(row, component);
    // An empty span gives a null QString rather than an empty one.
    return text.isEmpty() ? QString() : text.toString();
}

double SimpleObjData::numberValue(int row, int component) const
{
    return valueText(row, component).toDouble();
}

bool SimpleObjData::hasValue(int row, int component) const
{
    if (!isRow(row) || component < 0 || component >= m_componentCount)
        return false;
    const std::size_t index = valueIndex(row, component);
    const quint32 begin = index == 0 ? 0 : m_valueEnds.at(int(index) - 1);
    return m_valueEnds.at(int(index)) != begin;
}

bool SimpleObjData::isSelected(int row) const
{
    return row >= 0 && row < m_selection.size() && m_selection.testBit(row);
}

void SimpleObjData::select(int row)
{
    if (!isRow(row))
        return;
    // The bitmap is sized to the rows present at the first select. Rows added later cannot be
    // selected until clearSelection resizes it.
    if (m_selection.isEmpty())
        m_selection.resize(m_rowCount);
    if (row < m_selection.size())
        m_selection.setBit(row);
}

void SimpleObjData::clearSelection()
{
    m_selection = QBitArray(m_rowCount);
}

int SimpleObjData::readInt(QStringView field)
{
    // The field is trimmed, so " 12 " reads as 12. The C locale makes '.' the decimal point, and a
    // failed parse gives 0.
    return QLocale::c().toInt(field.trimmed());
}

double SimpleObjData::readDepth(QStringView field)
{
    return QLocale::c().toDouble(field.trimmed());
}

QString SimpleObjData::depthText(double depth)
{
    // For example, 12.5 gives "12.5000".
    return QString::number(depth, 'f', 4);
}

void SimpleObjData::squeeze()
{
    m_text.squeeze();
    m_valueEnds.squeeze();
}
