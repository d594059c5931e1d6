#pragma once
// The orbit panel's three pictures of one orbit, for the window's panel and
// zarn-render alike:
//   - the cobweb: the map's curve y = a x (1 - x) on [0, 1], the diagonal,
//     optionally the k-th iterate's curve f^k (whose crossings with the
//     diagonal are the period-k points), and the staircase of the orbit;
//   - the time series: X[n] against n for the chosen steps after the
//     iterates left out, the points joined by lines;
//   - the histogram: where the orbit goes in bins of [0, 1], on a linear or
//     logarithmic count scale.
// Each has its axes drawn as the main graphs draw theirs (graph_axes.h):
// the same margins, ticks and value formats, and the same readout formats
// for the coordinates under the pointer.
//
// The orbit itself (single_orbit.h) is computed apart from the drawing, so
// that a window can compute it off its own thread and draw at its own size.

#include "engine/frame/graph_axes.h"
#include "engine/frame/plot_geometry.h"
#include "engine/orbit/single_orbit.h"

#include <QImage>
#include <QSize>

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QFont;

enum class OrbitView { Cobweb, Series, Histogram };

enum class HistogramScale {
    Linear,  // bar heights the counts
    Log,     // bar heights log10(1 + count), the axis titled "log度数"
};

// The choices of the panel (and zarn-render) and their bounds.
inline constexpr int kMinOrbitSteps = 10;
inline constexpr int kMaxOrbitSteps = 10000;
inline constexpr int kMinIterate = 1;
inline constexpr int kMaxIterate = 8;
inline constexpr int kMinHistogramBins = 1;
inline constexpr int kMaxHistogramBins = 10000;

struct OrbitViewOptions {
    int steps = 100;  // staircase steps and time-series steps after K
    int iterate = 1;  // k of the f^k curve; 1: the map's curve alone
    int bins = 200;   // histogram bins
    HistogramScale histogramScale = HistogramScale::Linear;
    friend bool operator==(const OrbitViewOptions&, const OrbitViewOptions&) = default;
};

// Which orbit: the a, from X[0], with the iterates left out (the display
// settings' K), counted up to the N-X graph's n max for the histogram.
struct OrbitRequest {
    double a = 3.9;
    double x0 = 0.5;
    std::uint64_t skip = 0;
    double nMax = 10000.0;
    OrbitViewOptions options;
    friend bool operator==(const OrbitRequest&, const OrbitRequest&) = default;
};

// What the pictures are drawn from.
struct OrbitData {
    OrbitRequest request;
    std::vector<double> values;  // X[K] .. X[K + steps]
    OrbitHistogram histogram;    // empty when not asked for
    bool complete = false;       // false: stopped on the way
};

// Computes the values and, with withHistogram, the histogram. Looks at
// *stop (when not null) on the way and returns incomplete once it is set.
OrbitData computeOrbit(const OrbitRequest& request, bool withHistogram, const std::atomic<bool>* stop = nullptr);

// A drawn view: the picture, its plot area and axes (for the readout).
struct OrbitPicture {
    OrbitView view = OrbitView::Cobweb;
    QImage image;
    PlotGeometry geometry;
    GraphAxes axes{};
    std::string countWord;                 // the histogram readout's word for a count
    std::vector<std::uint64_t> binCounts;  // histogram: the counts shown
};

// The words of the histogram's vertical axis and readout, in the language
// of the window that shows it (the engine has no translations of its own).
inline constexpr char kOrbitCountWord[] = QT_TRANSLATE_NOOP("OrbitViewWidget", "度数");        // axis title, readout
inline constexpr char kOrbitLogCountWord[] = QT_TRANSLATE_NOOP("OrbitViewWidget", "log度数");  // on the log scale
struct OrbitViewTexts {
    std::string count = kOrbitCountWord;
    std::string logCount = kOrbitLogCountWord;
};

// Draws one view of data on a white RGB32 picture of the given size (a
// null picture for an empty size or no memory).
OrbitPicture drawOrbitView(OrbitView view, const OrbitData& data, QSize size, const QFont& font,
                           const OrbitViewTexts& texts = {});

// The readout of the pixel (x, y) of a drawn view, or nothing outside its
// plot area: "X 0.2500  f(X) 0.7500" with the axes' readout formats, the
// histogram adding its bin's count.
std::optional<std::string> orbitViewReadout(const OrbitPicture& picture, int x, int y);
