#pragma once
// TemplateDialog: a modal dialog laid out by one of the program's dialog
// templates (resource_tables.h), the base of the About box and the
// run-parameter dialog.
//
// Layout. Positions and sizes in the template are dialog units; they are
// turned into pixels with the dialog font's own base units (a quarter of
// its average Latin letter width, an eighth of its height), so the layout
// keeps its proportions with whatever font the system gives us. The dialog
// has a fixed size, the template's caption and the application font at the
// template's point size.
//
// Controls. Each control with an id is reachable through control() and is
// also named "control<id>" as a Qt object (the dialog itself "dialog<id>"),
// so that tests and tools that see only a QDialog can find it. Group boxes
// draw their frame line through the middle of the title, where the
// template's controls expect it, and sit below the controls they frame.
//
// Keyboard. The focusable controls in template order are the tab order, and
// the first of them has the focus when the dialog opens. Enter presses the
// push button that has the focus, and the default button (OK) when the focus
// is anywhere else; Escape and the close box cancel. The OK button calls
// accept() and the Cancel button reject(), so a subclass that checks its
// fields before closing overrides accept().

#include <QDialog>

#include <map>

struct DialogTemplateRes;
class QLineEdit;

class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    explicit TemplateDialog(const DialogTemplateRes& res, QWidget* parent = nullptr);

    // The control with this id, or nullptr (IDC_STATIC and unknown ids).
    QWidget* control(unsigned id) const;

    // Gives the control the keyboard focus and, in a line edit, selects the
    // whole text, ready to be typed over. The dialog is activated first:
    // after a message box closes no desktop is obliged to give the dialog
    // the keyboard back, and focus in an inactive window is only noted, not
    // felt. Until the focus arrives the selection waits, since Qt drops a
    // selection made in a line edit that has no focus.
    void focusControl(unsigned id);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const DialogTemplateRes& res);

    std::map<unsigned, QWidget*> m_controls;
    // The line edit whose whole text focusControl() selects when the focus
    // reaches it, or nullptr.
    QLineEdit* m_selectOnFocusIn = nullptr;
};
