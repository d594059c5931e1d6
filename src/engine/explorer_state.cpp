/*
 * Holds the graph parameters shown now and a history of those actually run. recordRun pushes the
 * current parameters and remembers the kind. back and forward let the history write a neighbouring
 * set into m_params, and signal only when it did.
 */
#include "engine/explorer_state.h"

ExplorerState::ExplorerState(QObject* parent) : QObject(parent) {}

void ExplorerState::setParams(const GraphParams& params)
{
    m_params = params;
    emit paramsChanged();
}

GraphParams ExplorerState::recordRun(GraphKind kind)
{
    m_history.push(m_params);
    m_lastKind = kind;
    emit historyChanged();
    return m_params;
}

bool ExplorerState::back()
{
    if (!m_history.back(m_params))
        return false;
    emit paramsChanged();
    emit historyChanged();
    return true;
}

bool ExplorerState::forward()
{
    if (!m_history.forward(m_params))
        return false;
    emit paramsChanged();
    emit historyChanged();
    return true;
}
