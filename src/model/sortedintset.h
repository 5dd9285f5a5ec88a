#ifndef SORTEDINTSET_H
#define SORTEDINTSET_H

#include <algorithm>
#include <vector>

// A set of ints built once and then only read, kept as one ascending array:
// four bytes an entry where a hash table would take many times that.
class SortedIntSet
{
public:
    SortedIntSet() = default;
    // The values must be ascending and distinct.
    explicit SortedIntSet(std::vector<int> ascending) : m_values(std::move(ascending)) {}

    int size() const { return int(m_values.size()); }
    bool isEmpty() const { return m_values.empty(); }
    bool contains(int value) const
    {
        return std::binary_search(m_values.begin(), m_values.end(), value);
    }
    void clear() { m_values = std::vector<int>(); }
    std::vector<int>::const_iterator begin() const { return m_values.begin(); }
    std::vector<int>::const_iterator end() const { return m_values.end(); }

private:
    std::vector<int> m_values;
};

#endif // SORTEDINTSET_H
