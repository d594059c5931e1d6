// zarn-render: runs one graph through the program's own engine without a
// window and writes the picture as a PNG file -- and, when asked, the
// per-pixel counts as a NumPy file and every orbit's Lyapunov exponent as a
// CSV table. Prints the number of points plotted and how long the run took,
// whitening, axes, shading and curve included.
//
// Exit status: 0 written; 1 the program or a file failed (an existing file
// without --force, a write error); 2 bad arguments.

#include "engine/number_text.h"
#include "engine/value_format.h"
#include "render/counts_npy.h"
#include "render/graph_render.h"
#include "render/lyapunov_table.h"
#include "render/output_file.h"
#include "render/render_args.h"

#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

bool encodePng(const QImage& picture, QByteArray* bytes)
{
    QBuffer buffer(bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
}

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "zarn-render: %s\n", message.c_str());
    if (status == kExitBadArguments)
        std::fputs(renderUsage().c_str(), stderr);
    return status;
}

std::string existsMessage(const std::string& path)
{
    return path + " exists; --force replaces it";
}

// The files of one call, written one after the other. Without --force a
// failure takes back the files this call has written already, so that a
// failed call leaves the folder as it found it; with --force the files it
// replaced cannot come back, and those written stay.
struct OutputFile {
    std::string path;
    QByteArray bytes;
};

int writeOutputs(const std::vector<OutputFile>& files, bool replace)
{
    std::vector<std::string> written;
    auto takeBack = [&] {
        if (!replace) {
            for (const std::string& path : written)
                QFile::remove(QString::fromStdString(path));
        }
    };
    for (const OutputFile& file : files) {
        switch (writeOutputFile(file.path, file.bytes, replace)) {
        case OutputResult::Written:
            written.push_back(file.path);
            break;
        case OutputResult::AlreadyExists:
            takeBack();
            return fail(existsMessage(file.path), kExitFailed);
        case OutputResult::Failed:
            takeBack();
            return fail("could not write " + file.path, kExitFailed);
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    RenderArgs args;
    const std::string problem = parseRenderArgs(std::vector<std::string>(argv + 1, argv + argc), &args);
    if (!problem.empty())
        return fail(problem, kExitBadArguments);
    if (args.help) {
        std::fputs(renderUsage().c_str(), stdout);
        return 0;
    }
    // An existing file is found before the run, not after minutes of it;
    // writing checks again, as the name may be taken meanwhile.
    if (!args.force) {
        for (const std::string* path : {&args.out, &args.counts, &args.lyapunovCsv}) {
            if (!path->empty() && outputNameTaken(*path))
                return fail(existsMessage(*path), kExitFailed);
        }
    }

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);

    std::unique_ptr<LyapunovTable> table;
    if (!args.lyapunovCsv.empty()) {
        try {
            table = std::make_unique<LyapunovTable>(args.params);
        } catch (const std::bad_alloc&) {
            return fail("no memory for the table of the exponents", kExitFailed);
        }
    }
    RenderExtras extras;
    extras.keepCounts = !args.counts.empty();
    extras.lyapunov = table.get();
    const RenderedGraph graph = renderGraph(args.kind, args.params, QSize(args.width, args.height),
                                            QGuiApplication::font(), args.display, extras);
    if (graph.picture.isNull())
        return fail("no picture of " + std::to_string(args.width) + "x" + std::to_string(args.height) +
                        " could be made",
                    kExitFailed);

    std::vector<OutputFile> files(1);
    files[0].path = args.out;
    if (!encodePng(graph.picture, &files[0].bytes))
        return fail("the picture could not be encoded", kExitFailed);
    if (!args.counts.empty()) {
        QByteArray npy = countsNpy(graph.counts.surface());
        if (npy.isEmpty())
            return fail("no memory for the counts file", kExitFailed);
        files.push_back({args.counts, std::move(npy)});
    }
    if (table)
        files.push_back({args.lyapunovCsv, table->csv()});
    if (const int status = writeOutputs(files, args.force); status != 0)
        return status;

    std::printf("points: %lld\nelapsed: %s ms\n", graph.run.points, formatValue("%.3f", graph.elapsedMs).c_str());
    if (args.printGeometry) {
        const PlotGeometry& g = graph.geometry;
        std::printf("geometry: marginX=%d marginY=%d scaleX=%s scaleY=%s originX=%s originY=%s\n", g.marginX, g.marginY,
                    formatSignificant(g.scaleX, 17).c_str(), formatSignificant(g.scaleY, 17).c_str(),
                    formatSignificant(g.originX, 17).c_str(), formatSignificant(g.originY, 17).c_str());
    }
    return 0;
}
