#include "engine/threads/plot_thread_cores.h"
#pragma once
// Passes over every row of a large picture (whitening a canvas, shading
// density counts) are bound by the memory bus, which one core alone does
// not fill: such a pass is shared out in bands of rows, one per core.

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>
#include <vector>

// Below this many pixels a pass stays on the calling thread: starting a
// thread would cost more than it saves.
inline constexpr std::int64_t kPixelsForRowBandHelpers = std::int64_t{1} << 20;

// Runs work(top, bottom) over rows 0 .. height - 1 of width pixels in one
// band per core, the calling thread taking the first.
template <class Work>
void forRowBands(int height, int width, const Work& work)
{
    const int helpers = defaultHelperThreads();
    const int bands = std::clamp(helpers + 1, 1, std::max(height, 1));
    if (bands == 1 || std::int64_t{height} * width < kPixelsForRowBandHelpers) {
        work(0, height);
        return;
    }
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) {
        const int top = static_cast<int>(std::int64_t{height} * band / bands);
        const int bottom = static_cast<int>(std::int64_t{height} * (band + 1) / bands);
        try {
            threads.emplace_back([&work, top, bottom] { work(top, bottom); });
        } catch (const std::system_error&) {
            work(top, bottom);  // no thread to be had: this one does the band
        }
    }
    work(0, static_cast<int>(std::int64_t{height} / bands));
    for (std::thread& t : threads)
        t.join();
}
