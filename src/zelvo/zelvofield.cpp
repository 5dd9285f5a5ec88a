/*
 * Keeps the bookkeeping every column shares: a row count, a capacity and one presence bit per row.
 * When capacity grows, the subclass is asked to grow its value storage too. Subclasses add rows
 * through appendRow, and hasValue reads the presence bits back.
 */
#include "zelvofield.h"

#include "datasummary.h"

#include <limits>

namespace {

const int FirstCapacity = 10000;

} // namespace

ZelvoField::ZelvoField(int index, const QString &name, bool flag,
                       std::unique_ptr<DataSummary> summary)
    : m_summary(std::move(summary))
    , m_index(index)
    , m_name(name)
    , m_flag(flag)
{
}

ZelvoField::~ZelvoField() = default;

double ZelvoField::getNumber(int) const
{
    return 0.0;
}

bool ZelvoField::hasValue(int row) const
{
    // Row 70 reads word 1, bit 6.
    return isRow(row) && (m_present[std::size_t(row) >> 6] >> (row & 63)) & 1u;
}

void ZelvoField::finishSummary()
{
    m_summary->finish();
}

void ZelvoField::reserve(int rows)
{
    if (rows > m_capacity)
        growTo(rows);
}

void ZelvoField::appendRow(bool present)
{
    if (m_length == m_capacity) {
        const int limit = std::numeric_limits<int>::max() / 2;
        // Capacity starts at 10000 and then doubles; once doubling would pass the int limit, it
        // jumps straight to int max.
        growTo(m_capacity == 0 ? FirstCapacity : (m_capacity < limit ? 2 * m_capacity
                                                                      : std::numeric_limits<int>::max()));
    }
    if (present)
        m_present[std::size_t(m_length) >> 6] |= std::uint64_t(1) << (m_length & 63);
    ++m_length;
}

void ZelvoField::growTo(int capacity)
{
    // The word count rounds up, so 10000 rows need 157 words; new words are zero, so rows not yet
    // set read as absent.
    m_present.resize((std::size_t(capacity) + 63) / 64, 0);
    reserveValues(capacity);
    m_capacity = capacity;
}

bool ZelvoField::isNoNumber(const QString &text)
{
    return text.isEmpty() || text.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0;
}
