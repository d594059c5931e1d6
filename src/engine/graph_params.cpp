/*
 * Lists each of the twelve GraphParams fields by name with a pointer to its member;
 * graphParamFields hands out the whole table, and findGraphParamField scans it for an exact name
 * match, returning nullptr when none matches.
 */
#include "engine/graph_params.h"

#include <array>

namespace {

constexpr std::array<GraphParamField, 12> kFields{{
    {"nxDispXMin", &GraphParams::nxDispXMin},
    {"nxDispXMax", &GraphParams::nxDispXMax},
    {"nxA", &GraphParams::nxA},
    {"nxNMax", &GraphParams::nxNMax},
    {"nxX0", &GraphParams::nxX0},
    {"axDispXMin", &GraphParams::axDispXMin},
    {"axDispXMax", &GraphParams::axDispXMax},
    {"axAMin", &GraphParams::axAMin},
    {"axAMax", &GraphParams::axAMax},
    {"axAStep", &GraphParams::axAStep},
    {"axNMax", &GraphParams::axNMax},
    {"axX0", &GraphParams::axX0},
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
