#pragma once
// Memory for the large surfaces of a run -- the canvas and the density
// counts -- that the kernel may back with 2 MB pages. A 4000 x 3000 surface
// is 48 MB: its first touch in 4 KB pages costs this kind of machine a
// quarter of a second in page faults, and its scattered plotting writes miss
// the TLB far less often in 2 MB pages. The pages come zeroed and untouched,
// so a surface costs nothing until it is written.

#include <cstddef>

inline constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// A mapping whose start lies on a huge page boundary: start is null when
// there is none.
struct HugePageBlock {
    void* start = nullptr;
    void* base = nullptr;  // the mapping as made, for unmapHugePages
    std::size_t length = 0;
};

// bytes of zeroed memory on huge pages (a hint to the kernel: the memory
// works without them), or a null block when bytes are fewer than two huge
// pages' worth -- small surfaces do better on the ordinary heap -- or there
// is no memory for them.
HugePageBlock mapHugePages(std::size_t bytes);

// Gives back a block from mapHugePages; a null block is left alone.
void unmapHugePages(const HugePageBlock& block);
