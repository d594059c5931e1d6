#include "engine/canvas/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

HugePageBlock mapHugePages(std::size_t bytes)
{
    if (bytes < 2 * kHugePageBytes)
        return {};
    // Room to start on a huge page boundary, wherever the mapping lies.
    const std::size_t length = bytes + kHugePageBytes;
    void* base = mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED)
        return {};
    const auto start = (reinterpret_cast<std::uintptr_t>(base) + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);  // a hint: the memory works without it
    return {reinterpret_cast<void*>(start), base, length};
}

void unmapHugePages(const HugePageBlock& block)
{
    if (block.base != nullptr)
        munmap(block.base, block.length);
}
