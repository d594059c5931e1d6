// Whitening a canvas: the large ones are whitened in bands of rows on every
// core, and must come out exactly as QImage::fill(Qt::white) leaves them --
// every row, every pixel up to the width, padding past it left alone.

#include "engine/canvas/canvas_image.h"

#include <gtest/gtest.h>

#include <QImage>

#include <cstdint>
#include <vector>

TEST(WhitenCanvas, GivesWhatFillingWithWhiteGives)
{
    struct Case {
        const char* what;
        int width, height;
        QImage::Format format;
    };
    // 1200 x 1000 is over a million pixels: whitened in bands.
    const Case cases[] = {
        {"a large canvas", 1200, 1000, QImage::Format_RGB32},
        {"a small canvas", 30, 20, QImage::Format_RGB32},
        {"premultiplied", 1200, 1000, QImage::Format_ARGB32_Premultiplied},
        {"16-bit", 1200, 1000, QImage::Format_RGB16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QImage canvas(c.width, c.height, c.format);
        canvas.fill(Qt::darkGreen);
        QImage expected = canvas.copy();
        expected.fill(Qt::white);
        whitenCanvas(canvas);
        EXPECT_EQ(canvas, expected);
    }
}

TEST(WhitenCanvas, LeavesThePaddingPastTheWidth)
{
    constexpr int kWidth = 1100;
    constexpr int kHeight = 1000;
    constexpr int kStride = kWidth + 5;  // pixels per row, five of them padding
    std::vector<std::uint32_t> memory(static_cast<std::size_t>(kStride) * kHeight, 0x12345678u);
    QImage canvas(reinterpret_cast<uchar*>(memory.data()), kWidth, kHeight, kStride * 4, QImage::Format_RGB32);
    whitenCanvas(canvas);
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kStride; ++x)
            wrong += memory[static_cast<std::size_t>(y) * kStride + x] != (x < kWidth ? 0xFFFFFFFFu : 0x12345678u);
    EXPECT_EQ(wrong, 0);
}

TEST(NewCanvasImage, IsWhiteRgb32OfTheSize)
{
    const QImage canvas = newCanvasImage(QSize(1500, 800));
    ASSERT_FALSE(canvas.isNull());
    EXPECT_EQ(canvas.format(), QImage::Format_RGB32);
    QImage white(1500, 800, QImage::Format_RGB32);
    white.fill(Qt::white);
    EXPECT_EQ(canvas, white);
}
