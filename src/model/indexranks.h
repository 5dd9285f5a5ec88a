#ifndef INDEXRANKS_H
#define INDEXRANKS_H

#include <QtCore/qalgorithms.h>

#include <algorithm>
#include <bitset>
#include <climits>
#include <cstdint>
#include <vector>

// The distinct values of a stream of indices in ascending order, and the rank
// of each among them. Indices of one layer or group mostly lie close
// together: then a bit per index of their range stands in for sorting them,
// and a rank is counted from the bits; when every index of the range is there,
// nothing is stored. Scattered indices are sorted, and found by search.
class IndexRanks
{
public:
    // forEach(f) calls f(index) for every index, repeats allowed; it is run
    // once or twice, so it must give the same indices each time.
    template <typename ForEach>
    explicit IndexRanks(ForEach forEach)
    {
        long long references = 0;
        int low = INT_MAX;
        int high = INT_MIN;
        bool rising = true;
        forEach([&](int index) {
            rising = rising && (references == 0 || index > high);
            ++references;
            low = std::min(low, index);
            high = std::max(high, index);
        });
        if (references == 0)
            return;
        const long long range = (long long)high - low + 1;
        // Every index of the range once, in order (a point cloud): nothing to mark.
        if (rising && range == references) {
            m_low = low;
            m_size = size_t(range);
            m_whole = true;
            return;
        }
        // A bit per index of the range costs less than the copy sorting needs as long as
        // the range holds at most 32 indices per reference, and counts ranks in place of
        // searching them.
        if (range <= 32 * references + 4096) {
            m_low = low;
            m_bits.assign(size_t((range + 63) / 64), 0);
            forEach([this](int index) {
                const size_t offset = size_t(index - m_low);
                m_bits[offset / 64] |= uint64_t(1) << (offset % 64);
            });
            m_prefix.resize(m_bits.size());
            size_t count = 0;
            for (size_t w = 0; w < m_bits.size(); ++w) {
                m_prefix[w] = unsigned(count);
                count += std::bitset<64>(m_bits[w]).count();
            }
            m_size = count;
            if ((long long)count == range) {
                m_bits = {};
                m_prefix = {};
                m_whole = true;
                return;
            }
            m_values = allValues();
            return;
        }
        m_values.reserve(size_t(references));
        forEach([this](int index) { m_values.push_back(index); });
        std::sort(m_values.begin(), m_values.end());
        m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
        m_values.shrink_to_fit();
        m_size = m_values.size();
    }

    size_t size() const { return m_size; }
    // The value of the rank, below size().
    int value(size_t rank) const { return m_whole ? m_low + int(rank) : m_values[rank]; }
    std::vector<int> takeValues()
    {
        std::vector<int> values = m_whole ? allValues() : std::move(m_values);
        m_values = {};
        return values;
    }
    // The position of an index among the values; it must be one of them.
    int rank(int index) const
    {
        if (m_whole)
            return index - m_low;
        if (!m_bits.empty()) {
            const size_t offset = size_t(index - m_low);
            const uint64_t below = m_bits[offset / 64] & ((uint64_t(1) << (offset % 64)) - 1);
            return int(m_prefix[offset / 64] + std::bitset<64>(below).count());
        }
        return int(std::lower_bound(m_values.begin(), m_values.end(), index) - m_values.begin());
    }

private:
    // The values, read from the bits or the whole range.
    std::vector<int> allValues() const
    {
        std::vector<int> values;
        values.reserve(m_size);
        if (m_whole) {
            for (size_t i = 0; i < m_size; ++i)
                values.push_back(m_low + int(i));
            return values;
        }
        for (size_t w = 0; w < m_bits.size(); ++w) {
            for (uint64_t bits = m_bits[w]; bits != 0; bits &= bits - 1)
                values.push_back(m_low + int(64 * w) + int(qCountTrailingZeroBits(bits)));
        }
        return values;
    }

    int m_low = 0;
    size_t m_size = 0;
    bool m_whole = false;
    std::vector<uint64_t> m_bits;
    std::vector<unsigned int> m_prefix;
    std::vector<int> m_values;
};

#endif // INDEXRANKS_H
