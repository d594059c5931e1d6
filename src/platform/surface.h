#pragma once
// A window's own pixels: the retained picture of one client area.
//
// Provides the old system's behaviour that pixels drawn into a window through a
// client-area device context, from any thread, show on screen at once and stay
// there until something draws over them. Here each window keeps an RGB32 image
// of its client size; device contexts draw into it under its lock, and the
// user-interface thread pushes it to the screen at display rate when it has
// changed (see ClientWidget).
//
// RGB32 (not ARGB): the inverting rubber band must restore every pixel it
// crosses, which it does not on premultiplied or semi-transparent pixels.

#include "platform/handoff_mutex.h"

#include <QImage>
#include <atomic>
#include <cstdint>

class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Resizes to w x h and fills it with the window's background colour, as
    // the old system erased a resized window. UI thread only.
    void Reset(int w, int h, QRgb background);

    HandoffMutex& Mutex() { return m_mutex; }
    // Only under Mutex().
    QImage& Image() { return m_image; }
    // The image's pixels, taken once when it is made, so that threads sharing
    // the lock never call into the image itself. Only under Mutex() (shared
    // or alone).
    std::uint32_t* Bits() const { return m_bits; }

    // Set by every drawing operation; the display pass clears it.
    void MarkDirty() { m_dirty.store(true, std::memory_order_release); }
    bool TakeDirty() { return m_dirty.exchange(false, std::memory_order_acq_rel); }

private:
    HandoffMutex m_mutex;
    QImage m_image;
    std::uint32_t* m_bits = nullptr;
    std::atomic<bool> m_dirty{false};
};
