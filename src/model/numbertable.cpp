/*
 * Keeps entries as an arithmetic run until the first entry breaks it, then moves them all, once,
 * into a linear-probing hash that stays until clear(). Hash inserts grow the slots through
 * rehash() before 70 % load, so every probe loop in value() and hashInsert() reaches a free slot.
 */
#include "numbertable.h"

#include <algorithm>

void NumberTable::clear()
{
    m_firstNumber = 0;
    m_firstPosition = 0;
    m_runLength = 0;
    m_reserved = 0;
    m_hashed = false;
    m_slots.reset();
    m_slotCount = 0;
    m_hashSize = 0;
    m_shift = 32;
}

void NumberTable::insert(int number, int position)
{
    if (m_hashed) {
        hashInsert(number, position);
        return;
    }
    const int64_t offset = int64_t(number) - m_firstNumber;
    if (m_runLength == 0) {
        m_firstNumber = number;
        m_firstPosition = position;
        m_runLength = 1;
        return;
    }
    // The number and the position are both one past the run's end, e.g. run 5..7 at 0..2 takes 8
    // at 3.
    if (offset == int64_t(m_runLength) && int64_t(position) == m_firstPosition + offset) {
        ++m_runLength;
        return;
    }
    // The same entry again changes nothing.
    if (offset >= 0 && offset < int64_t(m_runLength) && position == m_firstPosition + offset)
        return;
    moveToHash();
    hashInsert(number, position);
}

int NumberTable::value(int number, int missing) const
{
    if (!m_hashed) {
        const int64_t offset = int64_t(number) - m_firstNumber;
        return offset >= 0 && offset < int64_t(m_runLength) ? int(m_firstPosition + offset)
                                                            : missing;
    }
    for (size_t slot = slotOf(number);; slot = (slot + 1) & (m_slotCount - 1)) {
        const Slot &s = m_slots[slot];
        if (s.position < 0)
            return missing;
        if (s.number == number)
            return s.position;
    }
}

void NumberTable::moveToHash()
{
    // Room for the run plus the entry being added, or the reserve hint if larger; a run of 100
    // asks for 101 * 10 / 7 + 1 = 145, rounded up to 256 slots.
    const size_t entries = std::max(m_reserved, m_runLength + 1);
    m_hashed = true;
    m_hashSize = 0;
    rehash(entries * 10 / 7 + 1);
    for (size_t i = 0; i < m_runLength; ++i)
        hashInsert(int(m_firstNumber + int64_t(i)), int(m_firstPosition + int64_t(i)));
    m_runLength = 0;
}

// At least slotCount slots, a power of two; every entry is entered again.
void NumberTable::rehash(size_t slotCount)
{
    size_t count = 16;
    int shift = 28;
    // Each doubling uses one more top bit of the 32-bit product in slotOf(): 16 slots use 4 bits,
    // hence shift 28.
    while (count < slotCount) {
        count *= 2;
        --shift;
    }
    PodBuffer<Slot> old;
    old.swap(m_slots);
    const size_t oldCount = m_slotCount;
    m_slots.allocate(count);
    // Allocated room is undefined, so every slot is marked free.
    std::fill_n(m_slots.get(), count, Slot{0, -1});
    m_slotCount = count;
    m_shift = shift;
    m_hashSize = 0;
    for (size_t i = 0; i < oldCount; ++i) {
        if (old[i].position >= 0)
            hashInsert(old[i].number, old[i].position);
    }
}

// Linear probing, kept at most 70 % full.
void NumberTable::hashInsert(int number, int position)
{
    // 16 slots hold at most 11 entries; inserting a 12th doubles them to 32.
    if (10 * (m_hashSize + 1) > 7 * m_slotCount)
        rehash(2 * m_slotCount);
    for (size_t slot = slotOf(number);; slot = (slot + 1) & (m_slotCount - 1)) {
        Slot &s = m_slots[slot];
        if (s.position < 0) {
            s = Slot{number, position};
            ++m_hashSize;
            return;
        }
        if (s.number == number) {
            s.position = position;
            return;
        }
    }
}
