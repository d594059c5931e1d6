/*
 * Checks that every instruction-set path of the orbit kernels draws exactly the pixels of a plain
 * point-by-point loop written again here, for a-X runs over many a values and N-X runs of one
 * orbit. Each case builds an OrbitMapping, draws the expected Picture with the reference
 * functions, and has the kernel draw another Picture through FixedPlotSurfaces. The two are then
 * compared pixel for pixel, guard pixels included. StopOnOpen drives stop requests from the count
 * of surface openings, and FarApartRows covers canvases beyond 32-bit offsets. The parameterised
 * fixture repeats every test once per kernel path and skips paths the processor lacks, while the
 * plain tests cover point counts, a-value generation and kernel names.
 */
#include "engine/frame/plot_surface.h"
#include "engine/kernels/orbit_kernels.h"
#include "engine/run/a_values.h"
#include "engine/run/ax_orbit_run.h"
#include "engine/run/nx_orbit_run.h"
#include "orbit_testing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <sys/mman.h>
#include <vector>

// Every instruction-set path must draw exactly the pixels of the
// one-point-at-a-time loop, written here again from the formulas:
//   x <- ((1 - x) * x) * a (a-X), x <- ((1 - x) * a) * x (N-X), n a double
//   counter while n < n max; column = T((h - originX) * scaleX) + marginX,
//   row = clientH - T((x - originY) * scaleY) - marginY, T truncation toward
//   zero, NaN and out-of-range products never drawn; drawn iff
//   0 <= row <= clientH and the pixel lies inside the canvas.
// Pictures carry guard pixels (a wider stride and a spare row below), so a
// write outside the canvas shows as a difference too.

namespace {

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// Fills the stride padding and the spare row, so a kernel write outside the canvas changes a pixel
// away from this value and breaks equality.
constexpr std::uint32_t kGuard = 0x5A5A5A5Au;
// Must differ from both kWhite and kGuard, so drawn() counts only ink and nothing that was there
// before.
constexpr std::uint32_t kInk = 0xFF102030u;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Size {
    int w = 0;
    int h = 0;
};

// Pixel buffer whose canvas of w by h pixels is white, with three guard columns on each row and
// one guard row below it.
class Picture {
public:
    // For the default 301 by 203 canvas the stride is 304, and the buffer holds 304 * 204 = 62016
    // pixels.
    explicit Picture(Size size) : m_size(size), m_stride(size.w + 3)
    {
        // Everything starts as guard, and only the w by h canvas is whitened, so the padding stays
        // kGuard.
        m_pixels.assign(static_cast<std::size_t>(m_stride) * (size.h + 1), kGuard);
        for (int row = 0; row < size.h; ++row)
            for (int col = 0; col < size.w; ++col)
                at(col, row) = kWhite;
    }

    // Hands out the data pointer, the padded stride and the canvas width and height, in that
    // order; the kernel sees w by h while the stride steps over the guard columns.
    PlotSurface surface() { return {m_pixels.data(), m_stride, m_size.w, m_size.h}; }
    PlotSurfaces surfaces() { return {surface(), {}, -1}; }
    Size pictureSize() const { return m_size; }
    // Row-major index row * stride + col with no bounds check; callers keep col below the stride
    // and row at most h.
    std::uint32_t& at(int col, int row) { return m_pixels[static_cast<std::size_t>(row) * m_stride + col]; }
    std::uint32_t at(int col, int row) const { return m_pixels[static_cast<std::size_t>(row) * m_stride + col]; }

    // Clips to the canvas before narrowing to int, because column and row come from 64-bit
    // truncation plus margins and can lie far outside the int range.
    void plot(std::int64_t col, std::int64_t row)
    {
        if (0 <= col && col < m_size.w && 0 <= row && row < m_size.h)
            at(static_cast<int>(col), static_cast<int>(row)) = kInk;
    }

    // Counts over the whole buffer, guards included, so ink written into a guard pixel also raises
    // the count.
    int drawn() const
    {
        int count = 0;
        for (std::uint32_t p : m_pixels)
            count += p == kInk ? 1 : 0;
        return count;
    }
    bool drawnInRow(int row) const
    {
        for (int col = 0; col < m_size.w; ++col)
            if (at(col, row) == kInk)
                return true;
        return false;
    }
    // Every pixel drawn here is drawn in full, and nothing else differs.
    bool isPartOf(const Picture& full) const
    {
        // Both pictures must have the same size, since full is indexed with this picture's length;
        // guard pixels must match exactly.
        for (std::size_t i = 0; i < m_pixels.size(); ++i)
            if (m_pixels[i] != full.m_pixels[i] && !(m_pixels[i] == kWhite && full.m_pixels[i] == kInk))
                return false;
        return true;
    }
    // Compares the whole buffer, so a stray write into the padding or the spare row fails the
    // comparison as well.
    bool operator==(const Picture& other) const { return m_pixels == other.m_pixels; }

private:
    Size m_size;
    int m_stride;
    std::vector<std::uint32_t> m_pixels;
};

// A canvas whose rows lie 2^26 pixels apart: from row 64 on its pixels lie
// beyond 2^32 pixels from the first, out of reach of 32-bit offsets. Its
// memory is only reserved; the few pages its pixels lie on are all it costs.
class FarApartRows {
public:
    // Row 64 therefore starts at 64 * 2^26 = 2^32 pixels, which is why kFirstRowBeyond32Bits is
    // 64.
    static constexpr std::ptrdiff_t kStride = std::ptrdiff_t{1} << 26;
    static constexpr int kFirstRowBeyond32Bits = 64;

    // For a height of 203 this reserves 2^26 * 204 * 4 bytes, about 51 GiB of address space;
    // MAP_NORESERVE leaves the rest uncommitted until touched, and each row touches only its first
    // w + 3 pixels.
    explicit FarApartRows(Size size)
        : m_size(size), m_bytes(static_cast<std::size_t>(kStride) * (size.h + 1) * sizeof(std::uint32_t))
    {
        void* memory =
            mmap(nullptr, m_bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        // On failure m_bits stays null and reserved() reports false, which the test turns into a
        // skip.
        if (memory == MAP_FAILED)
            return;
        m_bits = static_cast<std::uint32_t*>(memory);
        // The same pixels and guard pixels as a Picture of this size.
        for (int row = 0; row <= size.h; ++row)
            for (int col = 0; col < size.w + 3; ++col)
                at(col, row) = row < size.h && col < size.w ? kWhite : kGuard;
    }
    ~FarApartRows()
    {
        // Unmaps only a mapping that succeeded, using the same byte count it was mapped with.
        if (m_bits != nullptr)
            munmap(m_bits, m_bytes);
    }
    // Copying is deleted because two owners would unmap the same region twice.
    FarApartRows(const FarApartRows&) = delete;
    FarApartRows& operator=(const FarApartRows&) = delete;

    bool reserved() const { return m_bits != nullptr; }
    // The stride passed is kStride as a ptrdiff_t, so the kernel must step rows with offsets wider
    // than 32 bits.
    PlotSurfaces surfaces() { return {PlotSurface{m_bits, kStride, m_size.w, m_size.h}, {}, -1}; }

    // Pixel for pixel (guard pixels included) the picture.
    bool operator==(const Picture& picture) const
    {
        // Compares only the region a Picture has, w + 3 columns by h + 1 rows, taking the row and
        // column indices from the Picture.
        for (int row = 0; row <= m_size.h; ++row)
            for (int col = 0; col < m_size.w + 3; ++col)
                if (at(col, row) != picture.at(col, row))
                    return false;
        return true;
    }

private:
    // row * kStride is computed in ptrdiff_t because kStride has that type, so row 64 gives 2^32
    // without int overflow.
    std::uint32_t& at(int col, int row) const { return m_bits[row * kStride + col]; }

    Size m_size;
    std::size_t m_bytes;
    std::uint32_t* m_bits = nullptr;
};

// By default canvas and client are the same size; cases override canvas to make it narrower,
// wider, taller or empty.
struct Layout {
    Size client{301, 203};
    int marginX = 24;
    int marginY = 18;
    Size canvas{301, 203};
};

// Sets the margins first, then lets setScales derive origins and scales from the client size and
// the axis ends, which it takes in the order hMax, hMin, yMax, yMin.
OrbitMapping mappingFor(const Layout& l, double hMax, double hMin, double yMax, double yMin)
{
    OrbitMapping m;
    m.geom.marginX = l.marginX;
    m.geom.marginY = l.marginY;
    setScales(m.geom, l.client.w, l.client.h, hMax, hMin, yMax, yMin);
    // clientH is stored on its own because both the reference and the kernels flip rows against
    // it.
    m.clientH = l.client.h;
    return m;
}

// The formula from the header: with the default layout, a point at (originX, originY) gets across
// 0 and up 0, so it lands at column 24 and row 203 - 0 - 18 = 185.
void referencePoint(const OrbitMapping& m, Picture& p, double h, double x)
{
    const std::optional<std::int64_t> across = truncated((h - m.geom.originX) * m.geom.scaleX);
    const std::optional<std::int64_t> up = truncated((x - m.geom.originY) * m.geom.scaleY);
    // An empty truncation, from a NaN or out-of-range product, drops the point.
    if (!across || !up)
        return;
    const std::int64_t col = *across + m.geom.marginX;
    const std::int64_t row = m.clientH - *up - m.geom.marginY;
    // Row clientH itself passes this test, so it lands only when the canvas is at least one row
    // taller than the client.
    if (row < 0 || row > m.clientH)
        return;
    // plot then drops anything outside the canvas, which is the second half of the drawing rule.
    p.plot(col, row);
}

// Each a restarts from x0, and the point is plotted before the step, so x0 itself is drawn once
// per a.
void referenceAx(const std::vector<double>& as, double x0, double nMax, const OrbitMapping& m, Picture& p)
{
    for (double a : as) {
        double x = x0;
        // The counter is a double, as in the kernels: nMax 2.5 gives n = 0, 1, 2, three points,
        // and NaN or non-positive nMax gives none.
        for (double n = 0.0; n < nMax; n = n + 1.0) {
            referencePoint(m, p, a, x);
            x = ((1.0 - x) * x) * a;
        }
    }
}

// The horizontal coordinate is n itself, and the product is grouped as ((1 - x) * a) * x, not as
// in a-X; floating results depend on the grouping, so it must match the kernel's.
void referenceNx(double a, double x0, double nMax, const OrbitMapping& m, Picture& p)
{
    double x = x0;
    for (double n = 0.0; n < nMax; n = n + 1.0) {
        referencePoint(m, p, n, x);
        x = ((1.0 - x) * a) * x;
    }
}

// Sets the stop flag when the surfaces are opened for the stopAt-th time.
// With snapshot (one plotting thread only), keeps a copy of the picture as
// it was at that moment.
class StopOnOpen final : public PlotSurfaceAccess {
public:
    StopOnOpen(Picture& picture, std::stop_source& stop, int stopAt, bool snapshot)
        : m_picture(picture), m_stop(stop), m_stopAt(stopAt), m_snapshot(snapshot)
    {
    }
    // Counting happens before the surfaces are handed out, so the stop request lands before the
    // kernel draws with the stopAt-th opening, and the snapshot shows the picture as it was just
    // before that.
    PlotSurfaces open() override
    {
        if (++m_opens == m_stopAt) {
            // Copying the picture while a helper thread draws would read pixels being written,
            // hence the single-thread flag.
            if (m_snapshot)
                m_atStop.emplace(m_picture);
            m_stop.request_stop();
        }
        return m_picture.surfaces();
    }
    void close() override {}
    const std::optional<Picture>& atStop() const { return m_atStop; }

private:
    Picture& m_picture;
    std::stop_source& m_stop;
    int m_stopAt;
    bool m_snapshot;
    // Atomic because the parallel runs may open the surfaces from more than one thread at once.
    std::atomic<int> m_opens{0};
    std::optional<Picture> m_atStop;
};

class OrbitKernels : public ::testing::TestWithParam<OrbitKernelPath> {
protected:
    // Skips, rather than fails, paths the processor cannot run, so one binary runs on any machine.
    void SetUp() override
    {
        if (!orbitKernelAvailable(GetParam()))
            GTEST_SKIP() << "this processor cannot run the " << kernelPathName(GetParam()) << " path";
    }
    // The kernel path under test travels in the control alongside the stop token and the optional
    // progress counter.
    OrbitRunControl control(std::stop_token stop = {}, std::atomic<std::uint64_t>* progress = nullptr) const
    {
        return {stop, progress, GetParam()};
    }
};

// What a case's reference picture shows: a check on the fixture, so that
// each case does exercise what its name says.
enum class Shows { Points, Nothing, RowClientH };

// Fails a case whose reference picture does not show what its name promises, such as a Nothing
// case that does draw points.
void checkFixture(Shows shows, const Picture& reference, int clientH)
{
    switch (shows) {
    case Shows::Points:
        EXPECT_GT(reference.drawn(), 0) << "fixture";
        break;
    case Shows::Nothing:
        EXPECT_EQ(reference.drawn(), 0) << "fixture";
        break;
    case Shows::RowClientH:
        EXPECT_TRUE(reference.drawnInRow(clientH)) << "fixture";
        break;
    }
}

struct AxCase {
    const char* what;
    Shows shows;
    double aMin, aMax, aStep, nMax, x0;
    double yMin = 0.0, yMax = 1.0;
    Layout layout = {};
    // Without these, the horizontal axis spans aMin to aMax.
    std::optional<double> mappedAMin = {}, mappedAMax = {};  // when the axis differs from the a range
};

// Positional fields are what, shows, aMin, aMax, aStep, nMax, x0, then yMin, yMax, layout and the
// mapped a ends; for example the third case shows only y from 0.45 to 0.55.
const AxCase kAxCases[] = {
    {"441 orbits, the last block padded", Shows::Points, 3.5, 3.94, 0.001, 300, 0.5},
    {"a steps finer than a pixel share columns", Shows::Points, 3.6, 3.62, 1e-5, 50, 0.5},
    {"display narrower than the data: margins and rows off the canvas", Shows::Points, 3.5, 3.94, 0.001, 300, 0.5, 0.45,
     0.55},
    {"rows down to clientH in a canvas one row taller",
     Shows::RowClientH,
     3.4,
     3.94,
     0.002,
     300,
     0.5,
     0.3,
     1.0,
     {.canvas = {301, 204}}},
    {"reversed display range mirrors the picture", Shows::Points, 3.5, 3.94, 0.001, 300, 0.5, 1.0, 0.0},
    {"canvas narrower and lower than the client cuts columns and rows off",
     Shows::Points,
     3.5,
     3.94,
     0.001,
     300,
     0.5,
     0.0,
     1.0,
     {.canvas = {250, 150}}},
    {"canvas wider and taller than the client: no row below clientH",
     Shows::Points,
     3.5,
     3.94,
     0.001,
     300,
     0.5,
     0.2,
     0.9,
     {.canvas = {320, 230}}},
    {"canvas of no width takes nothing", Shows::Nothing, 3.5, 3.94, 0.001, 300, 0.5, 0.0, 1.0, {.canvas = {0, 203}}},
    {"n max with a fraction plots ceil(n max) points", Shows::Points, 3.5, 3.94, 0.001, 2.5, 0.5},
    {"n max zero plots nothing", Shows::Nothing, 3.5, 3.94, 0.001, 0.0, 0.5},
    {"n max negative plots nothing", Shows::Nothing, 3.5, 3.94, 0.001, -3.0, 0.5},
    {"n max NaN plots nothing", Shows::Nothing, 3.5, 3.94, 0.001, kNaN, 0.5},
    {"equal display ends: infinite vertical scale", Shows::Nothing, 3.5, 3.94, 0.001, 300, 0.5, 0.5, 0.5},
    {"equal a ends on the axis: infinite horizontal scale",
     Shows::Nothing,
     3.5,
     3.94,
     0.001,
     300,
     0.5,
     0.0,
     1.0,
     {},
     3.7,
     3.7},
    {"products far beyond the int range: only x near 0.5 lands", Shows::Points, 3.5, 3.94, 0.001, 300, 0.5, 0.5,
     0.5 + 1e-10},
    {"NaN start value", Shows::Nothing, 3.5, 3.94, 0.001, 300, kNaN},
    {"huge start value runs off to infinity", Shows::Nothing, 3.5, 3.94, 0.001, 300, 1e300},
    {"enough points for a helper: bands of blocks, then the tail from both ends", Shows::Points, 2.8, 4.0, 1.2 / 1000,
     1100, 0.5},
};

// For each case the reference is drawn once and checked against its Shows, then the kernel runs
// alone and with one helper thread, each into a fresh Picture.
TEST_P(OrbitKernels, AxPicturesMatchThePointByPointLoop)
{
    for (const AxCase& c : kAxCases) {
        SCOPED_TRACE(c.what);
        const OrbitMapping m =
            mappingFor(c.layout, c.mappedAMax.value_or(c.aMax), c.mappedAMin.value_or(c.aMin), c.yMax, c.yMin);
        const std::vector<double> as = aValues(c.aMin, c.aMax, c.aStep);
        Picture expected(c.layout.canvas);
        referenceAx(as, c.x0, c.nMax, m, expected);
        checkFixture(c.shows, expected, c.layout.client.h);

        for (int helpers : {0, 1}) {
            SCOPED_TRACE(helpers == 0 ? "one thread" : "with a helper thread");
            Picture actual(c.layout.canvas);
            FixedPlotSurfaces surfaces(actual.surfaces());
            std::atomic<std::uint64_t> progress{0};
            const bool ended = helpers == 0 ? plotAxOrbits(as.data(), as.size(), c.x0, c.nMax, m, surfaces, kInk,
                                                           control({}, &progress))
                                            : plotAxOrbitsParallel(as.data(), as.size(), c.x0, c.nMax, m, surfaces,
                                                                   kInk, control({}, &progress), helpers);
            EXPECT_TRUE(ended);
            EXPECT_TRUE(actual == expected) << "drawn " << actual.drawn() << ", expected " << expected.drawn();
            // Progress is checked only when a run has points; with nMax zero, negative or NaN the
            // count of finished orbits is left unchecked.
            if (orbitPointCount(c.nMax) > 0) {
                EXPECT_EQ(progress.load(), as.size());
            }
        }
    }
}

// The a values NaN, plus and minus 1e308 and plus and minus infinity give products that truncate
// to nothing, while 3.6, 3.93 and 3.5 must still be drawn exactly as the reference draws them.
TEST_P(OrbitKernels, AxValuesThatAreNaNOrHugeAreNeverDrawnTheOthersAre)
{
    const Layout layout;
    const OrbitMapping m = mappingFor(layout, 3.94, 3.5, 1.0, 0.0);
    const std::vector<double> as = {3.6, kNaN, 1e308, -1e308, kInf, -kInf, 3.93, 3.5};
    Picture expected(layout.canvas);
    referenceAx(as, 0.5, 500, m, expected);
    Picture actual(layout.canvas);
    FixedPlotSurfaces surfaces(actual.surfaces());
    EXPECT_TRUE(plotAxOrbits(as.data(), as.size(), 0.5, 500, m, surfaces, kInk, control()));
    EXPECT_TRUE(actual == expected);
    EXPECT_GT(actual.drawn(), 0);
}

struct NxCase {
    const char* what;
    Shows shows;
    double a, nMax, x0;
    double yMin = 0.0, yMax = 1.0;
    Layout layout = {};
};

// The first case's nMax of 20001.5 gives 20002 points.
const NxCase kNxCases[] = {
    {"several chunks and a tail of 2 points", Shows::Points, 3.9, 20001.5, 0.5},
    {"many points per column", Shows::Points, 3.9, 300000, 0.5},
    {"fewer points than columns", Shows::Points, 3.9, 150, 0.3},
    {"display narrower than the data", Shows::Points, 3.9, 5000, 0.5, 0.45, 0.55},
    {"rows down to clientH in a canvas one row taller",
     Shows::RowClientH,
     3.9,
     5000,
     0.5,
     0.3,
     1.0,
     {.canvas = {301, 204}}},
    {"canvas narrower and lower than the client cuts columns and rows off",
     Shows::Points,
     3.9,
     5000,
     0.5,
     0.0,
     1.0,
     {.canvas = {250, 150}}},
    {"canvas wider and taller than the client: no row below clientH",
     Shows::Points,
     3.9,
     5000,
     0.5,
     0.2,
     0.9,
     {.canvas = {320, 230}}},
    {"canvas of no width takes nothing", Shows::Nothing, 3.9, 5000, 0.5, 0.0, 1.0, {.canvas = {0, 203}}},
    {"reversed display range", Shows::Points, 3.9, 5000, 0.5, 1.0, 0.0},
    {"n max 2.5 plots three points", Shows::Points, 3.9, 2.5, 0.5},
    {"n max zero plots nothing", Shows::Nothing, 3.9, 0.0, 0.5},
    {"n max negative plots nothing", Shows::Nothing, 3.9, -1.0, 0.5},
    {"equal display ends", Shows::Nothing, 3.9, 5000, 0.5, 0.5, 0.5},
    {"NaN start value", Shows::Nothing, 3.9, 5000, kNaN},
    {"huge start value", Shows::Nothing, 3.9, 5000, 1e300},
};

TEST_P(OrbitKernels, NxPicturesMatchThePointByPointLoop)
{
    for (const NxCase& c : kNxCases) {
        SCOPED_TRACE(c.what);
        const OrbitMapping m = mappingFor(c.layout, c.nMax, 0.0, c.yMax, c.yMin);
        Picture expected(c.layout.canvas);
        referenceNx(c.a, c.x0, c.nMax, m, expected);
        checkFixture(c.shows, expected, c.layout.client.h);
        Picture actual(c.layout.canvas);
        FixedPlotSurfaces surfaces(actual.surfaces());
        std::atomic<std::uint64_t> progress{0};
        EXPECT_TRUE(plotNxOrbit(c.a, c.x0, c.nMax, m, surfaces, kInk, control({}, &progress)));
        EXPECT_TRUE(actual == expected) << "drawn " << actual.drawn() << ", expected " << expected.drawn();
        EXPECT_EQ(progress.load(), orbitPointCount(c.nMax));
    }
}

TEST_P(OrbitKernels, NxPlotsThreePointsForNMax2Point5)
{
    // A display so fine that each of x0 = 0.5, x1 = 0.975, x2 = 0.0950625
    // gets a row of its own, and n 0, 1, 2 a column each.
    const Layout layout;
    // The axis from 0 to 2.5 spans the whole client width, so n = 0, 1 and 2 fall far apart; three
    // is ceil(2.5).
    const OrbitMapping m = mappingFor(layout, 2.5, 0.0, 1.0, 0.0);
    Picture actual(layout.canvas);
    FixedPlotSurfaces surfaces(actual.surfaces());
    EXPECT_TRUE(plotNxOrbit(3.9, 0.5, 2.5, m, surfaces, kInk, control()));
    EXPECT_EQ(actual.drawn(), 3);
}

// Runs whose canvas spans more pixels than 32-bit offsets reach: the vector
// paths hand them to the plain one, and the pixels are the same.
TEST_P(OrbitKernels, RowsBeyond32BitOffsetsGetTheSamePixels)
{
    const Layout layout;
    const std::vector<double> as = aValues(3.5, 3.94, 0.001);
    const OrbitMapping ax = mappingFor(layout, 3.94, 3.5, 1.0, 0.0);
    const OrbitMapping nx = mappingFor(layout, 5000, 0.0, 1.0, 0.0);
    struct Run {
        const char* what;
        std::function<bool(PlotSurfaceAccess&, const OrbitRunControl&)> plot;
        std::function<void(Picture&)> reference;
    };
    const Run runs[] = {
        {"a-X",
         [&](PlotSurfaceAccess& s, const OrbitRunControl& c) {
             return plotAxOrbitsParallel(as.data(), as.size(), 0.5, 3000, ax, s, kInk, c, 1);
         },
         [&](Picture& p) { referenceAx(as, 0.5, 3000, ax, p); }},
        {"N-X",
         [&](PlotSurfaceAccess& s, const OrbitRunControl& c) { return plotNxOrbit(3.9, 0.5, 5000, nx, s, kInk, c); },
         [&](Picture& p) { referenceNx(3.9, 0.5, 5000, nx, p); }},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        Picture expected(layout.canvas);
        run.reference(expected);
        // Checks that the reference really draws in row 64 or below, so the run does reach offsets
        // beyond 2^32.
        bool beyond = false;
        for (int row = FarApartRows::kFirstRowBeyond32Bits; row < layout.canvas.h; ++row)
            beyond = beyond || expected.drawnInRow(row);
        EXPECT_TRUE(beyond) << "fixture";

        FarApartRows actual(layout.canvas);
        if (!actual.reserved())
            GTEST_SKIP() << "no address space for a canvas of rows 2^26 pixels apart";
        FixedPlotSurfaces surfaces(actual.surfaces());
        EXPECT_TRUE(run.plot(surfaces, control()));
        EXPECT_TRUE(actual == expected);
    }
}

// An owner with no canvas at hand (none built yet) hands out null bits: the
// run goes on to its end, counting its work, and draws nothing.
TEST_P(OrbitKernels, WithoutACanvasARunDrawsNothingAndEnds)
{
    const Layout layout;
    const std::vector<double> as = aValues(2.8, 4.0, 0.01);
    const OrbitMapping ax = mappingFor(layout, 4.0, 2.8, 1.0, 0.0);
    const OrbitMapping nx = mappingFor(layout, 5000, 0.0, 1.0, 0.0);
    // A default PlotSurfaces carries no pixels; both runs must still return true and report full
    // progress, 5000 points for N-X.
    FixedPlotSurfaces none(PlotSurfaces{});
    std::atomic<std::uint64_t> orbits{0};
    EXPECT_TRUE(plotAxOrbitsParallel(as.data(), as.size(), 0.5, 10000, ax, none, kInk, control({}, &orbits), 1));
    EXPECT_EQ(orbits.load(), as.size());
    std::atomic<std::uint64_t> points{0};
    EXPECT_TRUE(plotNxOrbit(3.9, 0.5, 5000, nx, none, kInk, control({}, &points)));
    EXPECT_EQ(points.load(), 5000u);
}

TEST_P(OrbitKernels, AStopBeforeTheCallPlotsNothing)
{
    const Layout layout;
    std::stop_source stop;
    // The stop is requested before any call, so each of the three calls must return false and
    // leave the shared picture white.
    stop.request_stop();
    const std::vector<double> as = aValues(2.8, 4.0, 0.01);
    const OrbitMapping ax = mappingFor(layout, 4.0, 2.8, 1.0, 0.0);
    const OrbitMapping nx = mappingFor(layout, 5000, 0.0, 1.0, 0.0);
    Picture picture(layout.canvas);
    FixedPlotSurfaces surfaces(picture.surfaces());
    EXPECT_FALSE(plotAxOrbits(as.data(), as.size(), 0.5, 1000, ax, surfaces, kInk, control(stop.get_token())));
    EXPECT_FALSE(
        plotAxOrbitsParallel(as.data(), as.size(), 0.5, 10000, ax, surfaces, kInk, control(stop.get_token()), 1));
    EXPECT_FALSE(plotNxOrbit(3.9, 0.5, 5000, nx, surfaces, kInk, control(stop.get_token())));
    EXPECT_EQ(picture.drawn(), 0);
}

TEST_P(OrbitKernels, AStopMidwayLeavesPartOfThePictureAndNothingAfterIt)
{
    const Layout layout;
    const std::vector<double> as = aValues(2.8, 4.0, 1.2 / 200);
    const OrbitMapping ax = mappingFor(layout, 4.0, 2.8, 1.0, 0.0);
    const OrbitMapping nx = mappingFor(layout, 100000, 0.0, 1.0, 0.0);

    struct Run {
        const char* what;
        bool oneThread;
        std::function<bool(PlotSurfaceAccess&, const OrbitRunControl&)> plot;
        std::function<void(Picture&)> reference;
    };
    const Run runs[] = {
        {"a-X", true,
         [&](PlotSurfaceAccess& s, const OrbitRunControl& c) {
             return plotAxOrbits(as.data(), as.size(), 0.5, 5000, ax, s, kInk, c);
         },
         [&](Picture& p) { referenceAx(as, 0.5, 5000, ax, p); }},
        {"a-X with a helper", false,
         [&](PlotSurfaceAccess& s, const OrbitRunControl& c) {
             return plotAxOrbitsParallel(as.data(), as.size(), 0.5, 6000, ax, s, kInk, c, 1);
         },
         [&](Picture& p) { referenceAx(as, 0.5, 6000, ax, p); }},
        {"N-X", true,
         [&](PlotSurfaceAccess& s, const OrbitRunControl& c) { return plotNxOrbit(3.9, 0.5, 100000, nx, s, kInk, c); },
         [&](Picture& p) { referenceNx(3.9, 0.5, 100000, nx, p); }},
    };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        Picture full(layout.canvas);
        run.reference(full);
        Picture stopped(layout.canvas);
        std::stop_source stop;
        // The stop is requested at the fourth opening; the snapshot is taken only for the
        // single-threaded runs.
        StopOnOpen surfaces(stopped, stop, 4, run.oneThread);
        EXPECT_FALSE(run.plot(surfaces, control(stop.get_token())));
        EXPECT_GT(stopped.drawn(), 0);
        EXPECT_LT(stopped.drawn(), full.drawn());
        // Every pixel drawn must be one the full run draws, and nothing else may differ, guard
        // pixels included.
        EXPECT_TRUE(stopped.isPartOf(full));
        if (run.oneThread) {
            ASSERT_TRUE(surfaces.atStop().has_value());
            // Equality with the snapshot shows nothing was drawn after the stop was seen.
            EXPECT_TRUE(stopped == *surfaces.atStop());
        }
    }
}

TEST_P(OrbitKernels, AnEndlessOrbitStaysInTheFirstColumnUntilStopped)
{
    // Past 2^53 the counter no longer advances: the loop never leaves a[0].
    const Layout layout;
    const std::vector<double> as = aValues(3.5, 3.94, 0.001);
    const OrbitMapping m = mappingFor(layout, 3.94, 3.5, 1.0, 0.0);
    Picture firstOrbit(layout.canvas);
    referenceAx({as[0]}, 0.5, 100000, m, firstOrbit);
    // 1e17 is beyond 2^53, about 9.007e15, so there, as with infinity, n < nMax stays true and the
    // run ends only at the stop, on the third opening.
    for (double endless : {kInf, 1e17}) {
        Picture actual(layout.canvas);
        std::stop_source stop;
        StopOnOpen surfaces(actual, stop, 3, false);
        EXPECT_FALSE(
            plotAxOrbitsParallel(as.data(), as.size(), 0.5, endless, m, surfaces, kInk, control(stop.get_token()), 1));
        EXPECT_GT(actual.drawn(), 0);
        // Whatever was drawn must be part of the picture of the first 100000 points of a[0]; no
        // later a may appear.
        EXPECT_TRUE(actual.isPartOf(firstOrbit));
    }
}

// Instantiates every parameterised test once per kernel path in kEveryKernelPath, with the test
// names from kernelPathTestName.
INSTANTIATE_TEST_SUITE_P(EveryPath, OrbitKernels, kEveryKernelPath, kernelPathTestName);

TEST(OrbitPointCount, CeilOfNMaxNoneForNothingEndlessPast2To53)
{
    struct Case {
        double nMax;
        std::uint64_t points;
    };
    // 1e-300 gives one point because 0 < 1e-300; -0.0 and NaN give none because 0 < -0.0 and any
    // comparison with NaN are false.
    const Case cases[] = {
        {2.5, 3},
        {3.0, 3},
        {1e-300, 1},
        {0.0, 0},
        {-0.0, 0},
        {-7.0, 0},
        {kNaN, 0},
        {10000.0, 10000},
        {9007199254740992.0, 9007199254740992ull},  // 2^53: the counter reaches it and stops
        {9007199254740994.0, UINT64_MAX},           // the next double: n sticks at 2^53 < n max
        {kInf, UINT64_MAX},
    };
    for (const Case& c : cases)
        EXPECT_EQ(orbitPointCount(c.nMax), c.points) << c.nMax;
}

TEST(AppendAValues, AccumulatesWhileBelowTheEnd)
{
    std::vector<double> as;
    const AValuesAppended end = appendAValues(3.5, 3.94, 0.001, SIZE_MAX, as);
    // The default run's 441 columns; the last a is about 3.93999999999995.
    ASSERT_EQ(as.size(), 441u);
    EXPECT_EQ(as.front(), 3.5);
    EXPECT_LT(as.back(), 3.94);
    EXPECT_NEAR(as.back(), 3.93999999999995, 1e-13);
    // next is the first a not appended, already at or past the end.
    EXPECT_GE(end.next, 3.94);
    EXPECT_FALSE(end.endless);
}

TEST(AppendAValues, StopsAtMaxCountAndResumesFromTheReturnedValue)
{
    std::vector<double> whole;
    appendAValues(3.5, 3.94, 0.001, SIZE_MAX, whole);
    std::vector<double> pieces;
    double a = 3.5;
    // With 441 values and at most 100 per call the pieces come as 100, 100, 100, 100 and 41; the
    // loop ends once next reaches 3.94.
    while (a < 3.94) {
        const std::size_t before = pieces.size();
        a = appendAValues(a, 3.94, 0.001, 100, pieces).next;
        EXPECT_LE(pieces.size() - before, 100u);
    }
    // Equality shows that resuming from next yields the same doubles as one call for the whole
    // range.
    EXPECT_EQ(pieces, whole);
}

TEST(AppendAValues, EmptyRangesAndStepsThatDoNotAdvance)
{
    struct Case {
        const char* what;
        double aMin, aMax, aStep;
        std::vector<double> values;
        bool endless;
    };
    // A NaN step makes the second a NaN, which fails a < aMax, so the values end after 3.5; a zero
    // step leaves a at 3.5, and so does 1e-17, being below half an ulp of 3.5 (2^-52, about
    // 2.2e-16), so both are flagged endless.
    const Case cases[] = {
        {"equal ends", 3.9, 3.9, 0.001, {}, false},
        {"reversed ends", 4.0, 3.0, 0.001, {}, false},
        {"NaN step", 3.5, 3.94, kNaN, {3.5}, false},
        {"zero step", 3.5, 3.94, 0.0, {3.5}, true},
        {"step below half an ulp of a", 3.5, 3.94, 1e-17, {3.5}, true},
    };
    for (const Case& c : cases) {
        std::vector<double> as;
        const AValuesAppended end = appendAValues(c.aMin, c.aMax, c.aStep, SIZE_MAX, as);
        EXPECT_EQ(as, c.values) << c.what;
        EXPECT_EQ(end.endless, c.endless) << c.what;
    }
}

TEST(OrbitKernelName, PlainAndSse2AreAlwaysThere)
{
    // The name strings are checked verbatim, as the kernels report them.
    EXPECT_STREQ(orbitKernelName(OrbitKernelPath::Plain), "plain C++");
    EXPECT_TRUE(orbitKernelAvailable(OrbitKernelPath::Sse2));  // every x86-64 has it
    EXPECT_STREQ(orbitKernelName(OrbitKernelPath::Sse2), "SSE2");
}

}  // namespace
