// The Lyapunov exponent over the a-X graph: which orbit's exponent each
// pixel column keeps, the red curve drawn through them, and the readout's
// text.
//
// The geometry here is chosen by hand: one pixel column per unit of a from
// a = 0 at column 10, and a plot area 30 rows high from row 35 up to row 5
// of a 40-row canvas, so that the exponent's scale (-3 to +1 over 30 rows)
// puts lambda at row 35 - trunc((lambda + 3) * 7.5).

#include "engine/canvas/lyapunov_curve.h"
#include "engine/frame/readout.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <thread>
#include <vector>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr QRgb kRed = 0xFFFF0000u;
constexpr QRgb kWhite = 0xFFFFFFFFu;

constexpr int kW = 60;
constexpr int kH = 40;

PlotGeometry handGeometry()
{
    PlotGeometry g;
    g.marginX = 10;
    g.marginY = 5;
    g.scaleX = 1.0;
    g.scaleY = 1.0;
    return g;
}

// One orbit as a run reports it: its number, its a and its exponent.
struct Orbit {
    std::uint64_t number;
    double a;
    double lambda;
};

void report(LyapunovColumns& columns, const std::vector<Orbit>& orbits)
{
    for (const Orbit& o : orbits)
        columns.orbitsDone(o.number, &o.a, &o.lambda, 1);
}

bool sameValue(double x, double y)
{
    return (std::isnan(x) && std::isnan(y)) || x == y;
}

std::vector<int> redRows(const QImage& image, int column)
{
    std::vector<int> rows;
    for (int y = 0; y < image.height(); ++y)
        if (image.pixel(column, y) == kRed)
            rows.push_back(y);
    return rows;
}

}  // namespace

// Orbits arrive in batches from several threads in no order; each column
// keeps the exponent of the first orbit (by number) whose a lies in it, NaN
// included, and knows nothing of a values off the canvas; cleared, it starts
// again from the orbits still to come.
TEST(LyapunovColumns, KeepTheFirstOrbitOfEachColumn)
{
    LyapunovColumns columns(handGeometry(), QSize(kW, kH));
    // Columns: a = 2.5 and 2.9 -> 12; a = 5 -> 15; a = 7 -> 17.
    // Numbered in the order of a, as a run numbers them.
    report(columns, {{4, 2.9, -0.7},
                     {2, 2.5, -0.3},
                     {3, 2.5, -0.9},
                     {6, 5.0, kNaN},
                     {5, 5.0, 0.2},
                     {7, 7.0, -kInf},
                     {8, 7.0, 0.8},
                     {1, -20.0, 0.1},
                     {12, 100.0, 0.5},
                     {0, kNaN, 0.0}});
    // A batch, as a block of orbits gives it.
    const double a[] = {30.0, 31.0, 31.5};
    const double lambda[] = {0.30, 0.31, 0.315};
    columns.orbitsDone(9, a, lambda, 3);

    std::vector<double> expected(kW, kNaN);
    expected[12] = -0.3;
    expected[15] = 0.2;
    expected[17] = -kInf;
    expected[40] = 0.30;
    expected[41] = 0.31;
    const std::vector<double> got = columns.columns();
    ASSERT_EQ(got.size(), expected.size());
    for (int c = 0; c < kW; ++c)
        EXPECT_TRUE(sameValue(got[c], expected[c])) << "column " << c << ": " << got[c];
    // Where the curve crosses a column without an orbit, the readout takes
    // the nearest column that has one, the left of two as near.
    const struct {
        int column;
        double shown;
    } readouts[] = {{12, -0.3}, {15, 0.2}, {17, -kInf}, {0, -0.3},  {13, -0.3},
                    {14, 0.2},  {16, 0.2}, {28, -kInf}, {29, 0.30}, {kW - 1, 0.31}};
    for (const auto& r : readouts)
        EXPECT_TRUE(sameValue(columns.at(r.column), r.shown)) << "column " << r.column;
    EXPECT_TRUE(std::isnan(columns.at(-1)));
    EXPECT_TRUE(std::isnan(columns.at(kW)));
    EXPECT_EQ(columns.canvas(), QSize(kW, kH));

    // After a resize the orbits still to come fill the columns afresh.
    columns.clear();
    for (double value : columns.columns())
        EXPECT_TRUE(std::isnan(value));
    EXPECT_TRUE(std::isnan(columns.at(12))) << "no orbit at all yet";
    report(columns, {{11, 2.5, -0.11}});
    EXPECT_EQ(columns.at(12), -0.11);

    LyapunovColumns firstIsNaN(handGeometry(), QSize(kW, kH));
    report(firstIsNaN, {{5, 3.0, 0.5}, {4, 3.0, kNaN}});
    EXPECT_TRUE(std::isnan(firstIsNaN.at(13))) << "the first orbit had no iterate to average";
}

// The curve joins two columns only when an orbit of one follows an orbit of
// the other: across columns the a step leaps over, yes; across orbits not
// computed yet (a run going on two fronts, or stopped), no line and no
// readout.
TEST(LyapunovColumns, JoinOnlyOrbitsThatFollowEachOther)
{
    LyapunovColumns columns(handGeometry(), QSize(kW, kH));
    // Columns 12, 15, 18 and 21, three a apart; orbit 2 is not there yet.
    report(columns, {{0, 2.0, -1.0}, {1, 5.0, 0.0}, {3, 11.0, 0.5}});
    auto joins = [&columns] {
        std::vector<int> joined;
        const LyapunovCurve curve = columns.curve();
        for (int c = 0; c < kW; ++c)
            if (curve.joinedToPrevious[static_cast<std::size_t>(c)])
                joined.push_back(c);
        return joined;
    };
    auto draw = [&columns] {
        QImage image(kW, kH, QImage::Format_RGB32);
        image.fill(kWhite);
        QPainter painter(&image);
        drawLyapunovCurve(painter, handGeometry(), QSize(kW, kH), columns.curve());
        return image;
    };
    EXPECT_EQ(joins(), std::vector<int>{15});
    const struct {
        int column;
        double shown;
    } gap[] = {{13, -1.0}, {14, 0.0}, {16, kNaN}, {19, kNaN}, {20, kNaN}, {21, 0.5}};
    for (const auto& r : gap)
        EXPECT_TRUE(sameValue(columns.at(r.column), r.shown)) << "column " << r.column;
    QImage image = draw();
    // Rows: 35 - trunc((lambda + 3) * 7.5): 20 for -1, 13 for 0, 9 for 0.5.
    EXPECT_EQ(redRows(image, 12), std::vector<int>{20});
    EXPECT_FALSE(redRows(image, 14).empty());
    for (int c = 16; c <= 20; ++c)
        EXPECT_TRUE(redRows(image, c).empty()) << "column " << c << " lies between orbits not computed";
    EXPECT_EQ(redRows(image, 21), std::vector<int>{9}) << "a lone point";

    report(columns, {{2, 8.0, -0.5}});  // column 18, row 17
    EXPECT_EQ(joins(), (std::vector<int>{15, 18, 21}));
    EXPECT_EQ(columns.at(19), -0.5);
    EXPECT_EQ(columns.at(20), 0.5);
    image = draw();
    for (int c = 12; c <= 21; ++c)
        EXPECT_FALSE(redRows(image, c).empty()) << "column " << c;
}

TEST(LyapunovColumns, TakeReportsFromManyThreadsAtOnce)
{
    constexpr int kThreads = 4;
    constexpr std::uint64_t kOrbits = 4000;
    LyapunovColumns columns(handGeometry(), QSize(kW, kH));
    {
        std::vector<std::jthread> threads;
        for (int t = 0; t < kThreads; ++t) {
            threads.emplace_back([&columns, t] {
                // Orbit k has a = 10 + k / 100 and lambda = -k: thread t
                // reports every kThreads-th orbit, from the last one back.
                for (std::uint64_t k = kOrbits - kThreads + t; k < kOrbits; k -= kThreads) {
                    const double a = 10.0 + static_cast<double>(k) / 100.0;
                    const double lambda = -static_cast<double>(k);
                    columns.orbitsDone(k, &a, &lambda, 1);
                }
            });
        }
    }
    for (int c = 20; c < 50; ++c) {
        // The first orbit whose a reaches column c: the least k with
        // trunc(10 + k / 100) + 10 == c.
        std::uint64_t first = 0;
        while (static_cast<int>(10.0 + static_cast<double>(first) / 100.0) + 10 < c)
            ++first;
        EXPECT_EQ(columns.at(c), -static_cast<double>(first)) << "column " << c;
    }
}

// One red point per column with a value, joined to its neighbours, straight
// across columns without one; values beyond the scale at its ends; nothing
// outside the first and last value or the plot area.
TEST(LyapunovCurve, JoinsOnePointPerColumnOverThePlotArea)
{
    std::vector<double> values(kW, kNaN);
    struct Point {
        int column;
        double lambda;
        int row;  // 35 - trunc((lambda + 3) * 7.5)
    };
    const Point points[] = {
        {10, 0.0, 13},  {11, -1.0, 20}, {12, -3.0, 35}, {13, -kInf, 35}, {14, -7.5, 35}, {15, 1.0, 5},
        {16, 2.5, 5},   {17, kInf, 5},  {18, -2.9, 35}, {19, -2.8, 34},  {25, 0.5, 9},  // five columns on
        {45, 0.25, 11},
    };
    for (const Point& p : points)
        values[p.column] = p.lambda;
    values[8] = 0.0;   // left of the plot area
    values[51] = 0.0;  // right of it
    values[47] = kNaN;

    QImage image(kW, kH, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        QPainter painter(&image);
        drawLyapunovCurve(painter, handGeometry(), QSize(kW, kH), values);
    }
    for (const Point& p : points) {
        const std::vector<int> rows = redRows(image, p.column);
        EXPECT_TRUE(std::find(rows.begin(), rows.end(), p.row) != rows.end()) << "column " << p.column;
    }
    // The steps between neighbours are joined: every row between the two
    // points is red in one of the two columns.
    for (std::size_t i = 0; i + 1 < std::size(points); ++i) {
        const Point& p = points[i];
        const Point& q = points[i + 1];
        if (q.column != p.column + 1)
            continue;
        for (int row = std::min(p.row, q.row); row <= std::max(p.row, q.row); ++row)
            EXPECT_TRUE(image.pixel(p.column, row) == kRed || image.pixel(q.column, row) == kRed)
                << "columns " << p.column << "-" << q.column << ", row " << row;
    }
    // Across a gap: each column between holds the straight line's row
    // (rounded), and the steps between them are joined.
    const auto lineRow = [](int column) { return static_cast<int>(std::lround(34 + (column - 19) * (9.0 - 34) / 6)); };
    for (int column = 20; column <= 25; ++column) {
        const std::vector<int> rows = redRows(image, column);
        EXPECT_TRUE(std::find(rows.begin(), rows.end(), lineRow(column)) != rows.end()) << "column " << column;
        for (int r = lineRow(column); r <= lineRow(column - 1); ++r)
            EXPECT_TRUE(image.pixel(column, r) == kRed || image.pixel(column - 1, r) == kRed)
                << "columns " << column - 1 << "-" << column << ", row " << r;
    }
    for (int column = 26; column <= 44; ++column)
        EXPECT_FALSE(redRows(image, column).empty()) << "column " << column;
    for (int column : {0, 8, 9, 46, 47, 50, 51, 59})
        EXPECT_TRUE(redRows(image, column).empty()) << "column " << column;

    std::vector<double> one(kW, kNaN);
    one[30] = 0.5;
    image.fill(kWhite);
    {
        QPainter painter(&image);
        drawLyapunovCurve(painter, handGeometry(), QSize(kW, kH), one);
    }
    EXPECT_EQ(redRows(image, 30), std::vector<int>{9}) << "a single value is one pixel";
    EXPECT_TRUE(redRows(image, 29).empty());
    EXPECT_TRUE(redRows(image, 31).empty());
}

// After a resize the curve keeps its rows counted from the new bottom edge,
// as the run's points do; the scale's height is the laid-out canvas's.
TEST(LyapunovCurve, RowsCountFromTheClientHeight)
{
    std::vector<double> values(kW, kNaN);
    values[20] = 0.0;
    QImage image(kW, kH + 12, QImage::Format_RGB32);
    image.fill(kWhite);
    {
        QPainter painter(&image);
        drawLyapunovCurve(painter, handGeometry(), QSize(kW, kH), values, kH + 12);
    }
    EXPECT_EQ(redRows(image, 20), std::vector<int>{13 + 12});
}

TEST(LyapunovReadout, ShowsFourDecimalsMinusInfinityAndNone)
{
    const struct {
        double lambda;
        const char* text;
    } cases[] = {
        {0.123449, "λ 0.1234"}, {-0.5, "λ -0.5000"}, {0.69314718055994529, "λ 0.6931"},
        {-kInf, "λ -∞"},        {kNaN, "λ なし"},    {0.0, "λ 0.0000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lyapunovReadout(c.lambda), c.text) << c.lambda;
}
