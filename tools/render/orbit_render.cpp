/*
 * Runs zarn-render's cobweb, series and histogram commands. The arguments are parsed into
 * OrbitRenderArgs: the options every command shares go to parseSharedOption, and the remaining
 * five are checked here. The main then computes the orbit with the engine's orbit kernels and
 * draws it under a QGuiApplication. Output targets are checked before computing, and the picture
 * and the optional counts file are written together through writeOutputs. Exit status 2 means bad
 * arguments, with the usage printed on stderr; 1 means a later failure.
 */
#include "render/orbit_render.h"

#include "engine/kernels/orbit_kernels.h"
#include "engine/model/graph_params.h"
#include "engine/numbers/number_text.h"
#include "render/counts_npy.h"
#include "render/output_file.h"
#include "render/picture_format.h"
#include "render/render_args.h"
#include "render/temp_files.h"

#include <QBuffer>
#include <QFont>
#include <QGuiApplication>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

// Accepts ASCII digits only, at most six, so stoi never sees a sign and never overflows. For
// example, "010" parses as 10, while "-5", "1e3" and "0000010" fail.
bool parseWhole(const std::string& text, int lo, int hi, int* value)
{
    if (text.empty() || text.size() > 6 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    const int parsed = std::stoi(text);
    if (parsed < lo || parsed > hi)
        return false;
    *value = parsed;
    return true;
}

bool encodePicture(const QImage& picture, const QByteArray& format, QByteArray* bytes)
{
    // The buffer writes into *bytes, and format selects which Qt image writer is used.
    QBuffer buffer(bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, format.constData());
}

int fail(const std::string& message, int status)
{
    std::fprintf(stderr, "zarn-render: %s\n", message.c_str());
    return status;
}

}  // namespace

bool isOrbitViewCommand(const std::string& command)
{
    return command == "cobweb" || command == "series" || command == "histogram";
}

std::string parseOrbitRenderArgs(const std::vector<std::string>& argv, OrbitRenderArgs* args)
{
    if (argv.empty() || !isOrbitViewCommand(argv[0]))
        return "the command must be cobweb, series or histogram";
    // argv[0] has already passed isOrbitViewCommand, so anything other than cobweb or series is
    // histogram.
    args->view = argv[0] == "cobweb"   ? OrbitView::Cobweb
                 : argv[0] == "series" ? OrbitView::Series
                                       : OrbitView::Histogram;
    // --set edits this local copy; only a, x0 and nMax are carried into the request at the end.
    GraphParams params = kDefaultGraphParams;
    bool sized = false;
    const SharedOptionTargets shared{&args->width,  &args->height, &sized,       &params,    &args->out,
                                     &args->counts, &args->force,  &args->quiet, &args->help};
    for (std::size_t i = 1; i < argv.size(); ++i) {
        const std::string& option = argv[i];
        std::string problem;
        // True when the shared parser owns the option, possibly advancing i past its value. --help
        // returns at once, leaving later arguments unchecked.
        if (parseSharedOption(argv, &i, shared, &problem)) {
            if (!problem.empty())
                return problem;
            if (args->help)
                return {};
            continue;
        }
        const bool known = option == "--skip" || option == "--steps" || option == "--iterate" || option == "--bins" ||
                           option == "--count-scale";
        if (!known)
            return "unknown option \"" + option + "\"";
        // Each of the five options here takes a value, and a missing one is refused before it is
        // read.
        if (i + 1 >= argv.size())
            return option + " needs a value";
        // ++i consumes the value so the loop does not treat it as an option.
        const std::string& value = argv[++i];
        OrbitViewOptions& o = args->request.options;
        if (option == "--skip") {
            if (!parseSkip(value, &args->request.skip))
                return skipProblem(value);
        } else if (option == "--steps") {
            if (!parseWhole(value, kMinOrbitSteps, kMaxOrbitSteps, &o.steps))
                return "--steps needs a whole number from 10 to 10000, got \"" + value + "\"";
        } else if (option == "--iterate") {
            if (!parseWhole(value, kMinIterate, kMaxIterate, &o.iterate))
                return "--iterate needs a whole number from 1 to 8, got \"" + value + "\"";
        } else if (option == "--bins") {
            if (!parseWhole(value, kMinHistogramBins, kMaxHistogramBins, &o.bins))
                return "--bins needs a whole number from 1 to 10000, got \"" + value + "\"";
        } else {
            if (value != "linear" && value != "log")
                return "--count-scale needs linear or log, got \"" + value + "\"";
            o.histogramScale = value == "log" ? HistogramScale::Log : HistogramScale::Linear;
        }
    }
    if (!sized)
        return "no --size given";
    if (args->out.empty())
        return "no --out given";
    if (!args->counts.empty() && args->view != OrbitView::Histogram)
        return "--counts belongs to histogram";
    if (const std::string problem = sameFileProblem({{"--out", &args->out}, {"--counts", &args->counts}});
        !problem.empty())
        return problem;
    // The histogram counts every point up to n max: it must end.
    if (args->view == OrbitView::Histogram && !(params.nxNMax <= kOrbitCounterEnd))
        return "nxNMax above 2^53 never ends";
    args->request.a = params.nxA;
    args->request.x0 = params.nxX0;
    args->request.nMax = params.nxNMax;
    return {};
}

std::string orbitRenderUsage()
{
    return "usage: zarn-render cobweb|series|histogram --size WIDTHxHEIGHT [--set FIELD=VALUE]... [--skip K]\n"
           "                   [--steps N] [--iterate k] [--bins B] [--count-scale linear|log]\n"
           "                   [--counts FILE.npy] --out FILE.png|.jpg|.bmp|.ppm|.webp [--force] [--quiet]\n"
           "       zarn-render cobweb|series|histogram --help\n";
}

int orbitRenderMain(int argc, char** argv)
{
    constexpr int kExitFailed = 1;
    constexpr int kExitBadArguments = 2;
    OrbitRenderArgs args;
    // Drops the program name; the command word becomes arguments[0].
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    // Prints the problem and then the usage to stderr, and gives status 2.
    auto refuse = [](const std::string& problem) {
        fail(problem, kExitBadArguments);
        std::fputs(orbitRenderUsage().c_str(), stderr);
        return kExitBadArguments;
    };
    if (const std::string problem = parseOrbitRenderArgs(arguments, &args); !problem.empty())
        return refuse(problem);
    if (args.help) {
        std::fputs(orbitRenderUsage().c_str(), stdout);
        return 0;
    }
    removeTemporariesOnSignal();
    // Keeps a platform the user chose, and otherwise uses offscreen so no display is needed; it
    // must be set before QGuiApplication is constructed.
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // A named variable, because QGuiApplication keeps a reference to argc; a value of 1 shows Qt
    // only the program name.
    int qtArgc = 1;
    QGuiApplication application(qtArgc, argv);
    // Qt's image writers are known once the application is.
    const QByteArray format = pictureFormatFor(args.out);
    if (format.isEmpty())
        return refuse(pictureFormatProblem(args.out));
    // Both targets are checked before any computing, so a refused name costs no work; an empty
    // counts path means no counts file and is skipped.
    for (const std::string* path : {&args.out, &args.counts}) {
        if (path->empty())
            continue;
        if (const std::string refusal = outputTargetProblem(*path, args.force); !refusal.empty())
            return fail(refusal, kExitFailed);
    }
    // The timing covers computing and drawing only, not encoding or writing.
    const auto start = std::chrono::steady_clock::now();
    // The histogram is asked for only in the histogram view.
    const OrbitData data = computeOrbit(args.request, args.view == OrbitView::Histogram);
    const OrbitPicture picture =
        drawOrbitView(args.view, data, QSize(args.width, args.height), QGuiApplication::font());
    const double elapsedMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (picture.image.isNull())
        return fail("no picture of " + std::to_string(args.width) + "x" + std::to_string(args.height) +
                        " could be made",
                    kExitFailed);
    // The picture is always the first file; the counts follow only when asked for.
    std::vector<OutputFile> files(1);
    files[0].path = args.out;
    if (!encodePicture(picture.image, format, &files[0].bytes))
        return fail("the picture could not be encoded", kExitFailed);
    // {} leaves written empty, so writeOutputs writes these bytes itself.
    if (!args.counts.empty())
        files.push_back({args.counts, binCountsNpy(data.histogram.counts), {}});
    if (const std::string problem = writeOutputs(files, args.force); !problem.empty())
        return fail(problem, kExitFailed);
    // The histogram reports its total count; the other views report the number of orbit values.
    if (args.view == OrbitView::Histogram)
        std::printf("points: %llu\n", static_cast<unsigned long long>(data.histogram.total()));
    else
        std::printf("points: %zu\n", data.values.size());
    std::printf("elapsed: %.3f ms\n", elapsedMs);
    return 0;
}
