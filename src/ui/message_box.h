#pragma once
// The program's message boxes: the application's name as the caption, a
// warning icon, one OK button, modal over the dialog that is open (or the
// main window when none is).

class QString;
class QWidget;

// Shows text and waits for OK. owner may be null: the active modal dialog,
// else the active window, carries the box.
void showWarning(QWidget* owner, const QString& text);
