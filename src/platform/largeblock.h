#ifndef LARGEBLOCK_H
#define LARGEBLOCK_H

#include <cstddef>

// Memory for large arrays straight from the system: pages cost nothing until
// written, growing remaps the pages instead of copying them, and a block of
// 16 MB or more is backed by huge pages where the system offers them, so
// filling it takes one page fault per 2 MB instead of one per 4 KB. Small
// blocks come from the ordinary heap. Each call returns null on failure.
namespace LargeBlock {

void *allocate(size_t bytes);
void *allocateZeroed(size_t bytes);
void *resize(void *data, size_t oldBytes, size_t newBytes);
void release(void *data, size_t bytes);
// Bytes held in blocks mapped from the system, beside the heap.
size_t mappedBytes();
// Asks for huge pages over a block from anywhere (a vector's storage).
void adviseHugePages(void *data, size_t bytes);

} // namespace LargeBlock

#endif // LARGEBLOCK_H
