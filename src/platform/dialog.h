#pragma once
// Modal dialogs built from dialog templates, and the data exchange with them.
//
// Provides, as the old framework's dialogs did:
// - CDialog(templateId): DoModal builds the dialog from its template in
//   dialog units, converted with the dialog font's own base units (a quarter
//   of its average character width, an eighth of its height), so the layout
//   keeps its proportions with any font; OnInitDialog, OnOK (IDOK: the
//   default button, Enter) and OnCancel (IDCANCEL, Escape, the close box);
//   Enter presses the push button that has the focus, and the default
//   button when the focus is anywhere else;
//   EndDialog; the focusable controls in template order are the tab order,
//   and the first of them has the focus when the dialog opens.
// - Access to controls by id: GetDlgItem, GetDlgItemText, SetDlgItemText,
//   GotoDlgCtrl (focus, and an edit's whole text selected; the dialog is
//   activated first, since after a message box closes no desktop is obliged
//   to give it the keyboard back, and focus in an inactive window is only
//   noted, not felt). Each control with an id is also named "control<id>"
//   as a Qt object, so that tools and tests that see only the QDialog can
//   find it.
// - UpdateData and the exchange helpers DDX_Text for doubles and
//   DDV_MinMaxDouble. Reading stops at the first field that fails: its
//   message is shown in a box with the exclamation icon, the field gets the
//   focus with its text selected, and UpdateData returns FALSE. The program
//   throws no exceptions, so a failed exchange is a flag, not a throw.
// Not provided: modeless dialogs, other control kinds than the templates use.

#include "platform/afx_types.h"

#include <map>
#include <string>

class QDialog;
class QWidget;
class TemplateDialog;
struct DialogTemplateRes;

class CDataExchange {
public:
    CDataExchange(class CDialog* dlg, BOOL saveAndValidate) : m_pDlg(dlg), m_bSaveAndValidate(saveAndValidate) {}
    // After a failure the remaining exchange steps do nothing.
    void Fail(UINT controlId, const std::string& message);
    bool Failed() const { return m_failed; }

    class CDialog* m_pDlg;
    BOOL m_bSaveAndValidate;
    UINT m_idLastControl = 0;

private:
    bool m_failed = false;
};

class CDialog {
public:
    explicit CDialog(UINT templateId);
    virtual ~CDialog();
    CDialog(const CDialog&) = delete;
    CDialog& operator=(const CDialog&) = delete;

    virtual int DoModal();
    virtual BOOL OnInitDialog();
    virtual void OnOK();
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    void EndDialog(int result);

    QWidget* GetDlgItem(UINT id) const;
    std::string GetDlgItemText(UINT id) const;
    void SetDlgItemText(UINT id, const std::string& text);
    void GotoDlgCtrl(UINT id);
    // The dialog while DoModal runs (null before and after).
    QDialog* Window() const;

private:
    friend class TemplateDialog;
    void Build(const DialogTemplateRes& res);

    UINT m_templateId;
    TemplateDialog* m_pWindow = nullptr;
    std::map<UINT, QWidget*> m_controls;
};

void DDX_Text(CDataExchange* pDX, UINT controlId, double& value);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double minValue, double maxValue);
