#pragma once
// Reading pixels back in window tests: what the window shows (its pixels
// with what the inverting pen drew above them), and whether a block of a
// picture is all of one colour.

#include "view/zarn_view.h"

#include <QImage>
#include <QRect>

#include <mutex>

inline QImage WindowPixels(CZarnView* view)
{
    std::lock_guard lock(view->ClientSurface().Mutex());
    return view->ClientSurface().Composed();
}

inline bool AllPixels(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

inline bool AllPixels(const QImage& image, QRgb color)
{
    return AllPixels(image, image.rect(), color);
}
