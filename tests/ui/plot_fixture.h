#pragma once
// A plot widget for the plot tests: its own ExplorerState and a PlotWidget
// shown as a window of an exact size, with helpers to run a graph to its end,
// to read back what the window shows, and the geometry a run should lay out,
// worked out here from its definition rather than asked of the widget.

#include "engine/frame/plot_geometry.h"
#include "engine/model/explorer_state.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "ui/plot_widget.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFontMetrics>
#include <QImage>
#include <QRect>
#include <QTest>

#include <cstring>
#include <limits>
#include <memory>

inline constexpr QRgb kWhite = 0xFFFFFFFFu;
inline constexpr QRgb kBlack = 0xFF000000u;

inline bool sameBits(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

inline GraphParams withDefaults(void (*change)(GraphParams&))
{
    GraphParams p = kDefaultGraphParams;
    change(p);
    return p;
}

inline bool allPixels(const QImage& image, const QRect& area, QRgb color)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixel(x, y) != color)
                return false;
    return true;
}

inline bool allPixels(const QImage& image, QRgb color)
{
    return allPixels(image, image.rect(), color);
}

inline bool isDark(QRgb c)
{
    return qGray(c) < 128;
}

// Whether any pixel of the area (clipped to the image) is dark.
inline bool anyDark(const QImage& img, QRect area)
{
    area = area.intersected(img.rect());
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (isDark(img.pixel(x, y)))
                return true;
    return false;
}

class PlotFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_plot = std::make_unique<PlotWidget>(m_state);
        showAtSize(640, 480);
        ASSERT_EQ(m_plot->size(), QSize(640, 480));
    }

    void TearDown() override { m_plot.reset(); }

    // Shows the widget as a window of w x h and lets the resize and its
    // repaint happen; callers check the size they got.
    void showAtSize(int w, int h)
    {
        m_plot->resize(w, h);
        m_plot->show();
        for (int i = 0; i < 10 && m_plot->size() != QSize(w, h); ++i) {
            m_plot->resize(w, h);
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    // Waits for the running graph to end and its completion to be handled.
    bool waitForRunEnd(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([this] { return !m_plot->isRunning(); }, timeoutMs);
    }

    // Makes params the current set, runs kind from it to its end; false if
    // it does not end.
    bool runToEnd(GraphKind kind, const GraphParams& params)
    {
        m_state.setParams(params);
        m_plot->startRun(kind);
        const bool ended = waitForRunEnd();
        QCoreApplication::processEvents();  // anything else already posted
        return ended;
    }

    bool stopAndWait()
    {
        m_plot->stopRun();
        return waitForRunEnd();
    }

    // The picture the same run leaves with no point in the window: its axes
    // (and whatever else the display settings draw before the points).
    QImage axesPicture(GraphKind kind, GraphParams params)
    {
        params.nxX0 = std::numeric_limits<double>::quiet_NaN();
        params.axX0 = std::numeric_limits<double>::quiet_NaN();
        EXPECT_TRUE(runToEnd(kind, params));
        return m_plot->picture();
    }

    // What the window shows: the canvas with the band above it.
    QImage shown() const { return m_plot->grab().toImage().convertToFormat(QImage::Format_RGB32); }

    // The geometry a run of a canvas of this size lays out: margins of twice
    // a text height below and above, and twice the width of the vertical
    // axis's top label beside (the caller gives that label's text, worked out
    // by hand from the range), and scales of whole plot-area pixels per world
    // unit, the origins at the ranges' lower ends.
    PlotGeometry expectedGeometry(QSize canvas, const char* topLabel, double hMin, double hMax, double vMin,
                                  double vMax) const
    {
        const QFontMetrics metrics(m_plot->font());
        PlotGeometry g;
        g.marginY = 2 * metrics.height();
        g.marginX = 2 * metrics.horizontalAdvance(QString::fromLatin1(topLabel));
        g.scaleX = double(canvas.width() - 2 * g.marginX) / (hMax - hMin);
        g.scaleY = double(canvas.height() - 2 * g.marginY) / (vMax - vMin);
        g.originX = hMin;
        g.originY = vMin;
        return g;
    }

    // The same for a run of kind with params on the widget as it is now.
    PlotGeometry expectedGeometry(GraphKind kind, const GraphParams& p, const char* topLabel) const
    {
        if (kind == GraphKind::Nx)
            return expectedGeometry(m_plot->size(), topLabel, 0.0, p.nxNMax, p.nxDispXMin, p.nxDispXMax);
        return expectedGeometry(m_plot->size(), topLabel, p.axAMin, p.axAMax, p.axDispXMin, p.axDispXMax);
    }

    // Declared first, so that the widget, which refers to it, goes first.
    ExplorerState m_state;
    std::unique_ptr<PlotWidget> m_plot;
};
