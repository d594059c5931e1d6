#pragma once
// AboutDialog: the About box: the application icon,
// "Zarn Version 1.0", two lines about the program and an OK button. It
// exchanges nothing; OK, Enter, Escape and the close box all just close it.

#include "ui/template_dialog.h"

class AboutDialog : public TemplateDialog {
    Q_OBJECT

public:
    explicit AboutDialog(QWidget* parent = nullptr);
};
