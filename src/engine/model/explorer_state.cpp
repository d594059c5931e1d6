/*
 * Keeps the current parameter set and the run history and signals each change; back and forward
 * share one helper that takes the ParamHistory move to apply.
 */
#include "engine/model/explorer_state.h"

ExplorerState::ExplorerState(QObject* parent) : QObject(parent) {}

void ExplorerState::setParams(const GraphParams& params)
{
    m_params = params;
    emit paramsChanged();
}

void ExplorerState::recordRun(const GraphParams& run)
{
    m_history.push(run);
    emit historyChanged();
}

bool ExplorerState::back()
{
    return moveInHistory(&ParamHistory::back);
}

bool ExplorerState::forward()
{
    return moveInHistory(&ParamHistory::forward);
}

bool ExplorerState::moveInHistory(bool (ParamHistory::*move)(GraphParams&))
{
    // A failed move leaves m_params untouched and emits nothing.
    if (!(m_history.*move)(m_params))
        return false;
    emit paramsChanged();
    emit historyChanged();
    return true;
}
