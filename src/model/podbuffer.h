#ifndef PODBUFFER_H
#define PODBUFFER_H

#include <cstdlib>
#include <new>
#include <type_traits>

// An owned array of plain values on the C heap. Room is taken without being
// written, so a large buffer costs memory only where it is filled, and growing
// keeps the entries in front without copying where the allocator can remap.
template <typename T>
class PodBuffer
{
    static_assert(std::is_trivially_copyable<T>::value, "plain values only");

public:
    PodBuffer() = default;
    ~PodBuffer() { std::free(m_data); }
    PodBuffer(const PodBuffer &) = delete;
    PodBuffer &operator=(const PodBuffer &) = delete;

    T *get() const { return m_data; }
    explicit operator bool() const { return m_data != nullptr; }
    T &operator[](size_t i) const { return m_data[i]; }

    void reset()
    {
        std::free(m_data);
        m_data = nullptr;
    }
    // Room for count entries whose values are undefined until written.
    void allocate(size_t count)
    {
        reset();
        m_data = checked(std::malloc(bytes(count)));
    }
    // Room for count zeros; fresh pages of a large block are zero without being written.
    void allocateZeroed(size_t count)
    {
        reset();
        m_data = checked(std::calloc(count == 0 ? 1 : count, sizeof(T)));
    }
    // Keeps the entries in front; those past the old size are undefined.
    void resize(size_t count)
    {
        T *grown = checked(std::realloc(m_data, bytes(count)));
        m_data = grown;
    }

private:
    static size_t bytes(size_t count) { return (count == 0 ? 1 : count) * sizeof(T); }
    static T *checked(void *data)
    {
        if (!data)
            throw std::bad_alloc();
        return static_cast<T *>(data);
    }

    T *m_data = nullptr;
};

#endif // PODBUFFER_H
