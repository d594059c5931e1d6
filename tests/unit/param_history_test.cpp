/*
 * Drives the explorer state's parameter history the way the window does, by setting the current
 * set, recording runs and stepping back and forward. After each action it checks the snapshots in
 * index order, the position, the current set, which commands are enabled and how often each change
 * signal fires. Snapshots are named by matching them against five marked sets, so a whole history
 * reads as a short string such as "UYVW".
 */
#include "engine/model/explorer_state.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Five distinguishable parameter sets, named as in the walk-through below.
GraphParams namedSet(double marker)
{
    // Both nxA and axAMin carry the marker and every other field comes from the defaults, so
    // nameOf can tell the five sets apart from each other and from the defaults.
    GraphParams set = kDefaultGraphParams;
    set.nxA = marker;
    set.axAMin = marker;
    return set;
}

const GraphParams kU = namedSet(1.0);
const GraphParams kV = namedSet(2.0);
const GraphParams kW = namedSet(3.0);
const GraphParams kY = namedSet(3.25);
const GraphParams kZ = namedSet(3.75);

bool sameSet(const GraphParams& a, const GraphParams& b)
{
    // Compares the raw bytes of the whole struct, so two sets match only when every field is
    // bitwise equal.
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string nameOf(const GraphParams& set)
{
    // The named sets are tried before the defaults, and a set that matches none of them reads as
    // "?", which no expected string here contains.
    const std::pair<const char*, const GraphParams*> known[] = {
        {"U", &kU}, {"V", &kV}, {"W", &kW}, {"Y", &kY}, {"Z", &kZ}};
    for (const auto& [name, candidate] : known) {
        if (sameSet(set, *candidate)) {
            return name;
        }
    }
    if (sameSet(set, kDefaultGraphParams)) {
        return "defaults";
    }
    return "?";
}

// The history is kept by the explorer state, which owns the current set and
// says when either changes; the tests go through it as the window does.
class ParamHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each emission bumps a counter, so a test can check that an action fires a signal once
        // and that a refused action fires none.
        QObject::connect(&state, &ExplorerState::historyChanged, [this] { ++historyChanges; });
        QObject::connect(&state, &ExplorerState::paramsChanged, [this] { ++paramsChanges; });
    }

    std::string snapshotNames() const
    {
        std::string names;
        for (int i = 0; i < state.history().size(); ++i)
            names += nameOf(state.history().snapshot(i));
        return names;
    }
    // A run records the set it starts with, which is the current set.
    void runWith(const GraphParams& set)
    {
        // setParams fires paramsChanged and recordRun fires historyChanged, so each runWith call
        // adds one to each counter.
        state.setParams(set);
        state.recordRun(state.params());
    }
    std::string current() const { return nameOf(state.params()); }
    int position() const { return state.history().position(); }

    ExplorerState state;
    int historyChanges = 0;
    int paramsChanges = 0;
};

enum class Action { Run, Back, Forward };

struct Step {
    Action action;
    const GraphParams* runSet;  // for Action::Run
    const char* snapshots;      // names in index order afterwards
    int pos;
    const char* cur;
    bool backEnabled;
    bool forwardEnabled;
};

TEST_F(ParamHistoryTest, WalkThroughOfRunsBacksAndForwards)
{
    // After Back or Forward the current set is the snapshot at index position, so the first Back
    // from 3 shows W again. Back is enabled above position 0 and Forward only below the last
    // index. The run at position 1 puts Y at index 1, ahead of V and W, which stay, while the run
    // at position 3, on the last snapshot, appends Z.
    const Step steps[] = {
        {Action::Run, &kU, "U", 1, "U", true, false},
        {Action::Run, &kV, "UV", 2, "V", true, false},
        {Action::Run, &kW, "UVW", 3, "W", true, false},
        {Action::Back, nullptr, "UVW", 2, "W", true, false},
        {Action::Back, nullptr, "UVW", 1, "V", true, true},
        {Action::Back, nullptr, "UVW", 0, "U", false, true},
        {Action::Forward, nullptr, "UVW", 1, "V", true, true},
        {Action::Run, &kY, "UYVW", 2, "Y", true, true},
        {Action::Forward, nullptr, "UYVW", 3, "W", true, false},
        {Action::Run, &kZ, "UYVWZ", 4, "Z", true, false},
        {Action::Back, nullptr, "UYVWZ", 3, "W", true, true},
    };
    EXPECT_FALSE(state.canBack());
    EXPECT_FALSE(state.canForward());

    int number = 0;
    for (const Step& step : steps) {
        ++number;
        switch (step.action) {
        case Action::Run:
            runWith(*step.runSet);
            break;
        case Action::Back:
            EXPECT_TRUE(state.back()) << "step " << number;
            break;
        case Action::Forward:
            EXPECT_TRUE(state.forward()) << "step " << number;
            break;
        }
        EXPECT_EQ(snapshotNames(), step.snapshots) << "step " << number;
        EXPECT_EQ(position(), step.pos) << "step " << number;
        EXPECT_EQ(current(), step.cur) << "step " << number;
        EXPECT_EQ(state.canBack(), step.backEnabled) << "step " << number;
        EXPECT_EQ(state.canForward(), step.forwardEnabled) << "step " << number;
    }
}

TEST_F(ParamHistoryTest, BeforeAnyRunBothCommandsAreOffAndDoNothing)
{
    EXPECT_FALSE(state.canBack());
    EXPECT_FALSE(state.canForward());
    // Both return false rather than moving, and the current set stays at kDefaultGraphParams.
    EXPECT_FALSE(state.back());
    EXPECT_FALSE(state.forward());
    EXPECT_EQ(position(), 0);
    EXPECT_TRUE(state.history().size() == 0);
    EXPECT_EQ(current(), "defaults");
}

TEST_F(ParamHistoryTest, BackAfterOneRunRestoresThatRunsSetOverLaterEdits)
{
    runWith(kU);
    EXPECT_TRUE(state.canBack());
    EXPECT_FALSE(state.canForward());

    state.setParams(kV);  // edited in the dialog after the run
    // Back from position 1 restores snapshot 0, U, over the edited V; with a single snapshot,
    // position 0 leaves neither command enabled.
    EXPECT_TRUE(state.back());
    EXPECT_EQ(current(), "U");
    EXPECT_FALSE(state.canBack());
    EXPECT_FALSE(state.canForward());

    state.setParams(kW);
    // Both commands are refused, so the later edit W survives as the current set.
    EXPECT_FALSE(state.back());
    EXPECT_FALSE(state.forward());
    EXPECT_EQ(current(), "W");
    EXPECT_EQ(position(), 0);
}

TEST_F(ParamHistoryTest, EqualSetsAreRecordedAsSeparateSnapshots)
{
    runWith(kU);
    // A snapshot equal to its neighbour is never merged: each run adds one and advances the
    // position.
    runWith(kU);
    runWith(kU);
    EXPECT_EQ(snapshotNames(), "UUU");
    EXPECT_EQ(position(), 3);
}

TEST_F(ParamHistoryTest, SaysWhenTheHistoryMovesAndTheSetChanges)
{
    runWith(kU);
    runWith(kV);
    EXPECT_EQ(historyChanges, 2);
    EXPECT_EQ(paramsChanges, 2);

    ASSERT_TRUE(state.back());
    EXPECT_EQ(historyChanges, 3);
    EXPECT_EQ(paramsChanges, 3);

    // Going nowhere changes nothing and says nothing.
    ASSERT_TRUE(state.back());
    ASSERT_FALSE(state.back());
    EXPECT_EQ(historyChanges, 4);
    EXPECT_EQ(paramsChanges, 4);

    // A run records the set it was given, which changes nothing current.
    state.recordRun(state.params());
    // After the two backs the current set is U, so the new snapshot just before the position is U
    // and only historyChanged fires.
    EXPECT_EQ(nameOf(state.history().snapshot(state.history().position() - 1)), "U");
    EXPECT_EQ(historyChanges, 5);
    EXPECT_EQ(paramsChanges, 4);
}

}  // namespace
