/*
 * Implements the contexts, pens, brushes and bitmaps declared in gdi.h. A CDC is one of four
 * kinds, set by CreateCompatibleDC, AttachSurface or AttachPainter. Each drawing call either goes
 * straight to the QPainter or goes through WithImage, which hands it the selected bitmap's image
 * or, under the surface's lock, the surface's image. Image drawing reaches the pixels through
 * PaintStripRop or FillPixels. On a surface, plain drawing calls ReplaceInverted for the area it
 * covers. A memory context caches the bits, stride and size of its selected image so that SetPixel
 * and MemoryPixels can write directly; SelectObject and DeleteDC refresh that cache.
 */
#include "platform/gdi.h"

#include "platform/surface.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <shared_mutex>

// Only the colour is read back, through Color(); style and width are kept as given, and the call
// always succeeds.
BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    m_style = style;
    m_width = width;
    m_color = color;
    return TRUE;
}

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    m_hollow = false;
    return TRUE;
}

// Only NULL_BRUSH is known, and every context shares its one static hollow brush. Any other value
// gives null, and SelectStockObject then leaves the selection as it was.
CBrush* CBrush::Stock(int which)
{
    static CBrush hollow = [] {
        CBrush b;
        b.m_hollow = true;
        return b;
    }();
    return which == NULL_BRUSH ? &hollow : nullptr;
}

// Zero or negative sizes give FALSE, as does an image that could not be allocated; the context
// argument is not used.
BOOL CBitmap::CreateCompatibleBitmap(CDC*, int w, int h)
{
    if (w <= 0 || h <= 0)
        return FALSE;
    m_image = QImage(w, h, QImage::Format_RGB32);
    return m_image.isNull() ? FALSE : TRUE;
}

// Reports whether there was an image to release, so a second call gives FALSE.
BOOL CBitmap::DeleteObject()
{
    const bool had = !m_image.isNull();
    m_image = QImage();
    return had ? TRUE : FALSE;
}

// Returns the structure's size even when pInfo is null; a deleted bitmap reports 0 x 0.
int CBitmap::GetObject(BITMAP* pInfo) const
{
    if (pInfo) {
        pInfo->bmWidth = m_image.width();
        pInfo->bmHeight = m_image.height();
    }
    return static_cast<int>(sizeof(BITMAP));
}

// The font is taken once, from the application's default font when the context is built.
CDC::CDC() : m_font(QApplication::font()) {}

CDC::~CDC() = default;

// Selecting a white 1 x 1 bitmap gives a new memory context a valid target and a pixel cache right
// away.
BOOL CDC::CreateCompatibleDC(CDC*)
{
    m_kind = Kind::Memory;
    m_defaultBitmap.m_image = QImage(1, 1, QImage::Format_RGB32);
    m_defaultBitmap.m_image.fill(Qt::white);
    SelectObject(&m_defaultBitmap);
    return TRUE;
}

// Clearing the cache leaves SetPixel's fast path a 0 x 0 area, and the None kind makes WithImage
// do nothing, so later drawing is dropped.
BOOL CDC::DeleteDC()
{
    m_kind = Kind::None;
    m_pBitmap = nullptr;
    CacheImage(nullptr);
    return TRUE;
}

void CDC::AttachSurface(Surface* pSurface)
{
    m_kind = Kind::Surface;
    m_pSurface = pSurface;
}

void CDC::AttachPainter(QPainter* pPainter)
{
    m_kind = Kind::Painter;
    m_pPainter = pPainter;
}

// A null or empty image leaves a 0 x 0 cache, which the bounds checks in SetPixel and MemoryPixels
// read as nothing to draw.
void CDC::CacheImage(QImage* image)
{
    if (image && !image->isNull()) {
        m_bits = image->bits(); // detaches once here, never per point
        m_bpl = image->bytesPerLine();
        m_w = image->width();
        m_h = image->height();
    } else {
        m_bits = nullptr;
        m_bpl = 0;
        m_w = m_h = 0;
    }
}

// Only a memory context takes a bitmap; on any other kind the call changes nothing and just
// returns the current pointer.
CBitmap* CDC::SelectObject(CBitmap* pBitmap)
{
    CBitmap* old = m_pBitmap;
    if (m_kind == Kind::Memory) {
        m_pBitmap = pBitmap;
        CacheImage(pBitmap ? &pBitmap->m_image : nullptr);
    }
    return old;
}

// Null selects the context's own default pen, so m_pPen is never null when drawing code reads it.
CPen* CDC::SelectObject(CPen* pPen)
{
    CPen* old = m_pPen;
    m_pPen = pPen ? pPen : &m_defaultPen;
    return old;
}

// As with pens, null falls back to the default white brush, so m_pBrush is never null.
CBrush* CDC::SelectObject(CBrush* pBrush)
{
    CBrush* old = m_pBrush;
    m_pBrush = pBrush ? pBrush : &m_defaultBrush;
    return old;
}

CBrush* CDC::SelectStockObject(int which)
{
    CBrush* stock = CBrush::Stock(which);
    return stock ? SelectObject(stock) : nullptr;
}

int CDC::SetROP2(int mode)
{
    const int old = m_rop2;
    m_rop2 = mode;
    return old;
}

UINT CDC::SetTextAlign(UINT align)
{
    const UINT old = m_textAlign;
    m_textAlign = align;
    return old;
}

// For a surface, the lock is held exclusively for the whole callback, and the surface is marked
// dirty afterwards even when its image is null. Painter and None contexts get no callback, so
// callers handle the Painter kind before they get here.
template <class Fn> void CDC::WithImage(Fn&& fn)
{
    switch (m_kind) {
    case Kind::Memory:
        if (m_pBitmap && !m_pBitmap->m_image.isNull())
            fn(m_pBitmap->m_image);
        break;
    case Kind::Surface: {
        std::lock_guard lock(m_pSurface->Mutex());
        if (!m_pSurface->Image().isNull())
            fn(m_pSurface->Image());
        m_pSurface->MarkDirty();
        break;
    }
    default:
        break;
    }
}

// Reached for every kind but Memory. The return value is always the colour passed in, not the
// previous pixel.
COLORREF CDC::SetPixelSlow(int x, int y, COLORREF color)
{
    if (m_kind == Kind::Painter) {
        m_pPainter->setPen(QColor::fromRgb(ToQRgb(color)));
        m_pPainter->drawPoint(x, y);
        return color;
    }
    WithImage([&](QImage& img) {
        if (x >= 0 && y >= 0 && x < img.width() && y < img.height()) {
            reinterpret_cast<QRgb*>(img.scanLine(y))[x] = ToQRgb(color);
            ReplaceInverted(QRect(x, y, 1, 1));
        }
    });
    return color;
}

// Painter and None contexts, and points outside the image, keep the 0xFFFFFFFF result.
COLORREF CDC::GetPixel(int x, int y)
{
    COLORREF result = 0xFFFFFFFFu; // CLR_INVALID, as outside a surface
    WithImage([&](QImage& img) {
        if (x < 0 || y < 0 || x >= img.width() || y >= img.height())
            return;
        // A window answers with what it shows, inverted strips included.
        result = FromQRgb(m_kind == Kind::Surface ? m_pSurface->ComposedPixel(x, y)
                                                  : reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]);
    });
    return result;
}

namespace {

// Whitening a large picture is one stretch of memory filled with one byte:
// memset writes it as a stream, several times faster than a loop of stores
// that first reads every line it writes.
void FillPixels(QImage& img, const QRect& area, QRgb color)
{
    if (area.isEmpty())
        return;
    // True when all four bytes are equal. Opaque white 0xFFFFFFFF gives 0xFF * 0x01010101 =
    // 0xFFFFFFFF, so memset is used; opaque black 0xFF000000 gives 0, so std::fill is used.
    const bool oneByte = (color & 0xFFu) * 0x01010101u == color;
    const auto fill = [&](QRgb* from, std::size_t count) {
        if (oneByte)
            std::memset(from, static_cast<int>(color & 0xFFu), count * sizeof(QRgb));
        else
            std::fill(from, from + count, color);
    };
    // With the full width and no padding at the end of lines, the rows form one contiguous block
    // starting at area.top().
    const bool wholeRows = area.left() == 0 && area.width() == img.width() &&
                           img.bytesPerLine() == static_cast<qsizetype>(img.width() * sizeof(QRgb));
    if (wholeRows) {
        fill(reinterpret_cast<QRgb*>(img.scanLine(area.top())),
             static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
        return;
    }
    // Otherwise each row is filled separately; callers pass an area already cut to the image.
    for (int row = area.top(); row <= area.bottom(); ++row)
        fill(reinterpret_cast<QRgb*>(img.scanLine(row)) + area.left(), static_cast<std::size_t>(area.width()));
}

} // namespace

// Only a surface keeps an inverted layer. In a bitmap the inversion is already in the pixels, so
// there is nothing to replace.
void CDC::ReplaceInverted(const QRect& drawn)
{
    if (m_kind == Kind::Surface)
        m_pSurface->ReplaceInverted(drawn);
}

// Any mode other than R2_NOTXORPEN acts as a copy. The fill is cut to the image, but
// ReplaceInverted gets the whole strip.
void CDC::PaintStripRop(QImage& img, const QRect& strip, COLORREF color)
{
    const QRgb pen = ToQRgb(color);
    if (m_rop2 != R2_NOTXORPEN) {
        FillPixels(img, strip.intersected(img.rect()), pen);
        ReplaceInverted(strip);
        return;
    }
    // Inverting is an exclusive or with the pen's complement. A window keeps
    // it above its pixels; a bitmap takes it into its pixels.
    const QRgb xorMask = ~pen & 0x00FFFFFFu;
    if (m_kind == Kind::Surface) {
        m_pSurface->ToggleInverted(strip, xorMask);
        return;
    }
    const QRect clipped = strip.intersected(img.rect());
    // Each pixel comes out opaque whatever alpha it had before.
    for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = clipped.left(); x <= clipped.right(); ++x)
            line[x] = 0xFF000000u | ((line[x] ^ xorMask) & 0x00FFFFFFu);
    }
}

CPoint CDC::MoveTo(int x, int y)
{
    const CPoint old = m_pos;
    m_pos = CPoint(x, y);
    return old;
}

// Horizontal and vertical lines become single strips. Clamping to -1..w keeps the start pixel and
// leaves out the end: x0=5, x1=-1000 on w=100 gives from=5 and to=-1, which paints columns 0..5.
void CDC::DrawLineOnImage(QImage& img, int x0, int y0, int x1, int y1)
{
    // Lines far outside the picture (a degenerate or extreme mapping puts
    // points millions of pixels away) are cut to it first, so drawing never
    // walks pixels nobody sees.
    const int w = img.width();
    const int h = img.height();
    if (y0 == y1) {
        if (y0 < 0 || y0 >= h)
            return;
        // From x0 up to x1, which is excluded as the end point is.
        const int from = std::clamp(x0, -1, w);
        const int to = std::clamp(x1, -1, w);
        if (from != to)
            PaintStripRop(img, from < to ? QRect(QPoint(from, y0), QPoint(to - 1, y0))
                                         : QRect(QPoint(to + 1, y0), QPoint(from, y0)),
                          m_pPen->Color());
        return;
    }
    if (x0 == x1) {
        if (x0 < 0 || x0 >= w)
            return;
        const int from = std::clamp(y0, -1, h);
        const int to = std::clamp(y1, -1, h);
        if (from != to)
            PaintStripRop(img, from < to ? QRect(QPoint(x0, from), QPoint(x0, to - 1))
                                         : QRect(QPoint(x0, to + 1), QPoint(x0, from)),
                          m_pPen->Color());
        return;
    }
    {
        // Liang-Barsky against the picture grown by one pixel.
        double t0 = 0.0;
        double t1 = 1.0;
        const double dxl = double(x1) - x0;
        const double dyl = double(y1) - y0;
        const double p[4] = {-dxl, dxl, -dyl, dyl};
        // Each q is the distance from the start to an edge at -1 or at w (or h), so the clipped
        // ends land on the one-pixel border and the excluded end pixel stays off the image.
        const double q[4] = {x0 + 1.0, w - double(x0), y0 + 1.0, h - double(y0)};
        for (int i = 0; i < 4; ++i) {
            if (p[i] == 0.0) {
                if (q[i] < 0.0)
                    return;
                continue;
            }
            const double r = q[i] / p[i];
            if (p[i] < 0.0)
                t0 = std::max(t0, r);
            else
                t1 = std::min(t1, r);
        }
        // The line misses the grown picture entirely, so nothing is drawn.
        if (t0 > t1)
            return;
        // Ends are rewritten only when clipping moved them; an unclipped line keeps its exact
        // integer ends.
        if (t0 > 0.0 || t1 < 1.0) {
            const int nx0 = static_cast<int>(std::lround(x0 + t0 * dxl));
            const int ny0 = static_cast<int>(std::lround(y0 + t0 * dyl));
            const int nx1 = static_cast<int>(std::lround(x0 + t1 * dxl));
            const int ny1 = static_cast<int>(std::lround(y0 + t1 * dyl));
            x0 = nx0; y0 = ny0; x1 = nx1; y1 = ny1;
        }
    }
    // Bresenham from the start point up to, but not including, the end point.
    const int dx = std::abs(x1 - x0);
    const int dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1;
    const int sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    int x = x0;
    int y = y0;
    while (!(x == x1 && y == y1)) {
        PaintStripRop(img, QRect(x, y, 1, 1), m_pPen->Color());
        const int e2 = 2 * err;
        if (e2 >= dy) { err += dy; x += sx; }
        if (e2 <= dx) { err += dx; y += sy; }
    }
}

// The position moves even for a zero-length line. The painter path pulls the end one pixel towards
// the start on each axis because QPainter draws the end point; (0,0) to (10,0) is drawn to (9,0).
BOOL CDC::LineTo(int x, int y)
{
    const CPoint from = m_pos;
    m_pos = CPoint(x, y);
    if (m_kind == Kind::Painter) {
        m_pPainter->setPen(QColor::fromRgb(ToQRgb(m_pPen->Color())));
        if (from.x != x || from.y != y)
            m_pPainter->drawLine(from.x, from.y, x - (x > from.x) + (x < from.x),
                                 y - (y > from.y) + (y < from.y));
        return TRUE;
    }
    WithImage([&](QImage& img) { DrawLineOnImage(img, from.x, from.y, x, y); });
    return TRUE;
}

// The text is length bytes of UTF-8; the width is its horizontal advance and the height is the
// font's full height.
CSize CDC::GetTextExtent(const char* text, int length) const
{
    const QString s = QString::fromUtf8(text, length);
    const QFontMetrics fm(m_font);
    return CSize(fm.horizontalAdvance(s), fm.height());
}

// TA_CENTER (6) contains the TA_RIGHT bit (2), so the full centre mask is tested before the right
// bit alone. Colours are always black on white; the pen is not used.
BOOL CDC::TextOut(int x, int y, const char* text, int length)
{
    const QString s = QString::fromUtf8(text, length);
    const QFontMetrics fm(m_font);
    const int w = fm.horizontalAdvance(s);
    int left = x;
    if ((m_textAlign & TA_CENTER) == TA_CENTER)
        left = x - w / 2;
    else if (m_textAlign & TA_RIGHT)
        left = x - w;
    const QRect box(left, y, w, fm.height());
    auto draw = [&](QPainter& p) {
        p.setFont(m_font);
        p.fillRect(box, Qt::white); // the default opaque text background
        p.setPen(Qt::black);
        p.drawText(left, y + fm.ascent(), s);
    };
    if (m_kind == Kind::Painter) {
        draw(*m_pPainter);
        return TRUE;
    }
    WithImage([&](QImage& img) {
        QPainter p(&img);
        draw(p);
        ReplaceInverted(box);
    });
    return TRUE;
}

// The right and bottom edges are excluded. The fill goes through FillPixels directly, so the ROP2
// mode is ignored, and a hollow brush, a null argument or an empty box draws nothing.
void CDC::FillRect(const RECT* rc, CBrush* pBrush)
{
    if (!rc || !pBrush || pBrush->IsHollow())
        return;
    const QRect box(rc->left, rc->top, rc->right - rc->left, rc->bottom - rc->top);
    if (box.isEmpty())
        return;
    const QRgb color = ToQRgb(pBrush->Color());
    if (m_kind == Kind::Painter) {
        m_pPainter->fillRect(box, QColor::fromRgb(color));
        return;
    }
    WithImage([&](QImage& img) {
        FillPixels(img, box.intersected(img.rect()), color);
        ReplaceInverted(box);
    });
}

// Only SRCCOPY from a memory context with a live bitmap is accepted. TRUE is returned even when
// the destination is None and nothing is copied.
BOOL CDC::BitBlt(int x, int y, int w, int h, CDC* pSrc, int xSrc, int ySrc, DWORD rop)
{
    if (!pSrc || rop != SRCCOPY || pSrc->m_kind != Kind::Memory || !pSrc->m_pBitmap)
        return FALSE;
    const QImage& src = pSrc->m_pBitmap->m_image;
    if (src.isNull())
        return FALSE;
    const QRect from(xSrc, ySrc, w, h);
    if (m_kind == Kind::Painter) {
        m_pPainter->drawImage(QPoint(x, y), src, from);
        return TRUE;
    }
    WithImage([&](QImage& img) {
        // The inverted layer is dropped over the whole destination before the early return, so it
        // goes even when no pixels are copied.
        ReplaceInverted(QRect(x, y, w, h));
        // A window showing this very bitmap shows it already.
        if (img.constBits() == src.constBits() && x == xSrc && y == ySrc)
            return;
        // Clip the copy to both images, one row at a time.
        for (int r = 0; r < h; ++r) {
            const int sy = ySrc + r;
            const int dy = y + r;
            if (sy < 0 || sy >= src.height() || dy < 0 || dy >= img.height())
                continue;
            int sx = xSrc;
            int dx = x;
            int count = w;
            // Moves both starts past negative coordinates: xSrc=-3, x=10, w=20 gives sx=0, dx=13,
            // count=17.
            if (sx < 0) { dx -= sx; count += sx; sx = 0; }
            if (dx < 0) { sx -= dx; count += dx; dx = 0; }
            count = std::min({count, src.width() - sx, img.width() - dx});
            if (count <= 0)
                continue;
            const QRgb* s = reinterpret_cast<const QRgb*>(src.constScanLine(sy)) + sx;
            QRgb* d = reinterpret_cast<QRgb*>(img.scanLine(dy)) + dx;
            std::copy(s, s + count, d);
        }
    });
    return TRUE;
}

// Both paths outline columns left..right-1; the painter's one-pixel outline covers width+1 pixels,
// hence the -1.
BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    if (m_kind == Kind::Painter) {
        m_pPainter->setPen(QColor::fromRgb(ToQRgb(m_pPen->Color())));
        m_pPainter->setBrush(m_pBrush->IsHollow() ? QBrush(Qt::NoBrush)
                                                  : QBrush(QColor::fromRgb(ToQRgb(m_pBrush->Color()))));
        m_pPainter->drawRect(left, top, right - left - 1, bottom - top - 1);
        return TRUE;
    }
    WithImage([&](QImage& img) {
        // A zero or negative width or height draws nothing.
        if (right <= left || bottom <= top)
            return;
        const COLORREF pen = m_pPen->Color();
        // The outline as strips that never overlap, so that the inverting
        // operation touches each pixel exactly once and a second drawing
        // restores it.
        PaintStripRop(img, QRect(QPoint(left, top), QPoint(right - 1, top)), pen);
        // A rectangle 2 x 2 gets only the top and bottom rows, with no sides and no interior, so
        // each pixel is still painted once.
        if (bottom - 1 > top)
            PaintStripRop(img, QRect(QPoint(left, bottom - 1), QPoint(right - 1, bottom - 1)), pen);
        if (bottom - 2 > top) {
            PaintStripRop(img, QRect(QPoint(left, top + 1), QPoint(left, bottom - 2)), pen);
            if (right - 1 > left)
                PaintStripRop(img, QRect(QPoint(right - 1, top + 1), QPoint(right - 1, bottom - 2)), pen);
        }
        // The interior also goes through PaintStripRop, so under R2_NOTXORPEN it is inverted with
        // the brush colour.
        if (!m_pBrush->IsHollow() && bottom - 2 > top && right - 2 > left)
            PaintStripRop(img, QRect(QPoint(left + 1, top + 1), QPoint(right - 2, bottom - 2)),
                          m_pBrush->Color());
    });
    return TRUE;
}

// Does nothing for any kind but Surface.
void CDC::YieldToWaiters()
{
    if (m_kind == Kind::Surface)
        m_pSurface->Mutex().YieldToWaiters();
}

// The stride is bytes per line divided by 4. A context that is not Memory, or has no cached bits,
// gets the empty buffer.
CDC::PixelBuffer CDC::MemoryPixels()
{
    PixelBuffer pixels;
    if (m_kind == Kind::Memory && m_bits) {
        pixels.bits = reinterpret_cast<std::uint32_t*>(m_bits);
        pixels.stride = m_bpl / static_cast<qsizetype>(sizeof(std::uint32_t));
        pixels.width = m_w;
        pixels.height = m_h;
    }
    return pixels;
}

// Returns with the shared lock still held, even when the surface has no bits, so every call must
// be followed by UnlockSharedPixels. A context that is not a Surface takes no lock.
CDC::PixelBuffer CDC::LockSharedPixels()
{
    PixelBuffer pixels;
    if (m_kind != Kind::Surface)
        return pixels;
    m_pSurface->Mutex().lock_shared();
    const QImage& image = m_pSurface->Image();
    if (m_pSurface->Bits()) {
        pixels.bits = m_pSurface->Bits();
        pixels.stride = image.bytesPerLine() / static_cast<qsizetype>(sizeof(std::uint32_t));
        pixels.width = image.width();
        pixels.height = image.height();
    }
    return pixels;
}

// Marking the surface dirty after the unlock makes the window repaint what was plotted.
void CDC::UnlockSharedPixels()
{
    if (m_kind != Kind::Surface)
        return;
    m_pSurface->Mutex().unlock_shared();
    m_pSurface->MarkDirty();
}

// The surface's pointer is read under a shared lock; the result is only compared, never drawn
// through.
const void* CDC::PixelAddress()
{
    switch (m_kind) {
    case Kind::Memory:
        return m_bits;
    case Kind::Surface: {
        std::shared_lock lock(m_pSurface->Mutex());
        return m_pSurface->Bits();
    }
    default:
        return nullptr;
    }
}

// Two contexts with no pixels are never reported as sharing.
bool CDC::SharesPixelsWith(CDC& other)
{
    const void* mine = PixelAddress();
    return mine != nullptr && mine == other.PixelAddress();
}
