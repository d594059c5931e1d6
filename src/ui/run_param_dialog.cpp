#include "ui/run_param_dialog.h"

#include "engine/numbers/number_text.h"
#include "res/dialog_templates.h"
#include "ui/message_box.h"

#include <QLineEdit>

#include <optional>

namespace {

// The fields in exchange order: the order in which OK reads them, and so
// which of several bad fields the user hears about. Each field carries the
// name of the parameter it edits.
constexpr const char* kExchangeOrder[] = {
    "nxA",  "axAMin", "axAMax",     "axAStep",    "nxNMax",     "axNMax",
    "nxX0", "axX0",   "nxDispXMax", "axDispXMax", "nxDispXMin", "axDispXMin",
};
static_assert(std::size(kExchangeOrder) == RunParamDialog::kFieldCount);

// The larger value as the maximum. Written out rather than with std::max
// and std::min, which pick the other operand of two equal values.
void storeOrdered(DeepNumber typedMax, DeepNumber typedMin, DeepNumber* max, DeepNumber* min)
{
    *max = deepLess(typedMin, typedMax) ? typedMax : typedMin;
    *min = deepLess(typedMax, typedMin) ? typedMax : typedMin;
}

}  // namespace

RunParamDialog::RunParamDialog(const GraphParams& params, QWidget* parent)
    : TemplateDialog(runParamDialogTemplate(), parent), m_params(params)
{
    for (std::size_t i = 0; i < kFieldCount; ++i) {
        const GraphParamField* parameter = findGraphParamField(kExchangeOrder[i]);
        m_fields[i] = {control<QLineEdit>(kExchangeOrder[i]), parameter};
        Q_ASSERT(m_fields[i].edit && parameter);
        m_fields[i].edit->setText(QString::fromStdString(showDeepNumber(m_params.*parameter->member)));
    }
}

GraphParams RunParamDialog::params() const
{
    return m_params;
}

void RunParamDialog::accept()
{
    GraphParams read = m_params;
    const std::string notANumber = tr(kNotANumberMessage).toStdString();
    const std::string outOfRange = tr(kOutOfRangePattern).toStdString();
    for (const Field& f : m_fields) {
        DeepNumber value;
        const std::string refusal =
            checkDialogNumber(f.edit->text().toStdString(), f.parameter->bounds, &value, {notANumber, outOfRange});
        if (!refusal.empty()) {
            showWarning(this, QString::fromStdString(refusal));
            focusControl(f.edit);
            return;
        }
        read.*f.parameter->member = value;
    }
    storeOrdered(read.nxDispXMax, read.nxDispXMin, &read.nxDispXMax, &read.nxDispXMin);
    storeOrdered(read.axDispXMax, read.axDispXMin, &read.axDispXMax, &read.axDispXMin);
    m_params = read;
    TemplateDialog::accept();
}
