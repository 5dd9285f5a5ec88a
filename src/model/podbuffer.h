#ifndef PODBUFFER_H
#define PODBUFFER_H

#include "largeblock.h"

#include <new>
#include <utility>
#include <type_traits>

// An owned array of plain values in a large block. Room is taken without being
// written, so a large buffer costs memory only where it is filled, and growing
// keeps the entries in front without copying them.
template <typename T>
class PodBuffer
{
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");

public:
    PodBuffer() = default;
    ~PodBuffer() { reset(); }
    PodBuffer(const PodBuffer &) = delete;
    PodBuffer &operator=(const PodBuffer &) = delete;

    T *get() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }
    T &operator[](size_t i) const { return m_data[i]; }

    void swap(PodBuffer &other)
    {
        std::swap(m_data, other.m_data);
        std::swap(m_bytes, other.m_bytes);
    }
    void reset()
    {
        LargeBlock::release(m_data, m_bytes);
        m_data = nullptr;
        m_bytes = 0;
    }
    // Room for count entries whose values are undefined until written.
    void allocate(size_t count)
    {
        reset();
        take(LargeBlock::allocate(count * sizeof(T)), count);
    }
    // Room for count zeros; fresh pages of a large block are zero without being written.
    void allocateZeroed(size_t count)
    {
        reset();
        take(LargeBlock::allocateZeroed(count * sizeof(T)), count);
    }
    // Keeps the entries in front; those past the old size are undefined.
    void resize(size_t count)
    {
        void *data = LargeBlock::resize(m_data, m_bytes, count * sizeof(T));
        if (!data)
            throw std::bad_alloc();
        m_data = static_cast<T *>(data);
        m_bytes = count * sizeof(T);
    }

private:
    void take(void *data, size_t count)
    {
        if (!data)
            throw std::bad_alloc();
        m_data = static_cast<T *>(data);
        m_bytes = count * sizeof(T);
    }

    T *m_data = nullptr;
    size_t m_bytes = 0;
};

#endif // PODBUFFER_H
