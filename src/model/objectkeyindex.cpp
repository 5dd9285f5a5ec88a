/*
 * Inserts keep the linear-probing table at most half full by doubling it; reserve() grows it ahead
 * and never shrinks it.
 */
#include "objectkeyindex.h"

void ObjectKeyIndex::reserve(int count)
{
    std::size_t slotCount = 16;
    while (slotCount < std::size_t(count) * 2)
        slotCount *= 2;
    if (slotCount > m_slots.size())
        rehash(slotCount);
}

void ObjectKeyIndex::insert(int key, int row)
{
    // An empty table starts with 16 slots.
    if (std::size_t(m_size + 1) * 2 > m_slots.size())
        rehash(m_slots.empty() ? 16 : m_slots.size() * 2);
    for (std::size_t i = slotOf(key);; i = (i + 1) & m_mask) {
        Slot &slot = m_slots[i];
        if (slot.row < 0) {
            slot = {key, row};
            ++m_size;
            return;
        }
        if (slot.key == key) {
            slot.row = row;
            return;
        }
    }
}

void ObjectKeyIndex::rehash(std::size_t slotCount)
{
    // Fresh slots, all free, are swapped in, and the old ones are entered again.
    std::vector<Slot> old(slotCount, Slot{0, -1});
    old.swap(m_slots);
    m_mask = slotCount - 1;
    m_size = 0;
    for (const Slot &slot : old) {
        if (slot.row >= 0)
            insert(slot.key, slot.row);
    }
}
