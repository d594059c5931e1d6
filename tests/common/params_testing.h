#pragma once
// Parameter sets for tests: the defaults with a few fields changed, and a
// field-by-field comparison that names the field that differs.

#include "engine/model/graph_params.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>

using ParamField = DeepNumber GraphParams::*;
using ParamChanges = std::initializer_list<std::pair<ParamField, double>>;

inline GraphParams with(ParamChanges changes)
{
    GraphParams p = kDefaultGraphParams;
    for (const auto& [field, value] : changes)
        p.*field = value;
    return p;
}

inline void expectSameSet(const GraphParams& actual, const GraphParams& expected)
{
    for (const GraphParamField& f : graphParamFields())
        EXPECT_EQ(actual.*f.member, expected.*f.member) << f.name;
}
