#pragma once
// DisplaySettingsDialog: the modal dialog in which the user sets how runs
// show their orbits: how many iterates of each
// orbit are left out before plotting, points or density shading, and whether
// the Lyapunov exponent is drawn over the a-X graph.
//
// The iterates field is read by the engine's rule for it (readSkip), the one
// the kept settings and zarn-render follow too: a whole number from 0 to
// kMaxSkippedIterates. A text that is not one, or lies outside, gets the
// same kind of message box as the run-parameter dialog's fields, the field
// gets the focus with
// its text selected and the dialog stays open with nothing stored.

#include "engine/model/display_settings.h"
#include "ui/template_dialog.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

class DisplaySettingsDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit DisplaySettingsDialog(const DisplaySettings& settings, QWidget* parent = nullptr);

    // The settings the dialog was opened with, or the ones stored by OK.
    DisplaySettings settings() const { return m_settings; }

    void accept() override;

private:
    DisplaySettings m_settings;
    QLineEdit* m_skip;
    QRadioButton* m_points;
    QRadioButton* m_density;
    QRadioButton* m_period;
    QCheckBox* m_lyapunov;
    QComboBox* m_colorMap;
    QComboBox* m_densityScale;
    QCheckBox* m_clipToPlot;
    QCheckBox* m_roundTicks;
    QCheckBox* m_redrawAfterResize;
    QCheckBox* m_redrawAtOnce;
};
