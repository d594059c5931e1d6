#include "app_fixture.h"
#include "engine/model/graph_params.h"
#include "engine/run/orbit_periods.h"
#include "ui/display_settings_dialog.h"
#include "ui/display_settings_store.h"

#include <QFontMetrics>
#include <QLabel>
#include <QRadioButton>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <set>
#include <string>
#include <vector>

// The status bar's period pane: the period of the a-X orbit under the
// pointer, in a pane of its own that is as wide as its text, hidden while
// the graph on show is not an a-X graph.

namespace {

class PeriodPaneTest : public AppFixture {
protected:
    QLabel* periodPane() const { return m_window->statusBar()->findChild<QLabel*>(QStringLiteral("pane5")); }

    // The pane's texts as the pointer crosses the plot from left to right,
    // each once, in the order met.
    std::vector<std::string> textsAcross()
    {
        std::vector<std::string> texts;
        for (int x = 0; x < m_plot->width(); x += 2) {
            QTest::mouseMove(m_plot, QPoint(x, m_plot->height() / 2));
            QCoreApplication::processEvents();
            const std::string text = utf8(periodPane()->text());
            if (periodPane()->isVisible() && (texts.empty() || texts.back() != text))
                texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(PeriodPaneTest, ShowsThePeriodUnderThePointerInTheAxGraphOnly)
{
    ASSERT_NE(periodPane(), nullptr);
    EXPECT_FALSE(periodPane()->isVisible()) << "no graph yet";

    GraphParams p = kDefaultGraphParams;
    p.axAMin = 2.8;
    p.axAMax = 4.0;
    p.axAStep = 0.002;
    p.axNMax = 3000;
    m_app->state().setParams(p);
    ASSERT_TRUE(runToEnd(Command::GraphAx));
    const std::vector<std::string> texts = textsAcross();
    ASSERT_FALSE(texts.empty());
    // From the fixed point through the doublings into chaos, as a grows
    // from left to right; the margins, without an orbit, show none.
    ASSERT_GE(texts.size(), 2u);
    EXPECT_EQ(texts.front(), "周期 —");
    EXPECT_EQ(texts[1], "周期 1");
    EXPECT_EQ(texts.back(), "周期 —");
    std::string all;
    for (const std::string& text : texts)
        all += text + " | ";
    SCOPED_TRACE(all);
    const std::set<std::string> seen(texts.begin(), texts.end());
    for (const char* expected : {"周期 2", "周期 4", "周期 8", "周期 3"})
        EXPECT_TRUE(seen.count(expected)) << expected;
    const std::vector<std::string> doubling = {"周期 1", "周期 2", "周期 4"};
    std::vector<std::string> firstSeen;
    for (const std::string& text : texts)
        if (text != "周期 —" && firstSeen.size() < 3 && (firstSeen.empty() || firstSeen.back() != text))
            firstSeen.push_back(text);
    EXPECT_EQ(firstSeen, doubling);
    // As wide as its text, like the other readouts.
    QLabel* pane = periodPane();
    EXPECT_EQ(pane->contentsRect().width(), QFontMetrics(pane->font()).horizontalAdvance(pane->text()));

    ASSERT_TRUE(runToEnd(Command::GraphNx));
    QTest::mouseMove(m_plot, QPoint(m_plot->width() / 2, m_plot->height() / 2));
    QCoreApplication::processEvents();
    EXPECT_FALSE(periodPane()->isVisible()) << "the N-X graph has no periods per column";
}

}  // namespace

namespace {

// Colour by period in the window: the saved (and printed) picture shows the
// period-2 branch in its colour, chaos in black, and the legend.
TEST_F(PeriodPaneTest, ColourByPeriodShowsInThePicture)
{
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 3.1;
    p.axAMax = 4.0;
    p.axAStep = 0.003;
    p.axNMax = 2000;
    m_app->state().setParams(p);
    DisplaySettings display;
    display.skip = 1000;
    display.shading = Shading::Period;
    m_plot->setDisplaySettings(display);
    ASSERT_TRUE(runToEnd(Command::GraphAx));
    const QImage picture = m_plot->picture();
    ASSERT_FALSE(picture.isNull());
    // The colours met in a part of the picture.
    const auto coloursIn = [&picture](double left, double right, double top, double bottom) {
        std::set<QRgb> colours;
        for (int y = int(top * picture.height()); y < int(bottom * picture.height()); ++y)
            for (int x = int(left * picture.width()); x < int(right * picture.width()); ++x)
                colours.insert(picture.pixel(x, y));
        return colours;
    };
    // a 3.1 .. about 3.55: the doubling cascade's periods 2 and 4, no chaos.
    const std::set<QRgb> cascade = coloursIn(0.0, 0.5, 0.0, 1.0);
    EXPECT_TRUE(cascade.count(periodColor(2)));
    EXPECT_TRUE(cascade.count(periodColor(4)));
    EXPECT_FALSE(cascade.count(periodColor(3)));
    // a beyond 3.78, below the legend: the window of period 3 and chaos.
    const std::set<QRgb> window = coloursIn(0.76, 1.0, 0.5, 1.0);
    EXPECT_TRUE(window.count(periodColor(3)));
    EXPECT_TRUE(window.count(periodColor(0)));
    // The legend in the top right corner lists every colour.
    const std::set<QRgb> legend = coloursIn(0.8, 1.0, 0.0, 0.5);
    for (int entry = 0; entry < kPeriodLegendEntries; ++entry)
        EXPECT_TRUE(legend.count(periodColor(periodLegendPeriod(entry)))) << "legend entry " << entry;
}

}  // namespace

namespace {

// The display settings offer colour by period as a third way of drawing,
// and keep it across program starts.
TEST(ColourByPeriodSetting, TheDialogOffersItAndTheSettingsKeepIt)
{
    DisplaySettings opened;
    opened.shading = Shading::Period;
    DisplaySettingsDialog dialog(opened);
    auto* period = dialog.findChild<QRadioButton*>(QStringLiteral("period"));
    auto* points = dialog.findChild<QRadioButton*>(QStringLiteral("points"));
    ASSERT_NE(period, nullptr);
    ASSERT_NE(points, nullptr);
    EXPECT_TRUE(period->isChecked());
    EXPECT_EQ(utf8(period->text()), "周期で色分け (a-Xグラフ)(&C)");
    points->click();
    EXPECT_FALSE(period->isChecked()) << "one way of drawing at a time";
    period->click();
    dialog.accept();
    EXPECT_EQ(dialog.settings().shading, Shading::Period);

    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("zarn.ini"));
    {
        QSettings settings(path, QSettings::IniFormat);
        saveDisplaySettings(settings, dialog.settings());
    }
    QSettings settings(path, QSettings::IniFormat);
    EXPECT_EQ(loadDisplaySettings(settings).shading, Shading::Period);
}

}  // namespace
