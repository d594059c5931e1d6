#pragma once
// RunParamDialog: the modal dialog in which the user edits all twelve run
// parameters, with range checks (the bounds of the parameters' own table,
// graph_params.h).
//
// Each value is shown as the shortest text that reads back as the same
// double, so OK without a change keeps every value bit for bit, also the
// long ones a zoom leaves behind. A value with digits beyond its double (a
// deep zoom's, or one typed with more than 17 significant digits) is shown
// with as many as it needs to read back whole (showDeepNumber), and a typed
// one is kept whole: its digits survive OK, the next opening and the history.
//
// OK reads the fields in the dialog's exchange order,
// which is not the tab order: the n max fields come before the X[0] fields.
// Reading stops at the first field that is not a number or lies outside its
// range; a message box says why, that field gets the focus with its text
// selected, the dialog stays open and nothing is stored. When every field
// passes, the display ranges are stored ordered (the larger value as the
// maximum) and the a range as typed, since a reversed a range is a run the
// user may mean; then the dialog closes as accepted.

#include "engine/model/graph_params.h"
#include "ui/template_dialog.h"

#include <array>
#include <cstddef>

class QLineEdit;

class RunParamDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit RunParamDialog(const GraphParams& params, QWidget* parent = nullptr);

    // The set the dialog was opened with, or the one stored by OK.
    GraphParams params() const;

    void accept() override;

    static constexpr std::size_t kFieldCount = 12;

private:
    struct Field {
        QLineEdit* edit;
        const GraphParamField* parameter;
    };

    GraphParams m_params;
    // The fields in exchange order, each with the parameter it edits.
    std::array<Field, kFieldCount> m_fields{};
};
