#pragma once

// The twelve numbers that describe both graphs. A run never reads the current
// set directly: it takes a whole copy when it starts, so the dialog, the zoom
// and back/forward may rewrite the current set while a worker is plotting. That is
// why the record is a plain aggregate that is only ever copied whole and owns
// nothing. Each field is a DeepNumber: the double it always was, and, for a
// value typed or zoomed to more digits than a double holds, those digits
// beside it (deep_number.h).

#include "engine/numbers/deep_number.h"
#include "engine/numbers/number_text.h"

#include <optional>
#include <span>
#include <string_view>
#include <type_traits>

struct GraphParams {
    // N-X graph: one orbit of a plotted against its index n.
    DeepNumber nxDispXMin;  // bottom of the vertical (X) axis
    DeepNumber nxDispXMax;  // top of the vertical (X) axis
    DeepNumber nxA;         // the parameter a
    DeepNumber nxNMax;      // number of orbit points, and the right end of the n axis
    DeepNumber nxX0;        // start value X[0]
    // a-X graph: the orbit of every a of a range, plotted against a.
    DeepNumber axDispXMin;  // bottom of the vertical (X) axis
    DeepNumber axDispXMax;  // top of the vertical (X) axis
    DeepNumber axAMin;      // first a, left end of the horizontal axis
    DeepNumber axAMax;      // a runs while below this value; right end of the axis
    DeepNumber axAStep;     // increment of a from one orbit to the next
    DeepNumber axNMax;      // orbit points plotted for each a
    DeepNumber axX0;        // start value X[0] of every orbit
};

// Copied with plain assignment (and memcpy-safe) between threads and snapshots.
static_assert(std::is_trivially_copyable_v<GraphParams>);
static_assert(std::is_aggregate_v<GraphParams>);
static_assert(sizeof(GraphParams) == 12 * sizeof(DeepNumber));

// The built-in defaults: every start begins with them; nothing is
// remembered from an earlier session.
inline constexpr GraphParams kDefaultGraphParams{0.0, 1.0, 3.9, 10000.0, 0.5, 0.0, 1.0, 3.5, 3.94, 0.001, 1000.0, 0.5};

// Name-to-field table, so that command-line tools (benchmarks, image dumps)
// can set any field by its name without a switch per field, and the checks
// of every way of changing a set share one list of bounds.
struct GraphParamField {
    const char* name;
    DeepNumber GraphParams::*member;
    std::optional<ParamBounds> bounds;  // none: any number will do (n max)
};

// All twelve fields, in declaration order.
std::span<const GraphParamField> graphParamFields();

// The field with exactly this (case-sensitive) name, or nullptr.
const GraphParamField* findGraphParamField(std::string_view name);

// The table's entry for a member of GraphParams.
const GraphParamField& graphParamField(DeepNumber GraphParams::*member);
