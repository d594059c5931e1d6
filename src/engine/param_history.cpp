/*
 * Holds the snapshot array and the position P as globals, moved by push, back and forward. Each
 * snapshot stays allocated until ReleaseParamHistory deletes them all.
 */
#include "engine/param_history.h"

#include <new>

std::vector<GraphParams*> g_paramHistory;
int g_paramHistoryPos = 0;

namespace {

int HistorySize()
{
    return static_cast<int>(g_paramHistory.size());
}

}  // namespace

void PushParamHistoryFrom(const GraphParams& cur)
{
    // nothrow new returns null instead of throwing; the push is then dropped with P unchanged.
    GraphParams* snapshot = new (std::nothrow) GraphParams(cur);
    if (snapshot == nullptr) {
        return;
    }
    if (g_paramHistoryPos == HistorySize() - 1) {
        g_paramHistory.push_back(snapshot);
    } else {
        // At P == S, begin() + P is end(), so this inserts at the end as well.
        g_paramHistory.insert(g_paramHistory.begin() + g_paramHistoryPos, snapshot);
    }
    ++g_paramHistoryPos;
}

bool ParamHistoryBack(GraphParams& cur)
{
    if (g_paramHistoryPos <= 0) {
        return false;
    }
    --g_paramHistoryPos;
    cur = *g_paramHistory[static_cast<std::size_t>(g_paramHistoryPos)];
    return true;
}

bool ParamHistoryForward(GraphParams& cur)
{
    if (g_paramHistoryPos >= HistorySize() - 1) {
        return false;
    }
    ++g_paramHistoryPos;
    cur = *g_paramHistory[static_cast<std::size_t>(g_paramHistoryPos)];
    return true;
}

bool CanParamHistoryBack()
{
    return HistorySize() != 0 && g_paramHistoryPos != 0;
}

bool CanParamHistoryForward()
{
    return HistorySize() != 0 && g_paramHistoryPos < HistorySize() - 1;
}

void ReleaseParamHistory()
{
    for (GraphParams* snapshot : g_paramHistory) {
        delete snapshot;
    }
    // Swapping with an empty vector frees the storage, which clear() would keep.
    std::vector<GraphParams*>().swap(g_paramHistory);
    g_paramHistoryPos = 0;
}
