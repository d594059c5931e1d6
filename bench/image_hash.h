#pragma once
// FNV-1a (64 bits) over an image's visible pixel bytes, row by row, so two
// pictures can be compared by one number in a table.

#include <QImage>

#include <cstdint>

inline std::uint64_t hashPixels(const QImage& image)
{
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const qsizetype rowBytes = static_cast<qsizetype>(image.width()) * (image.depth() / 8);
    for (int row = 0; row < image.height(); ++row) {
        const uchar* p = image.constScanLine(row);
        for (qsizetype i = 0; i < rowBytes; ++i) {
            hash ^= p[i];
            hash *= 0x100000001b3ull;
        }
    }
    return hash;
}
