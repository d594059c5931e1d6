/*
 * Edits a copy of g_curParams in the run-parameter dialog; only OK keeps it.
 */
#include "view/zarn_view.h"

#include "params/run_param_dialog.h"
#include "res/resource.h"

void CZarnView::OnParamSettings()
{
    CRunParamDialog dialog;
    dialog.m_workParams = g_curParams;
    if (dialog.DoModal() == static_cast<int>(IDOK))
        g_curParams = dialog.m_workParams;
}
