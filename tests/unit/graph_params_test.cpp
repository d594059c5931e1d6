/*
 * Checks the table of GraphParams fields against a fresh ExplorerState's defaults, against the
 * struct's declaration order, and for exact whole-name lookup by findGraphParamField.
 */
#include "engine/model/explorer_state.h"
#include "engine/model/graph_params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The built-in defaults, field by field, as a user sees them in a fresh start.
struct NamedValue {
    const char* name;
    double value;
};

// The order of this array is also the order graphParamFields() is expected to list the names in,
// which the declaration-order test relies on.
constexpr NamedValue kExpectedDefaults[] = {
    {"nxDispXMin", 0.0}, {"nxDispXMax", 1.0}, {"nxA", 3.9},        {"nxNMax", 10000.0},
    {"nxX0", 0.5},       {"axDispXMin", 0.0}, {"axDispXMax", 1.0}, {"axAMin", 3.5},
    {"axAMax", 3.94},    {"axAStep", 0.001},  {"axNMax", 1000.0},  {"axX0", 0.5},
};

TEST(GraphParams, EveryStartBeginsWithEveryDefaultByName)
{
    const ExplorerState state;
    for (const NamedValue& expected : kExpectedDefaults) {
        const GraphParamField* field = findGraphParamField(expected.name);
        ASSERT_NE(field, nullptr) << expected.name;
        // Each table entry holds a pointer to a double member of GraphParams, read here from the
        // state's params by name.
        EXPECT_EQ(state.params().*(field->member), expected.value) << expected.name;
    }
}

TEST(GraphParams, FieldTableListsTheTwelveFieldsInDeclarationOrder)
{
    // Aggregate initialisation fills the fields in declaration order, so
    // reading through the table in its order must give 1, 2, ..., 12.
    const GraphParams numbered{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    const auto fields = graphParamFields();
    ASSERT_EQ(fields.size(), 12u);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_STREQ(fields[i].name, kExpectedDefaults[i].name);
        EXPECT_EQ(numbered.*(fields[i].member), static_cast<double>(i + 1)) << fields[i].name;
    }
}

TEST(GraphParams, FindGraphParamFieldMatchesWholeNamesExactly)
{
    // A case change, a prefix, a trailing space, an extra character or the empty string must each
    // find no field.
    for (const char* unknown : {"", "nxa", "NXA", "nx", "nxA ", "axX0x", "axX"}) {
        EXPECT_EQ(findGraphParamField(unknown), nullptr) << '"' << unknown << '"';
    }
    const GraphParamField* field = findGraphParamField(std::string("axAStep"));
    ASSERT_NE(field, nullptr);
    // The entry found must hold the same member pointer as &GraphParams::axAStep, not just a
    // matching name.
    EXPECT_EQ(field->member, &GraphParams::axAStep);
}

}  // namespace
