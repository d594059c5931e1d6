#include "ui/about_dialog.h"

#include "res/resource.h"
#include "res/resource_tables.h"

AboutDialog::AboutDialog(QWidget* parent) : TemplateDialog(*findDialogTemplate(IDD_ABOUTBOX), parent) {}
