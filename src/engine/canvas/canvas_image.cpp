/*
 * Makes white RGB32 canvases, preferring a huge-page mapping that the image frees through its
 * cleanup function and falling back to Qt's own allocation; whitening shares the rows out in bands
 * for the 32-bit formats.
 */
#include "engine/canvas/canvas_image.h"

#include "engine/canvas/huge_pages.h"
#include "engine/threads/row_bands.h"

#include <algorithm>
#include <cstdint>

namespace {

void releaseCanvasMemory(void* block)
{
    auto* mapped = static_cast<HugePageBlock*>(block);
    unmapHugePages(*mapped);
    delete mapped;
}

}  // namespace

QImage newCanvasImage(QSize size)
{
    if (size.isEmpty())
        return {};
    // Products are taken in size_t: 4000 x 3000 gives 16000 bytes per line and 48,000,000 bytes in
    // all.
    const std::size_t bytesPerLine = static_cast<std::size_t>(size.width()) * sizeof(QRgb);
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(size.height());
    QImage image;
    // Lines wider than INT32_MAX bytes skip the mapping and use QImage's own allocation.
    if (bytesPerLine <= static_cast<std::size_t>(INT32_MAX)) {
        const HugePageBlock block = mapHugePages(bytes);
        if (block.start != nullptr) {
            // The heap copy is the cleanup function's only argument; it unmaps the block and
            // deletes this copy.
            auto* kept = new HugePageBlock(block);
            image = QImage(static_cast<uchar*>(block.start), size.width(), size.height(),
                           static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32, releaseCanvasMemory, kept);
            // If wrapping fails, the mapping is released here and the fallback below allocates
            // normally.
            if (image.isNull())
                releaseCanvasMemory(kept);
        }
    }
    if (image.isNull())
        image = QImage(size, QImage::Format_RGB32);
    whitenCanvas(image);
    return image;
}

void whitenCanvas(QImage& canvas)
{
    if (canvas.isNull())
        return;
    // White is all ones in every 32-bit format the canvas may have.
    const QImage::Format format = canvas.format();
    if (format != QImage::Format_RGB32 && format != QImage::Format_ARGB32 &&
        format != QImage::Format_ARGB32_Premultiplied) {
        canvas.fill(Qt::white);
        return;
    }
    uchar* bits = canvas.bits();  // detaches a shared image before the threads start
    if (bits == nullptr)
        return;
    const qsizetype stride = canvas.bytesPerLine();
    const int width = canvas.width();
    forRowBands(canvas.height(), width, [bits, stride, width](int top, int bottom) {
        for (int y = top; y < bottom; ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(bits + y * stride);
            std::fill(row, row + width, 0xFFFFFFFFu);
        }
    });
}
