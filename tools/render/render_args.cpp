/*
 * Reads zarn-render's command line into RenderArgs in one pass over the arguments. The options
 * every command shares go to parseSharedOption first, the rest are matched here, and each refusal
 * returns at once as a message. After the pass come the checks that need the whole line: a graph,
 * a size and --out given, no a-X option with nx, output files that differ, and a run that ends.
 * The usage and help texts are built from the same tables the parser reads (kDisplaySwitches, the
 * parameter fields), so a new switch appears in both.
 */
#include "render/render_args.h"

#include "engine/numbers/number_text.h"
#include "engine/run/orbit_run.h"
#include "render/table_stream.h"

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <optional>
#include <sys/stat.h>
#include <system_error>
#include <utility>

namespace {

bool parseSide(const std::string& text, int* side)
{
    // Five digits at most keeps value within int before the range check; "16384" passes, while
    // "0", "16385", "+5" and empty text fail.
    if (text.empty() || text.size() > 5)
        return false;
    int value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    if (value < 1 || value > kMaxRenderSide)
        return false;
    *side = value;
    return true;
}

bool parseSize(const std::string& text, int* width, int* height)
{
    const auto x = text.find('x');
    // Splits at the first 'x': "800x600" gives 800 and 600, while "800x600x2" fails because
    // "600x2" is not all digits. *width may already be set when the height fails.
    return x != std::string::npos && parseSide(text.substr(0, x), width) && parseSide(text.substr(x + 1), height);
}

bool parseShading(const std::string& text, Shading* shading)
{
    // Only these exact lower-case names are read; anything else leaves *shading untouched.
    if (text == "points")
        *shading = Shading::Points;
    else if (text == "density")
        *shading = Shading::Density;
    else if (text == "period")
        *shading = Shading::Period;
    else
        return false;
    return true;
}

// Two names of one file: the same path once "." and ".." and the links of
// the folders (and of the file, where it exists) are resolved, or, where
// both exist, the same device and inode (hard links).
bool sameFile(const std::string& first, const std::string& second)
{
    namespace fs = std::filesystem;
    struct stat a {};
    struct stat b {};
    // When both paths exist, device and inode decide; stat follows symbolic links, so links and
    // hard links of one file compare equal.
    if (::stat(first.c_str(), &a) == 0 && ::stat(second.c_str(), &b) == 0)
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    // With either path missing, the absolute paths are compared after weakly_canonical resolves
    // the links of their existing folders, falling back to the plain absolute path when that
    // fails.
    auto resolved = [](const std::string& path) {
        std::error_code error;
        fs::path full = fs::absolute(path, error);
        fs::path canonical = fs::weakly_canonical(full, error);
        return (error ? full : canonical).lexically_normal();
    };
    return resolved(first) == resolved(second);
}

// The display switch whose option this is, or nullptr.
const DisplaySwitch* findSwitch(const std::string& arg)
{
    for (const DisplaySwitch& row : kDisplaySwitches) {
        // The option must match its dashed spelling exactly.
        if (arg == switchOption(row.name))
            return &row;
    }
    return nullptr;
}

// What is wrong with the files named, each of which gets written on its own.
std::string checkOutputFiles(const RenderArgs& args)
{
    // The a-X tables are not shared options but are compared here too; an unset option has an
    // empty path and is skipped.
    return sameFileProblem({{"--out", &args.out},
                            {"--lyapunov-csv", &args.lyapunovCsv},
                            {"--counts", &args.counts},
                            {"--periods", &args.periods}});
}

}  // namespace

std::string applySet(const std::string& assignment, GraphParams* params)
{
    // Splits at the first '=', so "nxA=3.9=1" hands "3.9=1" to the dialog's reader, which judges
    // it.
    const auto eq = assignment.find('=');
    if (eq == std::string::npos)
        return "--set needs FIELD=VALUE, got \"" + assignment + "\"";
    const std::string name = assignment.substr(0, eq);
    const std::string text = assignment.substr(eq + 1);
    const GraphParamField* field = findGraphParamField(name);
    // An unknown name gets a message listing every known field.
    if (!field) {
        std::string known;
        for (const GraphParamField& f : graphParamFields())
            known += std::string(known.empty() ? "" : ", ") + f.name;
        return "unknown field \"" + name + "\" (fields: " + known + ")";
    }
    // The dialog's own reading and bounds, and its own words when it refuses.
    DeepNumber value;
    const std::string refusal = checkDialogNumber(text, field->bounds, &value);
    if (!refusal.empty())
        return name + "=" + text + ": " + refusal;
    // The field is written through its member pointer only after the value passes, so a refused
    // --set leaves params as they were; a later --set of the same field overwrites an earlier one.
    params->*(field->member) = value;
    return {};
}

bool parseSkip(const std::string& text, std::uint64_t* skip)
{
    // The command line takes plain digits only (no sign, no blanks); the
    // value's rule is the one the window's dialog follows.
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    return readSkip(text, skip) == SkipCheck::Ok;
}

std::string skipProblem(const std::string& text)
{
    return "--skip needs a whole number from 0 to " + std::to_string(kMaxSkippedIterates) + ", got \"" + text + "\"";
}

std::string sameFileProblem(const std::vector<NamedOutput>& outputs)
{
    // Each pair is compared once, and the first pair in list order is reported: --out and --counts
    // naming one file gives "--out and --counts name the same file". Empty paths never match.
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        for (std::size_t j = i + 1; j < outputs.size(); ++j) {
            if (!outputs[i].path->empty() && !outputs[j].path->empty() && sameFile(*outputs[i].path, *outputs[j].path))
                return std::string(outputs[i].option) + " and " + outputs[j].option + " name the same file";
        }
    }
    return {};
}

bool parseSharedOption(const std::vector<std::string>& argv, std::size_t* i, const SharedOptionTargets& targets,
                       std::string* problem)
{
    const std::string& arg = argv[*i];
    // Takes the next argument and moves *i onto it, so the caller's ++i lands on the next option;
    // at the end of argv it sets the problem instead and leaves *i alone.
    auto value = [&](std::string* out) {
        if (*i + 1 >= argv.size()) {
            *problem = arg + " needs a value";
            return false;
        }
        *out = argv[++*i];
        return true;
    };
    // The options that name an output file.
    auto fileName = [&](std::string* out) {
        // An empty name is a problem of its own; a missing value has already set one.
        if (value(out) && out->empty())
            *problem = arg + " needs a file name";
    };
    // Cleared first, so the caller can take an empty problem as success.
    problem->clear();
    std::string text;
    if (arg == "--help" || arg == "-h") {
        *targets.help = true;
    } else if (arg == "--size") {
        // A missing value still counts as this option: true, with the problem set.
        if (!value(&text))
            return true;
        // *sized is set only when both sides parse, so a refused --size never counts as given.
        if (!parseSize(text, targets.width, targets.height))
            *problem = "--size needs WIDTHxHEIGHT with whole numbers from 1 to " + std::to_string(kMaxRenderSide) +
                       ", got \"" + text + "\"";
        else
            *targets.sized = true;
    } else if (arg == "--set") {
        if (value(&text))
            *problem = applySet(text, targets.params);
    } else if (arg == "--out") {
        fileName(targets.out);
    } else if (arg == "--counts") {
        fileName(targets.counts);
    } else if (arg == "--force") {
        *targets.force = true;
    } else if (arg == "--quiet") {
        *targets.quiet = true;
    } else {
        // Not a shared option: *i and the targets are untouched, and the caller tries its own
        // options.
        return false;
    }
    return true;
}

namespace {

// The display switches for this graph (None: those for both), each as
// " [--option]".
std::string switchUsage(GraphKind graph)
{
    std::string text;
    for (const DisplaySwitch& row : kDisplaySwitches) {
        // An exact match on graph: rows for both graphs go in the first usage form and Ax rows
        // only in the ax form, so an a-X switch never shows under nx.
        if (row.graph == graph)
            text += " [" + switchOption(row.name) + "]";
    }
    return text;
}

}  // namespace

std::string renderUsage()
{
    return "usage: zarn-render nx|ax --size WIDTHxHEIGHT [--set FIELD=VALUE]... [--skip K]\n"
           "                   [--shade points|density|period] [--colormap grey|viridis|magma|inferno|cividis]\n"
           "                   [--scale log|eq]" +
           switchUsage(GraphKind::None) +
           " [--counts FILE.npy]\n"
           "                   [--print-geometry]\n"
           "                   --out FILE.png|.jpg|.bmp|.ppm|.webp [--force] [--quiet]\n"
           "       zarn-render ax ..." +
           switchUsage(GraphKind::Ax) +
           " [--lyapunov-csv FILE.csv] [--periods FILE.csv]\n"
           "       zarn-render --help\n";
}

namespace {

// One line of --help per option; a new option adds its row here, a new
// display switch its row of kDisplaySwitches.
struct OptionHelp {
    std::string spelling;
    std::string meaning;
};

// The display switches for this graph (None: those for both), in the order
// of their table, appended to *help.
void addSwitchHelp(GraphKind graph, std::vector<OptionHelp>* help)
{
    for (const DisplaySwitch& row : kDisplaySwitches) {
        if (row.graph == graph)
            help->push_back({switchOption(row.name), row.help});
    }
}

std::vector<OptionHelp> optionHelp()
{
    std::vector<OptionHelp> help = {
        {"nx | ax", "the graph: one orbit against n (N-X), or the orbits of a range of a (a-X)"},
        {"--size WIDTHxHEIGHT", "the picture's size in pixels, 1 to " + std::to_string(kMaxRenderSide) + " per side"},
        {"--set FIELD=VALUE",
         "a run parameter (fields below); read and bounded as the window's dialog does, with up to 17 "
         "significant digits as a double and with more (about 32 count) for a deep zoom"},
        {"--skip K",
         "leave out the first K iterates of every orbit, 0 to " + std::to_string(kMaxSkippedIterates) + " (default 0)"},
        {"--shade points|density|period",
         "points in black (default), greys by the count of points per pixel, or (ax) each column's points in "
         "the colour of its orbit's period, with a legend"},
        {"--colormap grey|viridis|magma|inferno|cividis",
         "density: the colours of the levels, entry 0 the most visited (default grey, the pictures as always)"},
        {"--scale log|eq",
         "density: levels by the logarithm of the count (default) or by its rank among the picture's distinct "
         "counts (histogram equalisation)"},
        {"--lyapunov-csv FILE.csv",
         "ax only: write every orbit's a and exponent as a table (17 significant digits; a deep a with as "
         "many as it needs)"},
        {"--periods FILE.csv",
         "ax only: write every orbit's a and period (0: no exact repeat) as a table (a as in --lyapunov-csv)"},
        {"--counts FILE.npy", "write the per-pixel counts as a NumPy file (<u4, height x width)"},
        {"--print-geometry", "print the plot area's margins, scales and origins"},
        {"--out FILE", "the picture; its extension names the format: png, jpg, bmp, ppm or webp where Qt writes it"},
        {"--force", "replace existing regular files (all of them, once every file is written)"},
        {"--quiet", "no progress bar (shown on a terminal for runs longer than a second)"},
        {"--help, -h", "this text"},
    };
    // The display switches follow the density's scale: those for both
    // graphs, then the a-X graph's.
    std::vector<OptionHelp> switches;
    // Both graphs' switches first, then the a-X graph's, in the table's order.
    addSwitchHelp(GraphKind::None, &switches);
    addSwitchHelp(GraphKind::Ax, &switches);
    const auto scale = std::find_if(help.begin(), help.end(),
                                    [](const OptionHelp& option) { return option.spelling.starts_with("--scale"); });
    // The switches go just after the --scale row, so that row must stay in the list.
    help.insert(scale + 1, switches.begin(), switches.end());
    return help;
}

}  // namespace

std::string renderHelp()
{
    std::string text = renderUsage() + "\noptions:\n";
    for (const OptionHelp& option : optionHelp()) {
        std::string line = "  " + option.spelling;
        // Pads to column 28, or one blank past a longer spelling, so the meanings line up: "
        // --size WIDTHxHEIGHT" (21 characters) gets 7 blanks.
        line.resize(std::max<std::size_t>(line.size() + 1, 28), ' ');
        text += line + option.meaning + "\n";
    }
    text += "\nfields (--set FIELD=VALUE; default, and the range the value must lie in):\n";
    for (const GraphParamField& field : graphParamFields()) {
        std::string line = std::string("  ") + field.name;
        // The name is padded to 16 columns and the default is written with 15 significant digits;
        // the bounds then start at column 32, or a note stands for a field with no bounds.
        line.resize(16, ' ');
        line += "default " + formatSignificant(kDefaultGraphParams.*(field.member), 15);
        line.resize(std::max<std::size_t>(line.size() + 1, 32), ' ');
        if (field.bounds)
            line += formatSignificant(field.bounds->lo, 15) + " to " + formatSignificant(field.bounds->hi, 15);
        else
            line += "any number; the run must end: up to 2^53 points";
        text += line + "\n";
    }
    text += "\ntables: --lyapunov-csv and --periods have a row per a value; a run that would make more than " +
            std::to_string(static_cast<long long>(kMaxTableRows)) +
            " rows (the a range over the a step) is refused before it starts\n";
    text += "\nexit status: 0 written; 1 a run or file failed (nothing written); 2 bad arguments\n";
    return text;
}

std::string parseRenderArgs(const std::vector<std::string>& argv, RenderArgs* args)
{
    // Only the shared parser sets this, and only for a valid --size; width alone cannot tell a
    // missing --size, since it starts at 0.
    bool haveSize = false;
    std::string problem;
    const SharedOptionTargets shared{&args->width,  &args->height, &haveSize,    &args->params, &args->out,
                                     &args->counts, &args->force,  &args->quiet, &args->help};
    for (std::size_t i = 0; i < argv.size(); ++i) {
        const std::string& arg = argv[i];
        // The same reading as in the shared parser, but the problem is returned rather than
        // stored; i also moves past the value.
        auto value = [&](std::string* out) -> std::string {
            if (i + 1 >= argv.size())
                return arg + " needs a value";
            *out = argv[++i];
            return {};
        };
        // The options that name an output file.
        auto fileName = [&](std::string* out) -> std::string {
            std::string problem = value(out);
            if (problem.empty() && out->empty())
                problem = arg + " needs a file name";
            return problem;
        };
        std::string text;
        // A recognised shared option with a problem ends the parse; --help ends it at once with
        // success, whatever follows or is missing.
        if (parseSharedOption(argv, &i, shared, &problem)) {
            if (!problem.empty())
                return problem;
            if (args->help)
                return {};
        } else if (arg == "--skip") {
            if (!(problem = value(&text)).empty())
                return problem;
            if (!parseSkip(text, &args->display.skip))
                return "--skip needs a whole number from 0 to " + std::to_string(kMaxSkippedIterates) + ", got \"" +
                       text + "\"";
        } else if (arg == "--shade") {
            if (!(problem = value(&text)).empty())
                return problem;
            if (!parseShading(text, &args->display.shading))
                return "--shade needs points, density or period, got \"" + text + "\"";
        } else if (arg == "--colormap") {
            if (!(problem = value(&text)).empty())
                return problem;
            const std::optional<ColorMap> map = colorMapFromName(text);
            if (!map)
                return "--colormap needs grey, viridis, magma, inferno or cividis, got \"" + text + "\"";
            args->display.densityLook.map = *map;
        } else if (arg == "--scale") {
            if (!(problem = value(&text)).empty())
                return problem;
            const std::optional<DensityScale> scale = densityScaleFromName(text);
            if (!scale)
                return "--scale needs log or eq, got \"" + text + "\"";
            args->display.densityLook.scale = *scale;
        } else if (const DisplaySwitch* row = findSwitch(arg)) {
            args->display.*(row->member) = true;
        } else if (arg == "--lyapunov-csv") {
            if (!(problem = fileName(&args->lyapunovCsv)).empty())
                return problem;
        } else if (arg == "--periods") {
            if (!(problem = fileName(&args->periods)).empty())
                return problem;
        } else if (arg == "--print-geometry") {
            args->printGeometry = true;
        } else if (arg == "nx" || arg == "ax") {
            // The graph word may stand anywhere among the options, but only once.
            if (args->kind != GraphKind::None)
                return "only one graph, nx or ax, may be given";
            args->kind = arg == "nx" ? GraphKind::Nx : GraphKind::Ax;
        } else if (!arg.empty() && arg[0] == '-') {
            return "unknown option \"" + arg + "\"";
        } else {
            return "unknown graph \"" + arg + "\" (nx or ax)";
        }
    }
    // Whole-line checks in a fixed order, so the first missing piece is the one reported: graph,
    // size, out, then nx conflicts, file clashes and an endless run.
    if (args->kind == GraphKind::None)
        return "no graph given (nx or ax)";
    if (!haveSize)
        return "no --size given";
    if (args->out.empty())
        return "no --out given";
    if (args->kind == GraphKind::Nx && (args->display.lyapunov || !args->lyapunovCsv.empty()))
        return "the Lyapunov exponent belongs to the a-X graph (ax), not to nx";
    if (args->kind == GraphKind::Nx && (args->display.shading == Shading::Period || !args->periods.empty()))
        return "the periods of the orbits belong to the a-X graph (ax), not to nx";
    // a-X switches the earlier checks did not catch are refused with nx by their own option name.
    for (const DisplaySwitch& row : kDisplaySwitches) {
        if (row.graph == GraphKind::Ax && args->kind == GraphKind::Nx && args->display.*(row.member))
            return switchOption(row.name) + " belongs to the a-X graph (ax), not to nx";
    }
    if (!(problem = checkOutputFiles(*args)).empty())
        return problem;
    std::string endless;
    // Checked last, on the final params after every --set; runAlwaysEnds puts its reason in
    // endless.
    if (!runAlwaysEnds(args->kind, args->params, &endless))
        return "this run would never end: " + endless;
    return {};
}
