/*
 * Holds the one table of GraphParams fields, with their names and bounds, and its two lookups: by
 * name for command-line tools and by member pointer.
 */
#include "engine/model/graph_params.h"

#include <array>

namespace {

// Start values and display limits of x lie in [0, 1], a in [0, 4]; the n max fields take no
// bounds.
constexpr ParamBounds kUnit{0.0, 1.0};
constexpr ParamBounds kA{0.0, 4.0};

constexpr std::array<GraphParamField, 12> kFields{{
    {"nxDispXMin", &GraphParams::nxDispXMin, kUnit},
    {"nxDispXMax", &GraphParams::nxDispXMax, kUnit},
    {"nxA", &GraphParams::nxA, kA},
    {"nxNMax", &GraphParams::nxNMax, std::nullopt},
    {"nxX0", &GraphParams::nxX0, kUnit},
    {"axDispXMin", &GraphParams::axDispXMin, kUnit},
    {"axDispXMax", &GraphParams::axDispXMax, kUnit},
    {"axAMin", &GraphParams::axAMin, kA},
    {"axAMax", &GraphParams::axAMax, kA},
    {"axAStep", &GraphParams::axAStep, ParamBounds{0.0, 100000.0}},
    {"axNMax", &GraphParams::axNMax, std::nullopt},
    {"axX0", &GraphParams::axX0, kUnit},
}};

}  // namespace

std::span<const GraphParamField> graphParamFields()
{
    return kFields;
}

const GraphParamField* findGraphParamField(std::string_view name)
{
    for (const GraphParamField& field : kFields) {
        if (name == field.name) {
            return &field;
        }
    }
    return nullptr;
}

const GraphParamField& graphParamField(DeepNumber GraphParams::*member)
{
    for (const GraphParamField& field : kFields) {
        if (field.member == member)
            return field;
    }
    // Reached only for a member absent from kFields; it then yields the first row rather than
    // failing.
    return kFields.front();  // every member is in the table
}
