// zarn-render: runs one graph through the program's own engine without a
// window and writes the picture (PNG, or the format --out's extension
// names) -- and, when asked, the
// per-pixel counts as a NumPy file and every orbit's Lyapunov exponent as a
// CSV table. Prints the number of points plotted and how long the run took,
// whitening, axes, shading and curve included.
//
// Exit status: 0 written; 1 the program or a file failed (an existing file
// without --force, a target that is not a regular file, a write error: then
// no file is written or replaced); 2 bad arguments.

#include "engine/numbers/number_text.h"
#include "engine/numbers/value_format.h"
#include "render/counts_npy.h"
#include "render/graph_render.h"
#include "render/lyapunov_table.h"
#include "render/orbit_render.h"
#include "render/output_file.h"
#include "render/period_table.h"
#include "render/picture_format.h"
#include "render/progress_bar.h"
#include "render/render_args.h"
#include "render/table_stream.h"
#include "render/temp_files.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>
#include <vector>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

bool encodePicture(const QImage& picture, const QByteArray& format, QByteArray* bytes)
{
    QBuffer buffer(bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, format.constData());
}

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "zarn-render: %s\n", message.c_str());
    if (status == kExitBadArguments)
        std::fputs(renderUsage().c_str(), stderr);
    return status;
}

}  // namespace

int main(int argc, char** argv)
{
    // The orbit panel's pictures have commands and options of their own.
    if (argc > 1 && isOrbitViewCommand(argv[1]))
        return orbitRenderMain(argc, argv);
    RenderArgs args;
    const std::string problem = parseRenderArgs(std::vector<std::string>(argv + 1, argv + argc), &args);
    if (!problem.empty())
        return fail(problem, kExitBadArguments);
    if (args.help) {
        std::fputs(renderHelp().c_str(), stdout);
        return 0;
    }
    // Tables whose rows grow with the a values are bounded before the run.
    for (auto [option, path] :
         {std::pair{"--lyapunov-csv", &args.lyapunovCsv}, std::pair{"--periods", &args.periods}}) {
        if (path->empty())
            continue;
        if (const std::string problem = tableRowsProblem(option, args.params); !problem.empty())
            return fail(problem, kExitBadArguments);
    }
    removeTemporariesOnSignal();
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    // Qt's image writers are known once the application is.
    const QByteArray format = pictureFormatFor(args.out);
    if (format.isEmpty())
        return fail(pictureFormatProblem(args.out), kExitBadArguments);

    // A target that cannot be written is found before the run, not after
    // minutes of it; writing checks again, as the name may change meanwhile.
    for (const std::string* path : {&args.out, &args.counts, &args.lyapunovCsv, &args.periods}) {
        if (path->empty())
            continue;
        if (const std::string refusal = outputTargetProblem(*path, args.force); !refusal.empty())
            return fail(refusal, kExitFailed);
    }

    // A table's rows go to its file as the run reports them; one that
    // cannot be made is refused before the run.
    std::unique_ptr<LyapunovTable> table;
    if (!args.lyapunovCsv.empty()) {
        table = std::make_unique<LyapunovTable>();
        if (const std::string failure = table->open(args.lyapunovCsv); !failure.empty())
            return fail("could not write " + args.lyapunovCsv + ": " + failure, kExitFailed);
    }
    std::unique_ptr<PeriodTable> periods;
    if (!args.periods.empty()) {
        periods = std::make_unique<PeriodTable>();
        if (const std::string failure = periods->open(args.periods); !failure.empty())
            return fail("could not write " + args.periods + ": " + failure, kExitFailed);
    }
    RenderExtras extras;
    extras.periods = periods.get();
    extras.keepCounts = !args.counts.empty();
    extras.lyapunov = table.get();
    ProgressBar progress(!args.quiet && ProgressBar::onTerminal());
    extras.progress = [&progress](std::uint64_t done, std::uint64_t total) { progress.update(done, total); };
    const RenderedGraph graph = renderGraph(args.kind, args.params, QSize(args.width, args.height),
                                            QGuiApplication::font(), args.display, extras);
    progress.finish();
    if (graph.picture.isNull())
        return fail("no picture of " + std::to_string(args.width) + "x" + std::to_string(args.height) +
                        " could be made",
                    kExitFailed);

    std::vector<OutputFile> files(1);
    files[0].path = args.out;
    if (!encodePicture(graph.picture, format, &files[0].bytes))
        return fail("the picture could not be encoded", kExitFailed);
    if (!args.counts.empty()) {
        QByteArray npy = countsNpy(graph.counts.surface());
        if (npy.isEmpty())
            return fail("no memory for the counts file", kExitFailed);
        files.push_back({args.counts, std::move(npy), {}});
    }
    for (auto [path, stream] : {std::pair{&args.lyapunovCsv, table ? &table->stream() : nullptr},
                                std::pair{&args.periods, periods ? &periods->stream() : nullptr}}) {
        if (!stream)
            continue;
        if (const std::string failure = stream->finish(); !failure.empty())
            return fail("could not write " + *path + ": " + failure, kExitFailed);
        files.push_back({*path, QByteArray(), stream->temporary()});
    }
    // On failure the tables' own temporary files go with them.
    if (const std::string failure = writeOutputs(files, args.force); !failure.empty())
        return fail(failure, kExitFailed);
    for (TableStream* stream : {table ? &table->stream() : nullptr, periods ? &periods->stream() : nullptr}) {
        if (stream)
            stream->handOver();  // it has its name now
    }

    std::printf("points: %lld\nelapsed: %s ms\n", graph.run.points, formatValue("%.3f", graph.elapsedMs).c_str());
    if (args.printGeometry) {
        const PlotGeometry& g = graph.geometry;
        std::printf("geometry: marginX=%d marginY=%d scaleX=%s scaleY=%s originX=%s originY=%s\n", g.marginX, g.marginY,
                    formatSignificant(g.scaleX, 17).c_str(), formatSignificant(g.scaleY, 17).c_str(),
                    showRunValue(g.originX).c_str(), showRunValue(g.originY).c_str());
    }
    return 0;
}
