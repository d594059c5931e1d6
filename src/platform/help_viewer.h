#pragma once
// The system's help viewer, given the program's help file: a window of its
// own that shows the file (an HTML page) beside the main window. Returns
// false when the file is missing or cannot be read, so the caller can say
// that help could not be started.

#include <string>

class QWidget;

bool ShowHelpFile(const std::string& path, QWidget* owner);
