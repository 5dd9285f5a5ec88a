#ifndef INDEXRANKS_H
#define INDEXRANKS_H

#include <algorithm>
#include <climits>
#include <vector>

// The distinct values of a stream of indices in ascending order, and the rank
// of each among them. Indices of one layer or group mostly lie close
// together: then a table over their range stands in for sorting them, and a
// rank is one look-up; scattered indices are sorted, and found by search.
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
        // Every index of the range once, in order (a point cloud): the rank is the
        // offset, with no table to fill.
        if (rising && range == references) {
            m_low = low;
            m_consecutive = true;
            m_values.resize(size_t(range));
            for (size_t i = 0; i < m_values.size(); ++i)
                m_values[i] = low + int(i);
            return;
        }
        if (range <= 2 * references + 4096) {
            m_low = low;
            m_rankOf.assign(size_t(range), -1);
            forEach([this](int index) { m_rankOf[size_t(index - m_low)] = 0; });
            // Sized once: growing by copies would cost more than this count.
            m_values.reserve(size_t(std::count(m_rankOf.begin(), m_rankOf.end(), 0)));
            for (size_t i = 0; i < m_rankOf.size(); ++i) {
                if (m_rankOf[i] == 0) {
                    m_rankOf[i] = int(m_values.size());
                    m_values.push_back(int(i) + m_low);
                }
            }
            return;
        }
        m_values.reserve(size_t(references));
        forEach([this](int index) { m_values.push_back(index); });
        std::sort(m_values.begin(), m_values.end());
        m_values.erase(std::unique(m_values.begin(), m_values.end()), m_values.end());
        m_values.shrink_to_fit();
    }

    const std::vector<int> &values() const { return m_values; }
    std::vector<int> takeValues() { return std::move(m_values); }
    size_t size() const { return m_values.size(); }
    // The position of an index among the values; it must be one of them.
    int rank(int index) const
    {
        if (m_consecutive)
            return index - m_low;
        if (!m_rankOf.empty())
            return m_rankOf[size_t(index - m_low)];
        return int(std::lower_bound(m_values.begin(), m_values.end(), index) - m_values.begin());
    }

private:
    int m_low = 0;
    bool m_consecutive = false;
    std::vector<int> m_rankOf;
    std::vector<int> m_values;
};

#endif // INDEXRANKS_H
