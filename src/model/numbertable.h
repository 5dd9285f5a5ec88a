#ifndef NUMBERTABLE_H
#define NUMBERTABLE_H

#include "podbuffer.h"

#include <cstddef>
#include <cstdint>

// Number -> position look-up of a model's nodes or elements. Importers number
// what they add one after another, so while each number is one higher than
// the last at the next position the answer is arithmetic and nothing is
// stored; the first entry out of that sequence moves the table, once, into an
// open-addressing hash. A number entered twice maps to its last position.
class NumberTable
{
public:
    NumberTable() = default;
    NumberTable(const NumberTable &) = delete;
    NumberTable &operator=(const NumberTable &) = delete;

    void clear();
    // A hint for the size of the hash, should the table ever need one; nothing
    // is allocated here.
    void reserve(size_t entries) { m_reserved = entries; }
    void insert(int number, int position);

    // The position of the number, or missing when the table does not hold it.
    int value(int number, int missing = 0) const;
    bool contains(int number) const { return value(number, -1) >= 0; }
    size_t size() const { return m_hashed ? m_hashSize : m_runLength; }
    bool isEmpty() const { return size() == 0; }
    bool isSequential() const { return !m_hashed; }
    // Bytes the table holds beyond the object itself.
    size_t memoryBytes() const { return m_hashed ? m_slotCount * sizeof(Slot) : 0; }

private:
    // position -1 marks a free slot: positions are never negative.
    struct Slot
    {
        int number;
        int position;
    };

    void moveToHash();
    void rehash(size_t slotCount);
    void hashInsert(int number, int position);
    size_t slotOf(int number) const
    {
        return size_t((uint32_t(number) * 0x9E3779B1u) >> m_shift);
    }

    // The run: numbers m_firstNumber .. + m_runLength - 1 at positions m_firstPosition ...
    int64_t m_firstNumber = 0;
    int64_t m_firstPosition = 0;
    size_t m_runLength = 0;
    size_t m_reserved = 0;

    bool m_hashed = false;
    PodBuffer<Slot> m_slots;
    size_t m_slotCount = 0;
    size_t m_hashSize = 0;
    int m_shift = 32;
};

#endif // NUMBERTABLE_H
