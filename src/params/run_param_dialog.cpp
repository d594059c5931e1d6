/*
 * Carries the run parameters between m_workParams and the dialog's edit controls, checking ranges
 * on the way back in.
 */
#include "params/run_param_dialog.h"

#include "res/resource.h"

CRunParamDialog::CRunParamDialog() : CDialog(IDD_RUN_PARAMS) {}

BOOL CRunParamDialog::OnInitDialog()
{
    // Copies the caller's parameters into the edit values; UpdateData(FALSE) then writes them to
    // the controls.
    m_nxA = m_workParams.nxA;
    m_axAMin = m_workParams.axAMin;
    m_axAMax = m_workParams.axAMax;
    m_axAStep = m_workParams.axAStep;
    m_nxNMax = m_workParams.nxNMax;
    m_axNMax = m_workParams.axNMax;
    m_nxX0 = m_workParams.nxX0;
    m_axX0 = m_workParams.axX0;
    m_nxDispXMax = m_workParams.nxDispXMax;
    m_axDispXMax = m_workParams.axDispXMax;
    m_nxDispXMin = m_workParams.nxDispXMin;
    m_axDispXMin = m_workParams.axDispXMin;
    UpdateData(FALSE);
    return TRUE;
}

// Runs in both directions: to the controls on opening, from them on OK, where each DDV check
// follows its DDX_Text; the two n max fields get no range check.
void CRunParamDialog::DoDataExchange(CDataExchange* pDX)
{
    DDX_Text(pDX, IDC_EDIT_NX_A, m_nxA);
    DDV_MinMaxDouble(pDX, m_nxA, 0.0, 4.0);
    DDX_Text(pDX, IDC_EDIT_AX_AMIN, m_axAMin);
    DDV_MinMaxDouble(pDX, m_axAMin, 0.0, 4.0);
    DDX_Text(pDX, IDC_EDIT_AX_AMAX, m_axAMax);
    DDV_MinMaxDouble(pDX, m_axAMax, 0.0, 4.0);
    DDX_Text(pDX, IDC_EDIT_AX_ASTEP, m_axAStep);
    DDV_MinMaxDouble(pDX, m_axAStep, 0.0, 100000.0);
    DDX_Text(pDX, IDC_EDIT_NX_NMAX, m_nxNMax);
    DDX_Text(pDX, IDC_EDIT_AX_NMAX, m_axNMax);
    DDX_Text(pDX, IDC_EDIT_NX_X0, m_nxX0);
    DDV_MinMaxDouble(pDX, m_nxX0, 0.0, 1.0);
    DDX_Text(pDX, IDC_EDIT_AX_X0, m_axX0);
    DDV_MinMaxDouble(pDX, m_axX0, 0.0, 1.0);
    DDX_Text(pDX, IDC_EDIT_NX_DISP_XMAX, m_nxDispXMax);
    DDV_MinMaxDouble(pDX, m_nxDispXMax, 0.0, 1.0);
    DDX_Text(pDX, IDC_EDIT_AX_DISP_XMAX, m_axDispXMax);
    DDV_MinMaxDouble(pDX, m_axDispXMax, 0.0, 1.0);
    DDX_Text(pDX, IDC_EDIT_NX_DISP_XMIN, m_nxDispXMin);
    DDV_MinMaxDouble(pDX, m_nxDispXMin, 0.0, 1.0);
    DDX_Text(pDX, IDC_EDIT_AX_DISP_XMIN, m_axDispXMin);
    DDV_MinMaxDouble(pDX, m_axDispXMin, 0.0, 1.0);
}

void CRunParamDialog::OnOK()
{
    // A failed read keeps the dialog open and leaves m_workParams as it was.
    if (!UpdateData(TRUE))
        return;
    m_workParams.nxA = m_nxA;
    m_workParams.axAMin = m_axAMin;
    m_workParams.axAMax = m_axAMax;
    m_workParams.axAStep = m_axAStep;
    m_workParams.nxNMax = m_nxNMax;
    m_workParams.axNMax = m_axNMax;
    m_workParams.nxX0 = m_nxX0;
    m_workParams.axX0 = m_axX0;
    // Display ends are stored ordered whichever way they were typed: max 0.2 and min 0.7 store min
    // 0.2 and max 0.7; equal ends store the same value in both.
    m_workParams.nxDispXMax = m_nxDispXMax > m_nxDispXMin ? m_nxDispXMax : m_nxDispXMin;
    m_workParams.nxDispXMin = m_nxDispXMax < m_nxDispXMin ? m_nxDispXMax : m_nxDispXMin;
    m_workParams.axDispXMax = m_axDispXMax > m_axDispXMin ? m_axDispXMax : m_axDispXMin;
    m_workParams.axDispXMin = m_axDispXMax < m_axDispXMin ? m_axDispXMax : m_axDispXMin;
    // Closes with IDOK, the result on which the caller of DoModal reads m_workParams.
    EndDialog(static_cast<int>(IDOK));
}
