/*
 * Passes the Back and Forward commands to the parameter history on g_curParams, enabling each only
 * when that history can step that way.
 */
#include "view/zarn_view.h"

#include "engine/param_history.h"

void CZarnView::PushParamHistory()
{
    PushParamHistoryFrom(g_curParams);
}

void CZarnView::OnParamBack()
{
    ParamHistoryBack(g_curParams);
}

void CZarnView::OnParamForward()
{
    ParamHistoryForward(g_curParams);
}

void CZarnView::OnUpdateParamBack(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanParamHistoryBack() ? TRUE : FALSE);
}

void CZarnView::OnUpdateParamForward(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(CanParamHistoryForward() ? TRUE : FALSE);
}
