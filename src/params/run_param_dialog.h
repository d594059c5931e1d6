#pragma once
// CRunParamDialog: the modal dialog (template 130) in which the user edits
// all twelve run parameters with range checks. The caller fills
// m_workParams before DoModal and reads it after OK. Each value is shown as
// the shortest text that reads back as the same double, so OK without a
// change stores every value bit for bit. Reading stops at the first field, in
// the exchange order below (not the tab order), that is not a number or lies
// outside its range; nothing is stored until every field passes. The display
// ranges are stored ordered; the a range as typed.

#include "engine/graph_params.h"
#include "platform/dialog.h"

class CRunParamDialog : public CDialog {
public:
    CRunParamDialog();

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;

    GraphParams m_workParams{};

    // The edit values, one per edit control, in exchange order.
    double m_nxA = 0.0;
    double m_axAMin = 0.0;
    double m_axAMax = 0.0;
    double m_axAStep = 0.0;
    double m_nxNMax = 0.0;
    double m_axNMax = 0.0;
    double m_nxX0 = 0.0;
    double m_axX0 = 0.0;
    double m_nxDispXMax = 0.0;
    double m_axDispXMax = 0.0;
    double m_nxDispXMin = 0.0;
    double m_axDispXMin = 0.0;
};
