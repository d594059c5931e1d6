#pragma once
// Command routing and the enabling of commands.
//
// Provides: CCmdTarget, the base of every object that handles commands
// (application, document, frame, view), and CCmdUI, the small object an update
// handler receives to enable or check a command's menu item and toolbar button.
// Form: instead of message-map macros each target overrides OnCmdMsg with a
// switch over the command ids it knows. Asked with a CCmdUI it runs the update
// handler (a command with a handler but no update handler stays enabled);
// asked without one it runs the command. It returns TRUE when it knows the id,
// which ends the routing. A command nobody knows is disabled.

#include "platform/afx_types.h"

class CCmdUI {
public:
    explicit CCmdUI(UINT id) : m_nID(id) {}
    void Enable(BOOL on = TRUE) { m_bEnabled = on; m_bEnableSet = true; }
    void SetCheck(int check = 1) { m_nCheck = check; }

    UINT m_nID;
    BOOL m_bEnabled = TRUE;
    bool m_bEnableSet = false;
    int m_nCheck = -1; // -1: the handler said nothing about a check mark
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual BOOL OnCmdMsg(UINT id, CCmdUI* pCmdUI)
    {
        (void)id;
        (void)pCmdUI;
        return FALSE;
    }
};

// Helpers for OnCmdMsg switches: a command with only a handler, and one with
// a handler and an update handler.
template <class Run>
BOOL HandleCommand(CCmdUI* pCmdUI, Run&& run)
{
    if (!pCmdUI)
        run();
    return TRUE;
}

template <class Run, class Update>
BOOL HandleCommand(CCmdUI* pCmdUI, Run&& run, Update&& update)
{
    if (pCmdUI)
        update(pCmdUI);
    else
        run();
    return TRUE;
}
