#pragma once
// Which graph a run draws: the orbit of one a against n (N-X) or the orbits
// of a range of a against a (a-X, the bifurcation diagram). None stands for
// "no run yet": a window that has never run shows no graph, and the pointer
// readout and the zoom stay silent until the first run.

enum class GraphKind { None, Nx, Ax };
