#pragma once
// A largest value that several threads raise at once.

#include <atomic>
#include <cstdint>

inline void raiseToAtLeast(std::atomic<std::uint32_t>& largest, std::uint32_t value)
{
    std::uint32_t seen = largest.load(std::memory_order_relaxed);
    while (value > seen && !largest.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}
