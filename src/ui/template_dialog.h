#pragma once
// TemplateDialog: a modal dialog laid out by one of the program's dialog
// templates (src/res/dialog_templates.h); the base of the About box, the
// run-parameter dialog and the display-settings dialog.
//
// Layout. Positions and sizes in the template are dialog units; they are
// turned into pixels with the dialog font's own base units (a quarter of
// its average Latin letter width, an eighth of its height), so the layout
// keeps its proportions with whatever font the system gives us. The dialog
// has a fixed size, the template's caption and the application font at the
// template's point size. Group boxes draw their frame line through the
// middle of the title, where the template's controls expect it, and sit
// below the controls they frame.
//
// Texts. Caption, labels and buttons are translated in the template's
// context when the dialog is built.
//
// Controls. The dialog's object name is the template's name; a control with
// a name in the template carries it as its object name, and a subclass looks
// its typed fields up once with control<T>(name) when it is built (tests and
// tools that see only a QDialog find them by the same names).
//
// Keyboard. The focusable controls in template order are the tab order, and
// the first of them has the focus when the dialog opens. Enter presses the
// push button that has the focus, and the default button (OK) when the focus
// is anywhere else; Escape and the close box cancel. The "ok" button calls
// accept() and the "cancel" button reject(), so a subclass that checks its
// fields before closing overrides accept().

#include <QDialog>
#include <QString>

struct DialogTemplateRes;
class QLineEdit;

class TemplateDialog : public QDialog {
    Q_OBJECT

public:
    explicit TemplateDialog(const DialogTemplateRes& res, QWidget* parent = nullptr);

    // The control of the template with this name and type, or nullptr.
    template <typename T = QWidget>
    T* control(const char* name) const
    {
        return findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }

    // Gives the control the keyboard focus and, in a line edit, selects the
    // whole text, ready to be typed over. The dialog is activated first:
    // after a message box closes no desktop is obliged to give the dialog
    // the keyboard back, and focus in an inactive window is only noted, not
    // felt. Until the focus arrives the selection waits, since Qt drops a
    // selection made in a line edit that has no focus.
    void focusControl(QWidget* w);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build(const DialogTemplateRes& res);

    // The line edit whose whole text focusControl() selects when the focus
    // reaches it, or nullptr.
    QLineEdit* m_selectOnFocusIn = nullptr;
};
