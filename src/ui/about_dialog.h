#pragma once
// AboutDialog: the About box: the application icon,
// "Zarn Version 1.0", two lines about the program and an OK button; the
// icon is shown whole, whatever the dialog font's size. It
// exchanges nothing; OK, Enter, Escape and the close box all just close it.

#include "ui/template_dialog.h"

class AboutDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
