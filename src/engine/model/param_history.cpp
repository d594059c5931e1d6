/*
 * Implements the header's position rules; back and forward copy the snapshot at the new position
 * into current.
 */
#include "engine/model/param_history.h"

void ParamHistory::push(const GraphParams& current)
{
    // Empty history: position 0 differs from size() - 1 == -1, so the first push inserts at index
    // 0, then the position becomes 1.
    if (m_position == size() - 1)
        m_snapshots.push_back(current);
    else
        m_snapshots.insert(m_snapshots.begin() + m_position, current);
    ++m_position;
}

bool ParamHistory::back(GraphParams& current)
{
    if (m_position <= 0)
        return false;
    --m_position;
    current = snapshot(m_position);
    return true;
}

bool ParamHistory::forward(GraphParams& current)
{
    if (m_position >= size() - 1)
        return false;
    ++m_position;
    current = snapshot(m_position);
    return true;
}

bool ParamHistory::canBack() const
{
    return size() != 0 && m_position != 0;
}

bool ParamHistory::canForward() const
{
    return size() != 0 && m_position < size() - 1;
}
