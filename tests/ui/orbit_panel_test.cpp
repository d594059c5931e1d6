// The orbit panel on its own: the worker answers only the latest of a burst
// of requests, the panel follows an a until pinned and follows again when
// unpinned, and the orbit it shows is the one it was asked for.

#include "ui/orbit_panel.h"
#include "ui/orbit_view_widget.h"
#include "ui/orbit_worker.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>
#include <vector>

TEST(OrbitWorker, AnswersOnlyTheLatestOfABurst)
{
    OrbitWorker worker;
    std::vector<double> answered;
    QObject::connect(&worker, &OrbitWorker::computed,
                     [&](const std::shared_ptr<const OrbitData>& data) { answered.push_back(data->request.a); });
    OrbitRequest request;
    // Histograms of 10^8 iterates each: far too long to finish before the
    // next request comes, so every one but the last must be given up.
    request.nMax = 1e8;
    for (int i = 0; i < 20; ++i) {
        request.a = 3.6 + 0.01 * i;
        worker.request(request, true);
    }
    const double last = request.a;
    request.nMax = 1e5;
    request.a = 3.95;
    worker.request(request, true);
    // The values first, then the whole orbit with its histogram.
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered.size() >= 2; }, 10000));
    QTest::qWait(50);
    for (double a : answered)
        EXPECT_EQ(a, 3.95) << "a stale orbit came back (the last stale one was " << last << ")";
}

TEST(OrbitWorker, GivesTheValuesAndTheHistogramOfTheRequest)
{
    OrbitWorker worker;
    std::shared_ptr<const OrbitData> whole;
    QObject::connect(&worker, &OrbitWorker::computed, [&](const std::shared_ptr<const OrbitData>& data) {
        if (data->complete)
            whole = data;
    });
    OrbitRequest request;
    request.a = 3.7;
    request.x0 = 0.3;
    request.skip = 10;
    request.nMax = 5000;
    request.options.steps = 50;
    request.options.bins = 20;
    worker.request(request, true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return whole != nullptr; }, 10000));
    EXPECT_EQ(whole->values, orbitValues(3.7, 0.3, 10, 50));
    EXPECT_EQ(whole->histogram.counts, orbitHistogram(3.7, 0.3, 10, 5000, 20).counts);
}

TEST(OrbitPanel, FollowsUntilPinnedAndAgainWhenUnpinned)
{
    OrbitPanel panel;
    panel.resize(500, 500);
    panel.show();
    QSignalSpy pins(&panel, &OrbitPanel::pinnedChanged);
    panel.followOrbit(3.6, 0.5);
    EXPECT_EQ(panel.request().a, 3.6);
    EXPECT_FALSE(panel.isPinned());
    EXPECT_TRUE(panel.statusText().startsWith(QStringLiteral("a 3.6  X[0] 0.5  K 0")));

    panel.togglePin(3.7, 0.25);  // a click pins the orbit it was on
    EXPECT_TRUE(panel.isPinned());
    EXPECT_EQ(panel.request().a, 3.7);
    EXPECT_EQ(panel.request().x0, 0.25);
    panel.followOrbit(3.9, 0.5);  // the pointer moves on
    EXPECT_EQ(panel.request().a, 3.7);

    panel.togglePin(3.9, 0.5);  // a second click lets it follow again
    EXPECT_FALSE(panel.isPinned());
    EXPECT_EQ(panel.request().a, 3.7);
    panel.followOrbit(3.9, 0.5);
    EXPECT_EQ(panel.request().a, 3.9);

    panel.togglePin(3.8, 0.5);
    panel.unpin();  // Escape
    EXPECT_FALSE(panel.isPinned());
    EXPECT_EQ(pins.count(), 4);

    // The cobweb comes up for the orbit followed.
    OrbitViewWidget* cobweb = panel.viewWidget(OrbitView::Cobweb);
    ASSERT_TRUE(QTest::qWaitFor([&] { return cobweb->hasPicture(); }, 10000));
}
