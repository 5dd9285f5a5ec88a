/*
 * Allocates memory for large arrays. On Linux, blocks of 1 MB or more are anonymous private
 * mappings, rounded up to whole pages and added to mappedTotal. Smaller blocks, and every block on
 * other systems, use malloc, calloc, realloc and free. Callers must pass resize and release the
 * byte count the block was made with, since that count alone decides which path frees it and how
 * many pages to unmap.
 */
#include "largeblock.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#define KELVA_MAPPED_BLOCKS 1
#endif

namespace {

// Below this a block lives on the heap.
const size_t MappedFrom = size_t(1) << 20;
// Blocks from 16 MB up are advised for huge pages.
const size_t HugeFrom = size_t(16) << 20;
std::atomic<size_t> mappedTotal{0};

bool mapped(size_t bytes)
{
#ifdef KELVA_MAPPED_BLOCKS
    return bytes >= MappedFrom;
#else
    (void)bytes;
    return false;
#endif
}

#ifdef KELVA_MAPPED_BLOCKS
// Mappings are whole pages, so that advice over a mapping never splits it.
size_t pages(size_t bytes)
{
    const size_t page = size_t(sysconf(_SC_PAGESIZE));
    // Example: with 4096-byte pages, 5000 bytes round up to 8192.
    return (bytes + page - 1) / page * page;
}
#endif

} // namespace

namespace LargeBlock {

void adviseHugePages(void *data, size_t bytes)
{
#if defined(KELVA_MAPPED_BLOCKS) && defined(MADV_HUGEPAGE)
    if (!data || bytes < HugeFrom)
        return;
    const uintptr_t page = uintptr_t(sysconf(_SC_PAGESIZE));
    // The start rounds up and the end rounds down, so only pages wholly inside the block are
    // advised and a block starting mid-page loses its first partial page.
    const uintptr_t begin = (uintptr_t(data) + page - 1) & ~(page - 1);
    const uintptr_t end = (uintptr_t(data) + bytes) & ~(page - 1);
    if (end > begin)
        madvise(reinterpret_cast<void *>(begin), end - begin, MADV_HUGEPAGE);
#else
    (void)data;
    (void)bytes;
#endif
}

// Fresh mapped pages read as zeros.
void *allocate(size_t bytes, bool zeroed)
{
#ifdef KELVA_MAPPED_BLOCKS
    if (mapped(bytes)) {
        void *data = mmap(nullptr, pages(bytes), PROT_READ | PROT_WRITE,
                          MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        // mmap signals failure with MAP_FAILED, not null, so it is turned into null here.
        if (data == MAP_FAILED)
            return nullptr;
        mappedTotal += pages(bytes);
        adviseHugePages(data, pages(bytes));
        return data;
    }
#endif
    // A zero-byte request takes one byte so that the heap returns a real block.
    const size_t size = std::max<size_t>(bytes, 1);
    // Mapped pages are already zero, so the zeroed flag only matters on the heap.
    return zeroed ? std::calloc(size, 1) : std::malloc(size);
}

size_t mappedBytes()
{
    return mappedTotal;
}

void *allocate(size_t bytes)
{
    return allocate(bytes, false);
}

void *allocateZeroed(size_t bytes)
{
    return allocate(bytes, true);
}

void *resize(void *data, size_t oldBytes, size_t newBytes)
{
    if (!data)
        return allocate(newBytes);
    if (!mapped(oldBytes) && !mapped(newBytes))
        return std::realloc(data, std::max<size_t>(newBytes, 1));
#ifdef KELVA_MAPPED_BLOCKS
    if (mapped(oldBytes) && mapped(newBytes)) {
        // MREMAP_MAYMOVE lets the kernel move the pages instead of copying; on failure the old
        // block stays valid.
        void *moved = mremap(data, pages(oldBytes), pages(newBytes), MREMAP_MAYMOVE);
        if (moved == MAP_FAILED)
            return nullptr;
        // Adding before subtracting keeps the unsigned total from dipping below the other blocks'
        // share.
        mappedTotal += pages(newBytes);
        mappedTotal -= pages(oldBytes);
        adviseHugePages(moved, pages(newBytes));
        return moved;
    }
    // Crossing the 1 MB line either way: a new block, a copy of the smaller size, then the old
    // block is released under its old size.
    void *other = allocate(newBytes);
    if (!other)
        return nullptr;
    std::memcpy(other, data, std::min(oldBytes, newBytes));
    release(data, oldBytes);
    return other;
#else
    return nullptr;
#endif
}

void release(void *data, size_t bytes)
{
    if (!data)
        return;
    if (!mapped(bytes)) {
        std::free(data);
        return;
    }
#ifdef KELVA_MAPPED_BLOCKS
    // The unmapped length and the count both use the rounded size, matching what allocate added.
    munmap(data, pages(bytes));
    mappedTotal -= pages(bytes);
#endif
}

} // namespace LargeBlock
