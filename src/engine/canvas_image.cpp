/*
 * Makes white RGB32 canvases, backing large ones with memory aligned to 2 MiB and hinted for huge
 * pages, and otherwise using Qt's own allocation.
 */
#include "engine/canvas_image.h"

#include <cstdint>
#include <cstdlib>
#include <new>
#include <sys/mman.h>

namespace {

constexpr std::size_t kHugePage = std::size_t{2} << 20;

void freeCanvasMemory(void* memory)
{
    std::free(memory);
}

}  // namespace

QImage newCanvasImage(QSize size)
{
    if (size.isEmpty())
        return {};
    const std::size_t bytesPerLine = static_cast<std::size_t>(size.width()) * sizeof(QRgb);
    const std::size_t bytes = bytesPerLine * static_cast<std::size_t>(size.height());
    QImage image;
    // Only canvases of at least two huge pages take the aligned path, and only when a row's bytes
    // fit the stride's range.
    if (bytes >= 2 * kHugePage && bytesPerLine <= static_cast<std::size_t>(INT32_MAX)) {
        // aligned_alloc wants a size that is a multiple of the alignment: 5 MiB rounds up to 6
        // MiB.
        const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
        if (void* memory = std::aligned_alloc(kHugePage, rounded)) {
            madvise(memory, rounded, MADV_HUGEPAGE);  // a hint: without it the canvas still works
            image = QImage(static_cast<uchar*>(memory), size.width(), size.height(),
                           static_cast<qsizetype>(bytesPerLine), QImage::Format_RGB32, freeCanvasMemory, memory);
            if (image.isNull())
                std::free(memory);
        }
    }
    // Small canvases, or a failed aligned allocation, fall back here.
    if (image.isNull())
        image = QImage(size, QImage::Format_RGB32);
    if (!image.isNull())
        image.fill(Qt::white);
    return image;
}
