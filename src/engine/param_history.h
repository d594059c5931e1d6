#pragma once

// The history of the parameter sets that runs were started with, and the back
// and forward commands that copy a recorded set into the current one.
//
// Every run start records a snapshot of the current set; nothing is merged,
// even when the set equals the previous one, and nothing is ever removed or
// changed while the program runs. The position P (0 <= P <= S, S snapshots)
// moves as follows, all comparisons on signed ints:
//   push:    if P == S - 1 append, otherwise insert at index P; then P + 1.
//   back:    if P > 0:     P - 1, then copy snapshot P into the current set.
//   forward: if P < S - 1: P + 1, then copy snapshot P into the current set.
// Consequences users see, and which are deliberate:
//   - after ordinary runs P == S, so the first back restores the set of the
//     last run itself (undoing later edits in the dialog or by a zoom);
//   - a run started after going back inserts its set before the snapshot that
//     was current, and forward from there skips that snapshot;
//   - a run started at P == S - 1 appends and leaves P == S - 1, so the next
//     back skips the set just run.
//
// Back and forward change only the set they are given; they neither redraw
// nor start a run. User-interface thread only; the worker never touches it.
//
// Ownership: the history owns every snapshot from its push until
// ReleaseParamHistory (at application exit).
//
// Failed allocation: a snapshot is allocated with new (std::nothrow). If that
// fails the push records nothing and leaves P unchanged, so the run still
// starts and the history simply lacks that run; no null ever enters the
// array. (Growing the array itself uses the standard allocator, whose failure
// our code does not catch.)

#include "engine/graph_params.h"

#include <vector>

extern std::vector<GraphParams*> g_paramHistory;  // snapshots, index 0 .. S-1
extern int g_paramHistoryPos;                     // the position P, starts at 0

// Records a copy of cur (the run's starting set).
void PushParamHistoryFrom(const GraphParams& cur);

// Return whether they moved the position and replaced cur.
bool ParamHistoryBack(GraphParams& cur);
bool ParamHistoryForward(GraphParams& cur);

// Enabling of the two commands: back when S != 0 and P != 0; forward when
// S != 0 and P < S - 1.
bool CanParamHistoryBack();
bool CanParamHistoryForward();

// Frees every snapshot in index order, empties the array (releasing its
// storage) and puts P back to 0.
void ReleaseParamHistory();
