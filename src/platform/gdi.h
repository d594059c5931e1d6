#pragma once
// Device contexts, pens, brushes and bitmaps with the old drawing semantics.
//
// Provides, in the form the program's drawing code expects:
// - CDC with SetPixel/GetPixel, MoveTo/LineTo (the end point is not drawn),
//   TextOut with an explicit length, aligned TA_LEFT/TA_CENTER/TA_RIGHT with
//   the text's top on the given row and an opaque white text background (the
//   default background mode), SetTextAlign/GetTextAlign, GetTextExtent,
//   FillRect, BitBlt with SRCCOPY, Rectangle with the selected pen and brush
//   (outline on columns left..right-1 and rows top..bottom-1), the stock
//   NULL_BRUSH, and SetROP2 with R2_COPYPEN and R2_NOTXORPEN.
// - Memory device contexts (CreateCompatibleDC) drawing into a selected
//   CBitmap, an RGB32 image. A memory context takes no lock: its owner guards it.
// - Client-area contexts (CClientDC, wnd.h) drawing into a window's Surface,
//   usable from any thread: each operation takes the surface's lock; many
//   points are plotted through the pixels themselves (LockSharedPixels).
//   What the inverting pen draws there is kept above the window's pixels and
//   composes with them as the old screen's pixels did (surface.h); GetPixel
//   reads what the window shows.
// - Painter contexts over a QPainter (printer, print preview).
// Not provided: mapping modes, clipping regions, fonts other than the
// context's default font, pens wider than one pixel, raster operations other
// than the two above.

#include "platform/afx_types.h"

#include <QFont>
#include <QImage>
#include <QRect>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>

class QPainter;
class Surface;
class CDC;

inline constexpr UINT TA_LEFT = 0;
inline constexpr UINT TA_TOP = 0;
inline constexpr UINT TA_RIGHT = 2;
inline constexpr UINT TA_CENTER = 6;

inline constexpr int R2_NOTXORPEN = 10;
inline constexpr int R2_COPYPEN = 13;

inline constexpr DWORD SRCCOPY = 0x00CC0020;

inline constexpr int PS_SOLID = 0;
inline constexpr int NULL_BRUSH = 5;

// 0x00BBGGRR to Qt's 0xAARRGGBB, opaque.
inline QRgb ToQRgb(COLORREF c)
{
    return 0xFF000000u | (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c);
}
inline COLORREF FromQRgb(QRgb c)
{
    return RGB(qRed(c), qGreen(c), qBlue(c));
}

class CPen {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    BOOL CreatePen(int style, int width, COLORREF color);
    COLORREF Color() const { return m_color; }

private:
    COLORREF m_color = 0;
    int m_style = PS_SOLID;
    int m_width = 1;
};

class CBrush {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    BOOL CreateSolidBrush(COLORREF color);
    COLORREF Color() const { return m_color; }
    bool IsHollow() const { return m_hollow; }
    static CBrush* Stock(int which);

private:
    COLORREF m_color = RGB(255, 255, 255);
    bool m_hollow = false;
};

struct BITMAP {
    int bmWidth = 0;
    int bmHeight = 0;
};

class CBitmap {
public:
    // An RGB32 image of w x h, "compatible" with the screen's colour format.
    // Its pixels are undefined until drawn, as a new bitmap's were.
    BOOL CreateCompatibleBitmap(CDC* pDC, int w, int h);
    BOOL DeleteObject();
    int GetObject(BITMAP* pInfo) const;
    bool IsCreated() const { return !m_image.isNull(); }
    // For reading a finished picture out (saving, tests). Only under the lock
    // that guards the memory context it is selected into.
    const QImage& Image() const { return m_image; }

private:
    friend class CDC;
    QImage m_image;
};

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Memory device context: draws into the bitmap selected into it.
    BOOL CreateCompatibleDC(CDC* pDC);
    BOOL DeleteDC();
    bool IsAttached() const { return m_kind != Kind::None; }

    CBitmap* SelectObject(CBitmap* pBitmap);
    CPen* SelectObject(CPen* pPen);
    CBrush* SelectObject(CBrush* pBrush);
    CBrush* SelectStockObject(int which);
    int SetROP2(int mode);
    int GetROP2() const { return m_rop2; }

    COLORREF SetPixel(int x, int y, COLORREF color)
    {
        if (m_kind == Kind::Memory) {
            if (static_cast<unsigned>(x) < static_cast<unsigned>(m_w) &&
                static_cast<unsigned>(y) < static_cast<unsigned>(m_h)) {
                reinterpret_cast<QRgb*>(m_bits + static_cast<std::ptrdiff_t>(y) * m_bpl)[x] =
                    ToQRgb(color);
            }
            return color;
        }
        return SetPixelSlow(x, y, color);
    }
    COLORREF GetPixel(int x, int y);

    CPoint MoveTo(int x, int y);
    BOOL LineTo(int x, int y);
    BOOL TextOut(int x, int y, const char* text, int length);
    UINT SetTextAlign(UINT align);
    UINT GetTextAlign() const { return m_textAlign; }
    CSize GetTextExtent(const char* text, int length) const;
    void FillRect(const RECT* rc, CBrush* pBrush);
    BOOL BitBlt(int x, int y, int w, int h, CDC* pSrc, int xSrc, int ySrc, DWORD rop);
    BOOL Rectangle(int left, int top, int right, int bottom);

    const QFont& Font() const { return m_font; }

    // Between two uses of its pixels: lets threads waiting for the surface
    // go first.
    void YieldToWaiters();

    // Direct access to the 32-bit pixels a context draws into, for plotting
    // many points fast. A memory context's pixels belong to whoever guards
    // the context; a client-area context's surface is shared by the threads
    // that hold them shared (they write pixels with relaxed atomic
    // stores) and waits for other users. Null bits when there is nothing.
    struct PixelBuffer {
        std::uint32_t* bits = nullptr;
        std::ptrdiff_t stride = 0; // in pixels
        int width = 0;
        int height = 0;
    };
    PixelBuffer MemoryPixels();
    // A client-area context's pixels, shared with the other threads that
    // hold them; each Lock by a thread is followed by that thread's Unlock.
    // Callable from any thread on the same context.
    PixelBuffer LockSharedPixels();
    void UnlockSharedPixels();

    // Whether both contexts draw into the very same pixels (a window showing
    // the bitmap of a memory context), so drawing into one draws into both.
    bool SharesPixelsWith(CDC& other);

protected:
    enum class Kind { None, Memory, Surface, Painter };
    void AttachSurface(Surface* pSurface);
    void AttachPainter(QPainter* pPainter);

private:
    template <class Fn> void WithImage(Fn&& fn);
    COLORREF SetPixelSlow(int x, int y, COLORREF color);
    void CacheImage(QImage* image);
    void PaintStripRop(QImage& image, const QRect& strip, COLORREF color);
    void ReplaceInverted(const QRect& drawn);
    const void* PixelAddress();
    void DrawLineOnImage(QImage& image, int x0, int y0, int x1, int y1);

    Kind m_kind = Kind::None;
    Surface* m_pSurface = nullptr;
    QPainter* m_pPainter = nullptr;
    CBitmap* m_pBitmap = nullptr;
    CBitmap m_defaultBitmap; // what a new memory context holds: a 1 x 1 picture
    CPen m_defaultPen{PS_SOLID, 1, RGB(0, 0, 0)};
    CPen* m_pPen = &m_defaultPen;
    CBrush m_defaultBrush{RGB(255, 255, 255)};
    CBrush* m_pBrush = &m_defaultBrush;
    int m_rop2 = R2_COPYPEN;
    UINT m_textAlign = TA_LEFT | TA_TOP;
    CPoint m_pos;
    QFont m_font;
    uchar* m_bits = nullptr;
    qsizetype m_bpl = 0;
    int m_w = 0;
    int m_h = 0;
};

// A device context over a painter that someone else set up: a printer page,
// a print-preview page.
class CPainterDC : public CDC {
public:
    explicit CPainterDC(QPainter* pPainter) { AttachPainter(pPainter); }
};
