#pragma once
// zarn-render's pictures of one orbit, the orbit panel's three views:
//
//   zarn-render cobweb|series|histogram --size WIDTHxHEIGHT [--set FIELD=VALUE]...
//               [--skip K] [--steps N] [--iterate k] [--bins B] [--count-scale linear|log]
//               [--counts FILE.npy] --out FILE.png|.jpg|.bmp|.ppm|.webp [--force] [--quiet]
//
// The orbit is the N-X graph's: a = nxA from X[0] = nxX0, the first K
// iterates left out, the histogram counting X[n] for K <= n < nxNMax's
// points. N: the steps of the cobweb's staircase and of the time series (10
// to 10000, default 100); k: the iterate whose curve the cobweb adds (1 to
// 8, default 1: the map's curve alone); B: the histogram's bins (1 to 10000,
// default 200). --counts (histogram only) writes the bin counts as a NumPy
// file, '<u8' of shape (1, B). Files follow zarn-render's rules: an existing
// one is kept unless --force is given, and all are written or none; the
// picture's format is --out's extension's, as for nx and ax. --size, --set,
// --out, --counts, --force, --quiet and --help are read by the one parser
// every command shares (render_args.h).

#include "engine/orbit/orbit_views.h"

#include <string>
#include <vector>

// Whether the first argument names one of these commands.
bool isOrbitViewCommand(const std::string& command);

struct OrbitRenderArgs {
    OrbitView view = OrbitView::Cobweb;
    int width = 0;
    int height = 0;
    OrbitRequest request;
    std::string out;
    std::string counts;  // empty: no file of the bin counts
    bool force = false;
    bool quiet = false;  // taken as everywhere; these views show no progress
    bool help = false;
};

// Fills *args from the arguments after the program name (the command
// first). Empty when they are complete and valid, else what is wrong.
std::string parseOrbitRenderArgs(const std::vector<std::string>& argv, OrbitRenderArgs* args);

std::string orbitRenderUsage();

// The whole command, from the program's own arguments (the command in
// argv[1]): exit status 0 written, 1 failed, 2 bad arguments.
int orbitRenderMain(int argc, char** argv);
