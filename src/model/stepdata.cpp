/*
 * Stores one time step's values in flat row-major arrays that double in size as objects are added.
 * Each value also goes to its component's summary as it arrives. addObject appends a row, sets its
 * presence bits and records its key in the index. finish then replaces the selection with cleared
 * bits sized to the row count and finishes every summary.
 */
#include "stepdata.h"

#include "datasummary.h"
#include "doubledatasummary.h"
#include "swexception.h"

#include <limits>

StepData::StepData(int componentCount, const QList<int> &typeCodes, const QStringList &formats,
                   int capacity)
    : m_componentCount(qMax(0, componentCount))
    , m_capacity(qMax(0, capacity))
{
    // The size is checked before any allocation, so an oversized capacity throws instead of
    // building presence bits whose index overflows int.
    checkSize(m_capacity);
    if (m_capacity > 0) {
        m_keys.resize(std::size_t(m_capacity));
        m_values.resize(valueIndex(m_capacity, 0));
        m_presence.resize(int(valueIndex(m_capacity, 0)));
        m_keyIndex.reserve(m_capacity);
    }
    m_summaries.reserve(std::size_t(m_componentCount));
    m_doubleSummaries.reserve(std::size_t(m_componentCount));
    for (int c = 0; c < m_componentCount; ++c) {
        // A component without a type code falls back to type 1, and a missing format becomes an
        // empty string through value().
        const int type = c < typeCodes.size() ? typeCodes.at(c) : 1;
        m_summaries.push_back(DataSummary::create(type, formats.value(c)));
        // This entry is null when the summary is not a real-number kind; addObject then passes
        // values as QVariant.
        m_doubleSummaries.push_back(dynamic_cast<DoubleDataSummary *>(m_summaries.back().get()));
    }
}

StepData::~StepData() = default;

void StepData::finish()
{
    m_selection = QBitArray(m_objectCount);
    for (const auto &summary : m_summaries) {
        if (summary)
            summary->finish();
    }
}

void StepData::clearSelection()
{
    m_selection.fill(false);
}

bool StepData::hasSelection() const
{
    return m_selection.count(true) > 0;
}

void StepData::select(const QList<int> &rows)
{
    // A step read without finishing still gets selection bits for its rows.
    if (m_selection.size() < m_objectCount)
        m_selection.resize(m_objectCount);
    for (int row : rows) {
        if (row >= 0 && row < m_selection.size())
            m_selection.setBit(row);
    }
}

// Example: with 3 components, 715,827,883 rows make 2,147,483,649 values, which exceeds the int
// maximum and throws. With zero components, each row still counts as one value.
void StepData::checkSize(qint64 rows) const
{
    // The presence bits are indexed by int.
    if (rows * qMax(1, m_componentCount) > std::numeric_limits<int>::max())
        throw SwException(tr("The time step holds too many values."));
}

void StepData::grow()
{
    // The capacity starts at 10000 rows and then doubles to 20000, 40000 and so on. The check runs
    // before m_capacity changes, so a throw leaves the step as it was.
    const qint64 capacity = m_capacity == 0 ? 10000 : qint64(m_capacity) * 2;
    checkSize(capacity);
    m_capacity = int(capacity);
    m_keys.resize(std::size_t(m_capacity));
    m_values.resize(valueIndex(m_capacity, 0));
    m_presence.resize(int(valueIndex(m_capacity, 0)));
    m_keyIndex.reserve(m_capacity);
}

void StepData::addObject(int key, const double *values, const QBitArray *presence)
{
    if (m_objectCount == m_capacity)
        grow();
    const int row = m_objectCount;
    m_keys[std::size_t(row)] = key;
    for (int c = 0; c < m_componentCount; ++c) {
        const std::size_t index = valueIndex(row, c);
        // A component beyond the end of the given bit array counts as present, and so does every
        // component when no array is passed.
        const bool present = !presence || c >= presence->size() || presence->testBit(c);
        // The value is stored even when it is absent, and rowValue returns it whatever the
        // presence bit says.
        m_values[index] = values[c];
        m_presence.setBit(int(index), present);
        DataSummary *summary = m_summaries[std::size_t(c)].get();
        if (!summary)
            continue;
        // A missing value must not move the range or the average.
        if (!present)
            summary->addValue(QVariant());
        else if (DoubleDataSummary *real = m_doubleSummaries[std::size_t(c)])
            real->addValue(values[c]);
        else
            summary->addValue(QVariant(values[c]));
    }
    // A repeated key leaves the index with fewer entries than there are rows; values() checks for
    // that before trusting positional lookup.
    m_keyIndex.insert(key, row);
    ++m_objectCount;
}

double StepData::value(int key, int component) const
{
    // An unknown key gives row -1, which rowValue turns into 0.0.
    return rowValue(m_keyIndex.find(key), component);
}

bool StepData::hasValue(int key, int component) const
{
    const int row = m_keyIndex.find(key);
    if (row < 0 || component < 0 || component >= m_componentCount)
        return false;
    return m_presence.testBit(int(valueIndex(row, component)));
}

double StepData::rowValue(int row, int component) const
{
    if (row < 0 || row >= m_objectCount || component < 0 || component >= m_componentCount)
        return 0.0;
    return m_values[valueIndex(row, component)];
}

DataSummary *StepData::summary(int component) const
{
    if (component < 0 || component >= m_componentCount)
        return nullptr;
    return m_summaries[std::size_t(component)].get();
}

void StepData::setStepInfo(int number, const QString &stepText, const QString &label)
{
    m_stepNumber = number;
    m_stepText = stepText;
    // An empty label becomes a translated default: number 3 gives "Step 3".
    m_label = label.isEmpty() ? tr("Step %1").arg(number) : label;
}

void StepData::values(const int *keys, std::size_t count, int component, double *values) const
{
    // Without repeated keys the row at the key's position is the key's only row.
    const bool unique = m_keyIndex.size() == m_objectCount;
    const std::size_t rows = std::size_t(m_objectCount);
    for (std::size_t i = 0; i < count; ++i) {
        // Example: for keys {7, 9} with rows stored as 7, 9, each key matches by position and the
        // index is skipped. A mismatch, or a position past the last row, falls back to the index
        // lookup.
        const int row = unique && i < rows && m_keys[i] == keys[i] ? int(i) : m_keyIndex.find(keys[i]);
        values[i] = rowValue(row, component);
    }
}

int StepData::key(int row) const
{
    if (row < 0 || row >= m_objectCount)
        return 0;
    return m_keys[std::size_t(row)];
}

bool StepData::isSelected(int row) const
{
    return row >= 0 && row < m_selection.size() && m_selection.testBit(row);
}
