// The axes' labels in a locale with a decimal comma: the program sets no
// locale of its own, so a German or French user's process runs in theirs,
// and the frame of every graph -- margins, tick labels, the exponent's scale
// -- must still be drawn pixel for pixel as in the C locale.

#include "engine/canvas/canvas_image.h"
#include "engine/canvas/run_start.h"
#include "engine/frame/graph_axes.h"
#include "engine/model/graph_params.h"
#include "foreign_locale.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QLocale>

#include <clocale>
#include <vector>

namespace {

std::vector<QImage> framesOfSeveralGraphs()
{
    GraphParams zoomed = kDefaultGraphParams;
    zoomed.axAMin = 3.5671234;
    zoomed.axAMax = 3.6012345;
    zoomed.axDispXMin = 0.25;
    zoomed.axDispXMax = 0.375;
    zoomed.nxNMax = 2.5e7;
    DisplaySettings lyapunov;
    lyapunov.lyapunov = true;
    std::vector<QImage> frames;
    for (const GraphParams& params : {kDefaultGraphParams, zoomed}) {
        for (GraphKind kind : {GraphKind::Nx, GraphKind::Ax}) {
            QImage canvas = newCanvasImage(QSize(640, 400));
            prepareRun(canvas, QApplication::font(), kind, params, lyapunov);
            frames.push_back(canvas);
        }
    }
    return frames;
}

TEST(LabelsInALocaleWithADecimalComma, AreDrawnAsInTheCLocale)
{
    std::setlocale(LC_ALL, "C");
    const std::vector<QImage> reference = framesOfSeveralGraphs();

    QLocale::setDefault(QLocale(QLocale::French, QLocale::France));
    const ForeignLocale locale;
    if (locale.name().empty()) {
        QLocale::setDefault(QLocale::c());
        GTEST_SKIP() << "no German or French locale could be entered or made";
    }
    const std::vector<QImage> foreign = framesOfSeveralGraphs();
    QLocale::setDefault(QLocale::c());

    ASSERT_EQ(foreign.size(), reference.size());
    for (std::size_t i = 0; i < reference.size(); ++i) {
        ASSERT_FALSE(reference[i].isNull());
        EXPECT_EQ(foreign[i], reference[i]) << "graph " << i << " in " << locale.name();
    }
}

}  // namespace
