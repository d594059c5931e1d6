#pragma once
// A window's pixels: the retained picture of one client area.
//
// Provides the old system's behaviour that pixels drawn into a window through a
// client-area device context, from any thread, show on screen at once and stay
// there until something draws over them. Each window keeps an RGB32 image of
// its client size; device contexts draw into it under its lock, and the
// user-interface thread pushes it to the screen at display rate when it has
// changed (see ClientWidget).
//
// A window may instead show the pixels of a memory bitmap that its owner
// keeps anyway (the view's canvas): drawing into the window then draws into
// that bitmap, and a picture that would go to both goes to one place. The
// window's own image is dropped meanwhile; a resize ends the loan.
//
// What the inverting pen (R2_NOTXORPEN) draws into a window is kept apart, as
// strips of pixels inverted above the picture: it never reaches the pixels
// underneath (so a lent bitmap never holds a rubber band), drawing the same
// strip again takes it away, and a repaint drops them all. Strips compose by
// exclusive or, so the pixels on screen are those the old system's inverting
// pen would leave.
//
// RGB32 (not ARGB): inverting must restore every pixel exactly, which it does
// not on premultiplied or semi-transparent pixels.

#include "engine/handoff_mutex.h"

#include <QImage>
#include <QRect>
#include <atomic>
#include <cstdint>
#include <vector>

class Surface {
public:
    Surface() = default;
    Surface(const Surface&) = delete;
    Surface& operator=(const Surface&) = delete;

    // Resizes to w x h and fills it with the window's background colour, as
    // the old system erased a resized window; ends a loan and drops the
    // inverted strips. UI thread only; takes the lock.
    void Reset(int w, int h, QRgb background);

    // Shows the RGB32 pixels at bits (w x h, bytesPerLine apart, not null)
    // instead of an image of its own, until Reset or the next Lend; drops the
    // inverted strips. The pixels must outlive the loan. UI thread only;
    // takes the lock.
    void Lend(std::uint32_t* bits, int w, int h, qsizetype bytesPerLine);
    // Whether the pixels shown are lent. Only under Mutex().
    bool IsLent() const { return m_lent; }

    HandoffMutex& Mutex() { return m_mutex; }
    // The pixels shown, own or lent, without the inverted strips. Only under
    // Mutex().
    QImage& Image() { return m_image; }
    // The image's pixels, taken once when it is made, so that threads sharing
    // the lock never call into the image itself. Only under Mutex() (shared
    // or alone).
    std::uint32_t* Bits() const { return m_bits; }

    // The inverted strips: each toggles (a strip drawn twice is gone). Only
    // under Mutex() alone.
    void ToggleInverted(const QRect& strip, QRgb xorMask);
    void DropInverted() { m_inverted.clear(); }
    // Pixels drawn over with an ordinary pen replace what showed there, the
    // inversion included: strips lose their part inside drawn. Only under
    // Mutex() alone.
    void ReplaceInverted(const QRect& drawn);
    // What the screen shows: the pixels with the inverted strips applied.
    // Only under Mutex().
    QImage Composed() const;
    QRgb ComposedPixel(int x, int y) const;
    // Each strip as it shows on screen: its place and its composed pixels.
    // Only under Mutex().
    template <class Fn> void ForEachInvertedStrip(Fn&& fn) const
    {
        for (const InvertedStrip& s : m_inverted)
            fn(s.rect.topLeft(), ComposedStrip(s.rect));
    }

    // Set by every drawing operation; the display pass clears it.
    void MarkDirty() { m_dirty.store(true, std::memory_order_release); }
    bool TakeDirty() { return m_dirty.exchange(false, std::memory_order_acq_rel); }

private:
    struct InvertedStrip {
        QRect rect;
        QRgb xorMask;
    };
    QImage ComposedStrip(const QRect& rect) const;

    HandoffMutex m_mutex;
    QImage m_image;
    bool m_lent = false;
    std::uint32_t* m_bits = nullptr;
    std::vector<InvertedStrip> m_inverted;
    std::atomic<bool> m_dirty{false};
};
