#pragma once
// The parameter sets that runs were started with, and back and forward
// through them.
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
// nor start a run.

#include "engine/model/graph_params.h"

#include <vector>

class ParamHistory {
public:
    // Records a copy of current (a run's starting set).
    void push(const GraphParams& current);
    // Return whether they moved the position and replaced current.
    bool back(GraphParams& current);
    bool forward(GraphParams& current);
    // Back is possible when S != 0 and P != 0; forward when S != 0 and
    // P < S - 1.
    bool canBack() const;
    bool canForward() const;

    int size() const { return static_cast<int>(m_snapshots.size()); }
    int position() const { return m_position; }
    const GraphParams& snapshot(int index) const { return m_snapshots[static_cast<std::size_t>(index)]; }

private:
    std::vector<GraphParams> m_snapshots;
    int m_position = 0;
};
