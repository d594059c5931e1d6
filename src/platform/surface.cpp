/*
 * Keeps the window's pixels, own or lent, apart from a list of XOR strips, and combines the two
 * only when read. Reset and Lend take the lock themselves and clear the strips. The strip and
 * compose methods take no lock and rely on the caller holding Mutex(). Reset, Lend and
 * ToggleInverted mark the surface dirty for the display pass.
 */
#include "platform/surface.h"

#include <algorithm>
#include <mutex>
#include <utility>

#include <QRegion>

void Surface::Reset(int w, int h, QRgb background)
{
    std::lock_guard lock(m_mutex);
    m_inverted.clear();
    m_lent = false;
    // Negative sizes become zero, and a zero-sized image is null, so m_bits is null below.
    m_image = QImage(w > 0 ? w : 0, h > 0 ? h : 0, QImage::Format_RGB32);
    m_image.fill(background);
    m_bits = m_image.isNull() ? nullptr : reinterpret_cast<std::uint32_t*>(m_image.bits());
    MarkDirty();
}

void Surface::Lend(std::uint32_t* bits, int w, int h, qsizetype bytesPerLine)
{
    std::lock_guard lock(m_mutex);
    m_inverted.clear();
    m_lent = true;
    // An image over the lent pixels, never owning or copying them; the own
    // image goes with it.
    m_image = QImage(reinterpret_cast<uchar*>(bits), w, h, bytesPerLine, QImage::Format_RGB32);
    m_bits = bits;
    MarkDirty();
}

void Surface::ToggleInverted(const QRect& strip, QRgb xorMask)
{
    // Strips are clipped first, so the duplicate test compares clipped rects: toggling
    // (-5,0,10,10) and then (0,0,5,10) cancels, since both clip to (0,0,5,10).
    const QRect visible = strip.intersected(m_image.rect());
    if (visible.isEmpty() || xorMask == 0)
        return;
    // Inverting twice restores the pixels, so the same strip again cancels
    // the first: a band erased and redrawn leaves no trail in the list.
    const auto same = std::find_if(m_inverted.begin(), m_inverted.end(), [&](const InvertedStrip& s) {
        return s.rect == visible && s.xorMask == xorMask;
    });
    if (same != m_inverted.end())
        m_inverted.erase(same);
    else
        m_inverted.push_back({visible, xorMask});
    MarkDirty();
}

void Surface::ReplaceInverted(const QRect& drawn)
{
    if (m_inverted.empty() || drawn.isEmpty())
        return;
    std::vector<InvertedStrip> kept;
    for (const InvertedStrip& s : m_inverted) {
        if (!s.rect.intersects(drawn)) {
            kept.push_back(s);
            continue;
        }
        // The subtraction splits the strip into rectangles outside drawn, each keeping the mask:
        // strip (0,0,10,10) minus drawn (0,0,10,4) leaves (0,4,10,6). A strip wholly inside drawn
        // leaves nothing.
        for (const QRect& piece : QRegion(s.rect).subtracted(QRegion(drawn)))
            kept.push_back({piece, s.xorMask});
    }
    m_inverted = std::move(kept);
}

QRgb Surface::ComposedPixel(int x, int y) const
{
    // x and y must lie inside the image; nothing here checks them.
    QRgb px = reinterpret_cast<const QRgb*>(m_image.constScanLine(y))[x];
    for (const InvertedStrip& s : m_inverted)
        if (s.rect.contains(x, y))
            px ^= s.xorMask;
    return px;
}

QImage Surface::ComposedStrip(const QRect& rect) const
{
    QImage strip = m_image.copy(rect);
    for (const InvertedStrip& s : m_inverted) {
        // A strip that misses rect gives an empty intersection whose bottom is above its top, so
        // the loops run zero times; coordinates shift by rect's corner because the copy starts at
        // 0,0.
        const QRect both = s.rect.intersected(rect);
        for (int y = both.top(); y <= both.bottom(); ++y) {
            QRgb* line = reinterpret_cast<QRgb*>(strip.scanLine(y - rect.top()));
            for (int x = both.left(); x <= both.right(); ++x)
                line[x - rect.left()] ^= s.xorMask;
        }
    }
    return strip;
}

QImage Surface::Composed() const
{
    return ComposedStrip(m_image.rect());
}
