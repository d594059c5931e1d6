#pragma once
// The pixels a run draws into, and how the plotting threads reach them: the
// canvas and the density counts as plain 32-bit surfaces, opened before each
// chunk of work and closed after it, so that their owner decides what
// locking and resizing mean (live_canvas.h in the window, a fixed canvas in
// zarn-render and the tests).

#include <cstddef>
#include <cstdint>

// One 32-bit pixel surface: pixel (col, row) is bits[row * stride + col].
// Null bits, or a width or height of zero, is a surface that takes nothing.
// stride >= width.
struct PlotSurface {
    std::uint32_t* bits = nullptr;
    std::ptrdiff_t stride = 0;  // in pixels
    int width = 0;
    int height = 0;
};

// What a run draws into for one chunk: the canvas (absent: null bits), and
// the client height its rows count from. A density run counts its points
// into counts instead -- one 32-bit count per pixel, laid out as a surface of
// the canvas's size, each plotted point adding one, saturating at
// UINT32_MAX -- and leaves the canvas alone.
struct PlotSurfaces {
    PlotSurface canvas;
    PlotSurface counts;
    // The client height the rows of this chunk count from; negative: the
    // mapping's. An owner whose canvas was rebuilt at a new size during the
    // run gives the new height, so later points keep their distance from the
    // new bottom edge.
    int clientH = -1;
};

// How the plotting threads reach the canvas. open() is called before each
// chunk and returns the canvas as it is now; close() follows when the chunk
// is done. With helper threads, several threads may hold the canvas at once
// (each calls Open and Close for itself): an owner that wants both cores busy
// must let plotting threads share whatever open() takes.
class PlotSurfaceAccess {
public:
    virtual PlotSurfaces open() = 0;
    virtual void close() = 0;

protected:
    ~PlotSurfaceAccess() = default;
};

// A canvas that nothing else touches while the kernels run.
class FixedPlotSurfaces final : public PlotSurfaceAccess {
public:
    explicit FixedPlotSurfaces(PlotSurfaces surfaces) : m_surfaces(surfaces) {}
    PlotSurfaces open() override { return m_surfaces; }
    void close() override {}

private:
    PlotSurfaces m_surfaces;
};
