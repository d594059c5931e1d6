#pragma once
// The command line of zarn-render:
//
//   zarn-render nx|ax --size WIDTHxHEIGHT [--set FIELD=VALUE]... [--skip K]
//               [--shade points|density|period] [--clip-to-plot] [--round-ticks]
//               [--lyapunov] [--lyapunov-csv FILE.csv]
//               [--periods FILE.csv] [--counts FILE.npy] [--print-geometry]
//               --out FILE [--force] [--quiet]
//
// FIELD is one of the twelve parameter names (nxA, axAStep, ...), exactly as
// spelled in GraphParams; VALUE is read as the window's parameter dialog
// reads the field ("3.9", "-1", "1e8", "0"; no "inf", "nan", "+0" or "1,5")
// and must lie within the field's bounds, the dialog's; a value it refuses
// is refused with the dialog's own message. Up to 17 significant digits give
// the value's double, as always; more are kept for a deep zoom (about 32
// count), as the dialog keeps them. Fields not set keep the
// program's defaults. Later --set of the same field wins.
//
// The size is two whole numbers from 1 to kMaxRenderSide joined by "x".
//
// The display switches (--clip-to-plot, --round-ticks, --lyapunov) are the
// rows of kDisplaySwitches, each option its switch's name spelt with dashes;
// the window's own switches have none.
//
// K, the iterates left out of each orbit, is a whole number from 0 to
// kMaxSkippedIterates in plain digits. The Lyapunov exponent (--lyapunov,
// --lyapunov-csv) belongs to the a-X graph and is refused with nx, as are the
// orbits' periods (--periods, --shade period). Every file
// named must differ from the others, also through links (sameFileProblem):
// each is written as a whole on its own. A table whose rows grow with the a
// values is bounded by kMaxTableRows (table_stream.h).
//
// A parameter set whose run would never end by itself (an a step that never
// takes a to a max, an n max above 2^53) is refused as a bad argument: a
// script must not hang.

#include "engine/model/display_settings.h"
#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

#include <cstdint>
#include <string>
#include <vector>

inline constexpr int kMaxRenderSide = 16384;

struct RenderArgs {
    GraphKind kind = GraphKind::None;  // Nx or Ax
    int width = 0;
    int height = 0;
    GraphParams params = kDefaultGraphParams;
    DisplaySettings display;
    std::string out;
    std::string lyapunovCsv;  // empty: no table of the exponents
    std::string counts;       // empty: no file of the per-pixel counts
    std::string periods;      // empty: no table of the periods
    bool printGeometry = false;
    bool force = false;  // replace an existing file
    bool quiet = false;  // no progress bar on a terminal
    bool help = false;
};

// Fills *args from the arguments after the program name. Returns an empty
// string when they are complete and valid, else what is wrong with them.
std::string parseRenderArgs(const std::vector<std::string>& argv, RenderArgs* args);

// The usage text, one line per form.
std::string renderUsage();
// What --help prints: the usage, every option, and every field with its
// default and bounds.
std::string renderHelp();

// One --set FIELD=VALUE into *params, read and bounded as the parameter
// dialog reads its fields: an empty string, or what is wrong with it (the
// dialog's own words for a refused value).
std::string applySet(const std::string& assignment, GraphParams* params);

// A whole text of plain digits as a number of iterates to leave out, 0 to
// kMaxSkippedIterates: true and *skip set, or false.
bool parseSkip(const std::string& text, std::uint64_t* skip);

// Where the options every command of zarn-render takes go: one parser reads
// them for nx, ax and the orbit views alike, so that they accept the same
// forms and refuse with the same words everywhere.
struct SharedOptionTargets {
    int* width = nullptr;
    int* height = nullptr;
    bool* sized = nullptr;
    GraphParams* params = nullptr;
    std::string* out = nullptr;
    std::string* counts = nullptr;
    bool* force = nullptr;
    bool* quiet = nullptr;
    bool* help = nullptr;
};

// Reads argv[*i] when it is one of the shared options (--size, --set, --out,
// --counts, --force, --quiet, --help or -h), moving *i past its value. True
// when it was one; *problem then says what is wrong with it, or is empty.
bool parseSharedOption(const std::vector<std::string>& argv, std::size_t* i, const SharedOptionTargets& targets,
                       std::string* problem);

// The message for --skip's value when it is refused.
std::string skipProblem(const std::string& text);

// What is wrong when two of the named output files are one file: the same
// name after "." and ".." and symbolic links are resolved, or the same device
// and inode where the files exist. Options without a file name are skipped.
struct NamedOutput {
    const char* option;
    const std::string* path;
};
std::string sameFileProblem(const std::vector<NamedOutput>& outputs);
