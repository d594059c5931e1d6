// zarn-render: runs one graph through the program's own view without a
// screen and writes the canvas as a PNG file. Prints the number of points
// plotted and how long the run took, from the command to its completion.
//
// Exit status: 0 written; 1 the program or the file failed (an existing file
// without --force, a write error); 2 bad arguments.

#include "render/offscreen_zarn.h"
#include "render/render_args.h"
#include "engine/exclusive_file.h"

#include <QApplication>
#include <QBuffer>
#include <QSaveFile>

#include <clocale>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitBadArguments = 2;

bool EncodePng(const QImage& picture, QByteArray* bytes)
{
    QBuffer buffer(bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG");
}

// Replaces the file as a whole: a reader sees the old file or the new one.
bool ReplaceFile(const std::string& path, const QByteArray& bytes)
{
    QSaveFile file(QString::fromStdString(path));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int Fail(const std::string& message, int status)
{
    std::fprintf(stderr, "zarn-render: %s\n", message.c_str());
    if (status == kExitBadArguments)
        std::fputs(RenderUsage().c_str(), stderr);
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    RenderArgs args;
    const std::string problem = ParseRenderArgs(std::vector<std::string>(argv + 1, argv + argc), &args);
    if (!problem.empty())
        return Fail(problem, kExitBadArguments);
    if (args.help) {
        std::fputs(RenderUsage().c_str(), stdout);
        return 0;
    }

    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    SilenceOffscreenSizeHintNotes();
    std::setlocale(LC_NUMERIC, "C"); // as the program: labels with a decimal point

    std::string error;
    const std::unique_ptr<OffscreenZarn> zarn = OffscreenZarn::Start(args.width, args.height, &error);
    if (!zarn)
        return Fail(error, kExitFailed);
    RunOutcome outcome;
    if (!zarn->Run(args.command, args.params, &outcome))
        return Fail("the program refused to start the graph", kExitFailed);

    QByteArray png;
    if (!EncodePng(zarn->Canvas(), &png))
        return Fail("the picture could not be encoded", kExitFailed);
    if (args.force) {
        if (!ReplaceFile(args.out, png))
            return Fail("could not write " + args.out, kExitFailed);
    } else {
        switch (WriteNewFile(args.out, png)) {
        case NewFileResult::Written:
            break;
        case NewFileResult::AlreadyExists:
            return Fail(args.out + " exists; --force replaces it", kExitFailed);
        case NewFileResult::Failed:
            return Fail("could not write " + args.out, kExitFailed);
        }
    }
    std::printf("points: %lld\nelapsed: %.3f ms\n", outcome.points, outcome.elapsedMs);
    return 0;
}
