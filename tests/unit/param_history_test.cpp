#include "engine/param_history.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <string>
#include <vector>

// Lets one test make the snapshot allocation fail. Everything else allocates
// as usual through the ordinary operator new.
namespace {
bool g_failNothrowNew = false;
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (g_failNothrowNew) {
        return nullptr;
    }
    return ::operator new(size);
}

namespace {

// Five distinguishable parameter sets, named as in the walk-through below.
GraphParams NamedSet(double marker)
{
    GraphParams set = kDefaultGraphParams;
    set.nxA = marker;
    set.axAMin = marker;
    return set;
}

const GraphParams kU = NamedSet(1.0);
const GraphParams kV = NamedSet(2.0);
const GraphParams kW = NamedSet(3.0);
const GraphParams kY = NamedSet(3.25);
const GraphParams kZ = NamedSet(3.75);

bool SameSet(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

std::string NameOf(const GraphParams& set)
{
    const std::pair<const char*, const GraphParams*> known[] = {
        {"U", &kU}, {"V", &kV}, {"W", &kW}, {"Y", &kY}, {"Z", &kZ}};
    for (const auto& [name, candidate] : known) {
        if (SameSet(set, *candidate)) {
            return name;
        }
    }
    if (SameSet(set, kDefaultGraphParams)) {
        return "defaults";
    }
    return "?";
}

std::string SnapshotNames()
{
    std::string names;
    for (const GraphParams* snapshot : g_paramHistory) {
        names += snapshot == nullptr ? std::string("null") : NameOf(*snapshot);
    }
    return names;
}

// A run records the set it starts with, which is the current set.
void RunWith(const GraphParams& set)
{
    g_curParams = set;
    PushParamHistoryFrom(g_curParams);
}

class ParamHistoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ReleaseParamHistory();
        StoreDefaultParams();
    }
    void TearDown() override
    {
        g_failNothrowNew = false;
        ReleaseParamHistory();
    }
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
    EXPECT_FALSE(CanParamHistoryBack());
    EXPECT_FALSE(CanParamHistoryForward());

    int number = 0;
    for (const Step& step : steps) {
        ++number;
        switch (step.action) {
        case Action::Run:
            RunWith(*step.runSet);
            break;
        case Action::Back:
            EXPECT_TRUE(ParamHistoryBack(g_curParams)) << "step " << number;
            break;
        case Action::Forward:
            EXPECT_TRUE(ParamHistoryForward(g_curParams)) << "step " << number;
            break;
        }
        EXPECT_EQ(SnapshotNames(), step.snapshots) << "step " << number;
        EXPECT_EQ(g_paramHistoryPos, step.pos) << "step " << number;
        EXPECT_EQ(NameOf(g_curParams), step.cur) << "step " << number;
        EXPECT_EQ(CanParamHistoryBack(), step.backEnabled) << "step " << number;
        EXPECT_EQ(CanParamHistoryForward(), step.forwardEnabled) << "step " << number;
    }
}

TEST_F(ParamHistoryTest, BeforeAnyRunBothCommandsAreOffAndDoNothing)
{
    EXPECT_FALSE(CanParamHistoryBack());
    EXPECT_FALSE(CanParamHistoryForward());
    EXPECT_FALSE(ParamHistoryBack(g_curParams));
    EXPECT_FALSE(ParamHistoryForward(g_curParams));
    EXPECT_EQ(g_paramHistoryPos, 0);
    EXPECT_TRUE(g_paramHistory.empty());
    EXPECT_EQ(NameOf(g_curParams), "defaults");
}

TEST_F(ParamHistoryTest, BackAfterOneRunRestoresThatRunsSetOverLaterEdits)
{
    RunWith(kU);
    EXPECT_TRUE(CanParamHistoryBack());
    EXPECT_FALSE(CanParamHistoryForward());

    g_curParams = kV;  // edited in the dialog after the run
    EXPECT_TRUE(ParamHistoryBack(g_curParams));
    EXPECT_EQ(NameOf(g_curParams), "U");
    EXPECT_FALSE(CanParamHistoryBack());
    EXPECT_FALSE(CanParamHistoryForward());

    g_curParams = kW;
    EXPECT_FALSE(ParamHistoryBack(g_curParams));
    EXPECT_FALSE(ParamHistoryForward(g_curParams));
    EXPECT_EQ(NameOf(g_curParams), "W");
    EXPECT_EQ(g_paramHistoryPos, 0);
}

TEST_F(ParamHistoryTest, EqualSetsAreRecordedAsSeparateSnapshots)
{
    RunWith(kU);
    RunWith(kU);
    RunWith(kU);
    EXPECT_EQ(SnapshotNames(), "UUU");
    EXPECT_EQ(g_paramHistoryPos, 3);
    EXPECT_NE(g_paramHistory[0], g_paramHistory[1]);
}

TEST_F(ParamHistoryTest, FailedSnapshotAllocationRecordsNothing)
{
    RunWith(kU);
    g_failNothrowNew = true;
    RunWith(kV);
    g_failNothrowNew = false;
    EXPECT_EQ(SnapshotNames(), "U");
    EXPECT_EQ(g_paramHistoryPos, 1);

    RunWith(kW);
    EXPECT_EQ(SnapshotNames(), "UW");
    EXPECT_EQ(g_paramHistoryPos, 2);
}

TEST_F(ParamHistoryTest, ReleaseEmptiesTheHistoryAndResetsThePosition)
{
    RunWith(kU);
    RunWith(kV);
    ASSERT_TRUE(ParamHistoryBack(g_curParams));
    ReleaseParamHistory();
    EXPECT_TRUE(g_paramHistory.empty());
    EXPECT_EQ(g_paramHistory.capacity(), 0u);
    EXPECT_EQ(g_paramHistoryPos, 0);
    EXPECT_FALSE(CanParamHistoryBack());
    EXPECT_FALSE(CanParamHistoryForward());

    RunWith(kW);
    EXPECT_EQ(SnapshotNames(), "W");
    EXPECT_EQ(g_paramHistoryPos, 1);
}

}  // namespace
