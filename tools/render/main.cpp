// zarn-render: runs one graph through the program's own engine without a
// window and writes the picture as a PNG file. Prints the number of points
// plotted and how long the run took, whitening and axes included.
//
// Exit status: 0 written; 1 the program or the file failed (an existing file
// without --force, a write error); 2 bad arguments.

#include "engine/exclusive_file.h"
#include "render/graph_render.h"
#include "render/render_args.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>
#include <QSaveFile>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

bool encodePng(const QImage& picture, QByteArray* bytes)
{
    QBuffer buffer(bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
}

// Replaces the file as a whole: a reader sees the old file or the new one.
bool replaceFile(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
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
    RenderArgs args;
    const std::string problem = parseRenderArgs(std::vector<std::string>(argv + 1, argv + argc), &args);
    if (!problem.empty())
        return fail(problem, kExitBadArguments);
    if (args.help) {
        std::fputs(renderUsage().c_str(), stdout);
        return 0;
    }

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    std::setlocale(LC_NUMERIC, "C");  // as the program: labels with a decimal point

    const RenderedGraph graph =
        renderGraph(args.kind, args.params, QSize(args.width, args.height), QGuiApplication::font());
    if (graph.picture.isNull())
        return fail("no picture of " + std::to_string(args.width) + "x" + std::to_string(args.height) +
                        " could be made",
                    kExitFailed);

    QByteArray png;
    if (!encodePng(graph.picture, &png))
        return fail("the picture could not be encoded", kExitFailed);
    if (args.force) {
        if (!replaceFile(args.out, png))
            return fail("could not write " + args.out, kExitFailed);
    } else {
        switch (writeNewFile(args.out, png)) {
        case NewFileResult::Written:
            break;
        case NewFileResult::AlreadyExists:
            return fail(args.out + " exists; --force replaces it", kExitFailed);
        case NewFileResult::Failed:
            return fail("could not write " + args.out, kExitFailed);
        }
    }
    std::printf("points: %lld\nelapsed: %.3f ms\n", graph.run.points, graph.elapsedMs);
    return 0;
}
