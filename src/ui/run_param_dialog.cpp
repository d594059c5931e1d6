#include "ui/run_param_dialog.h"

#include "engine/number_text.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/message_box.h"

#include <QLineEdit>

#include <optional>

namespace {

struct ExchangedField {
    unsigned controlId;
    double GraphParams::*member;  // its bounds come from the parameters' own table
};

// The fields in exchange order: the order in which OK reads them, and so
// which of several bad fields the user hears about.
constexpr ExchangedField kFields[] = {
    {IDC_EDIT_NX_A, &GraphParams::nxA},
    {IDC_EDIT_AX_AMIN, &GraphParams::axAMin},
    {IDC_EDIT_AX_AMAX, &GraphParams::axAMax},
    {IDC_EDIT_AX_ASTEP, &GraphParams::axAStep},
    {IDC_EDIT_NX_NMAX, &GraphParams::nxNMax},
    {IDC_EDIT_AX_NMAX, &GraphParams::axNMax},
    {IDC_EDIT_NX_X0, &GraphParams::nxX0},
    {IDC_EDIT_AX_X0, &GraphParams::axX0},
    {IDC_EDIT_NX_DISP_XMAX, &GraphParams::nxDispXMax},
    {IDC_EDIT_AX_DISP_XMAX, &GraphParams::axDispXMax},
    {IDC_EDIT_NX_DISP_XMIN, &GraphParams::nxDispXMin},
    {IDC_EDIT_AX_DISP_XMIN, &GraphParams::axDispXMin},
};

const char* resText(unsigned id)
{
    const char* text = loadResString(id);
    return text ? text : "";
}

// The larger value as the maximum. Written out rather than with std::max
// and std::min, which pick the other operand of two equal values.
void storeOrdered(double typedMax, double typedMin, double* max, double* min)
{
    *max = typedMax > typedMin ? typedMax : typedMin;
    *min = typedMax < typedMin ? typedMax : typedMin;
}

}  // namespace

RunParamDialog::RunParamDialog(const GraphParams& params, QWidget* parent)
    : TemplateDialog(*findDialogTemplate(IDD_RUN_PARAMS), parent), m_params(params)
{
    for (const ExchangedField& f : kFields) {
        if (auto* edit = qobject_cast<QLineEdit*>(control(f.controlId)))
            edit->setText(QString::fromStdString(showDialogNumber(m_params.*f.member)));
    }
}

GraphParams RunParamDialog::params() const
{
    return m_params;
}

void RunParamDialog::accept()
{
    GraphParams read = m_params;
    for (const ExchangedField& f : kFields) {
        const auto* edit = qobject_cast<QLineEdit*>(control(f.controlId));
        const std::optional<ParamBounds>& bounds = graphParamField(f.member).bounds;
        double value = 0.0;
        std::optional<QString> message;
        if (!edit || !parseDialogNumber(edit->text().toStdString(), &value))
            message = QString::fromUtf8(resText(IDS_PARSE_REAL));
        else if (bounds && (value < bounds->lo || value > bounds->hi))
            message = QString::fromStdString(formatRangeMessage(resText(IDS_PARSE_REAL_RANGE), bounds->lo, bounds->hi));
        if (message) {
            showWarning(this, *message);
            focusControl(f.controlId);
            return;
        }
        read.*f.member = value;
    }
    storeOrdered(read.nxDispXMax, read.nxDispXMin, &read.nxDispXMax, &read.nxDispXMin);
    storeOrdered(read.axDispXMax, read.axDispXMin, &read.axDispXMax, &read.axDispXMin);
    m_params = read;
    TemplateDialog::accept();
}
