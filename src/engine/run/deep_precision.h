#pragma once

// When a run must compute in double-double (ax_orbit_run.h, deep_nx_orbit_run.h) rather than
// in doubles: when doubles cannot resolve the picture it is asked for.
//
// That is the case when a value the run uses carries digits beyond its
// nearest double (a-X: the a range and step, X[0] and the displayed X
// range; N-X: a, X[0] and the displayed X range), when a displayed range is
// so narrow that one pixel spans less than about two units in the last
// place of its larger end (the a range across the plot area's columns, the
// X range up its rows), or (a-X) when the a step is too small to move a
// double a at all. Everything else stays a double run, with the pictures
// doubles have always given.

#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"

bool runNeedsDeep(GraphKind kind, const GraphParams& params, int plotColumns, int plotRows);

// Whether adding step to values up to largest in magnitude moves them in
// double-double: an a-X range that doubles would repeat for ever still ends.
bool deepStepMovesA(double largest, double step);
