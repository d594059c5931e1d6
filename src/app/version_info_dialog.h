#pragma once
// The About box: the application icon, "Zarn Version 1.0" and two lines
// about the program, laid out by dialog template 100. Nothing to exchange.

#include "platform/dialog.h"
#include "res/resource.h"

class CVersionInfoDialog : public CDialog {
public:
    CVersionInfoDialog() : CDialog(IDD_ABOUTBOX) {}
};
