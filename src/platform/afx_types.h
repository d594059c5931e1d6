#pragma once
// The old platform's small value types, kept so that the program's rooms read
// like the behaviour they implement.
//
// Provides: BOOL/TRUE/FALSE, UINT, DWORD, WPARAM/LPARAM/LRESULT, COLORREF with
// RGB() (0x00BBGGRR, as the old drawing calls take it), RECT, POINT, SIZE and
// the helpers CPoint, CSize, CRect (NormalizeRect, Width, Height), SetRect,
// and the private-message base WM_USER.
// Not provided: handles; windows and device contexts are objects of this layer.

#include <cstdint>

using BOOL = int;
inline constexpr BOOL TRUE = 1;
inline constexpr BOOL FALSE = 0;
using UINT = unsigned int;
using DWORD = std::uint32_t;
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;
using COLORREF = std::uint32_t;

inline constexpr UINT WM_USER = 0x0400;

constexpr COLORREF RGB(unsigned r, unsigned g, unsigned b)
{
    return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned GetRValue(COLORREF c) { return c & 0xFFu; }
constexpr unsigned GetGValue(COLORREF c) { return (c >> 8) & 0xFFu; }
constexpr unsigned GetBValue(COLORREF c) { return (c >> 16) & 0xFFu; }

struct POINT {
    int x = 0;
    int y = 0;
};

struct SIZE {
    int cx = 0;
    int cy = 0;
};

struct RECT {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

inline void SetRect(RECT* rc, int left, int top, int right, int bottom)
{
    *rc = RECT{left, top, right, bottom};
}

struct CPoint : POINT {
    CPoint() = default;
    CPoint(int px, int py) : POINT{px, py} {}
};

struct CSize : SIZE {
    CSize() = default;
    CSize(int w, int h) : SIZE{w, h} {}
};

struct CRect : RECT {
    CRect() = default;
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rc) : RECT(rc) {}
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    BOOL IsRectEmpty() const { return (right <= left || bottom <= top) ? TRUE : FALSE; }
    // Swaps the ends of each axis that runs backwards, as a drag up or left leaves them.
    void NormalizeRect()
    {
        if (right < left) { int t = left; left = right; right = t; }
        if (bottom < top) { int t = top; top = bottom; bottom = t; }
    }
};
