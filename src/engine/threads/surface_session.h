#include "engine/frame/plot_surface.h"
#pragma once
// SurfaceSession: a plotting thread's hold on the canvas (PlotSurfaceAccess),
// scoped. open() takes the canvas if it is not held yet; count() adds the
// points plotted under the hold and lets the canvas go once they reach the
// session's share, so that a resize or a repaint never waits long; the
// destructor lets it go whatever way the thread leaves (a stop, the end of
// the work), so that no path can keep the canvas's lock.
//
// The a-X run keeps the canvas over several chunks of a block's orbits; the
// N-X run, one chunk long, gives it back after every chunk.

#include <cstdint>

class SurfaceSession {
public:
    SurfaceSession(PlotSurfaceAccess& access, std::uint64_t pointsPerOpen)
        : m_access(access), m_pointsPerOpen(pointsPerOpen)
    {
    }
    ~SurfaceSession() { close(); }
    SurfaceSession(const SurfaceSession&) = delete;
    SurfaceSession& operator=(const SurfaceSession&) = delete;

    // The surfaces as they are now; valid until the session lets them go.
    const PlotSurfaces& open()
    {
        if (!m_open) {
            m_surfaces = m_access.open();
            m_open = true;
            m_points = 0;
        }
        return m_surfaces;
    }
    void count(std::uint64_t points)
    {
        m_points += points;
        if (m_points >= m_pointsPerOpen)
            close();
    }
    void close()
    {
        if (m_open)
            m_access.close();
        m_open = false;
    }

private:
    PlotSurfaceAccess& m_access;
    std::uint64_t m_pointsPerOpen;
    PlotSurfaces m_surfaces;
    bool m_open = false;
    std::uint64_t m_points = 0;
};
