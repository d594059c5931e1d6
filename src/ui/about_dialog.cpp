#include "ui/about_dialog.h"

#include "res/dialog_templates.h"

AboutDialog::AboutDialog(QWidget* parent) : TemplateDialog(aboutDialogTemplate(), parent) {}
