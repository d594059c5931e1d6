#pragma once
// DisplaySettingsDialog: the modal dialog in which the user sets how runs
// show their orbits: how many iterates of each
// orbit are left out before plotting, points or density shading, the
// density's colours, and the switches: the runs' own (kDisplaySwitches, the
// Lyapunov exponent over the a-X graph first) and the window's
// (kWindowSwitches), one check box each, named after the switch.
//
// The iterates field is read by the engine's rule for it (readSkip), the one
// the kept settings and zarn-render follow too: a whole number from 0 to
// kMaxSkippedIterates. A text that is not one, or lies outside, gets the
// same kind of message box as the run-parameter dialog's fields, the field
// gets the focus with
// its text selected and the dialog stays open with nothing stored.

#include "engine/model/display_settings.h"
#include "ui/template_dialog.h"
#include "ui/window_display_settings.h"

class QComboBox;
class QLineEdit;
class QRadioButton;

class DisplaySettingsDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit DisplaySettingsDialog(const DisplaySettings& settings, const WindowDisplaySettings& window = {},
                                   QWidget* parent = nullptr);

    // The settings the dialog was opened with, or the ones stored by OK.
    DisplaySettings settings() const { return m_settings; }
    WindowDisplaySettings windowDisplaySettings() const { return m_window; }

    void accept() override;

    // The dialog's layout: the template's controls with a check box for
    // every switch of both tables.
    static const DialogTemplateRes& dialogTemplate();

private:
    DisplaySettings m_settings;
    WindowDisplaySettings m_window;
    QLineEdit* m_skip;
    QRadioButton* m_points;
    QRadioButton* m_density;
    QRadioButton* m_period;
    QComboBox* m_colorMap;
    QComboBox* m_densityScale;
};
