#ifndef OBJECTKEYINDEX_H
#define OBJECTKEYINDEX_H

#include <cstdint>
#include <vector>

// Maps object keys to row numbers in one flat open-addressed table, so that
// the rows of a large mesh cost no allocation per key.
class ObjectKeyIndex
{
public:
    void reserve(int count);
    // A key entered again maps to its newest row.
    void insert(int key, int row);
    // The row of the key, or -1.
    int find(int key) const
    {
        if (m_slots.empty())
            return -1;
        for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
            const Slot &slot = m_slots[i];
            if (slot.row < 0)
                return -1;
            if (slot.key == key)
                return slot.row;
        }
    }
    int size() const { return m_size; }

private:
    struct Slot
    {
        int key;
        int row;
    };

    // Keys of one aligned block of 8 share a cache line side by side (meshes are mostly
    // numbered consecutively); the blocks themselves are scattered.
    std::size_t slotOf(int key) const
    {
        std::uint32_t block = std::uint32_t(key) >> 3;
        block ^= block >> 16;
        block *= 0x85ebca6bu;
        block ^= block >> 13;
        block *= 0xc2b2ae35u;
        block ^= block >> 16;
        return std::size_t(std::uint32_t(key) ^ (block << 3)) & m_mask;
    }
    void rehash(std::size_t slotCount);

    std::vector<Slot> m_slots;
    std::size_t m_mask = 0;
    int m_size = 0;
};

#endif // OBJECTKEYINDEX_H
