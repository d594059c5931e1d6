#pragma once
// The program's message boxes: the application's name as the caption, a
// warning icon, one OK button, modal over the dialog that is open (or the
// main window when none is).

class QString;
class QWidget;

// The program's name as captions show it.
QString applicationTitle();

// Shows text and waits for OK. owner may be null: the active modal dialog,
// else the active window, carries the box.
void showWarning(QWidget* owner, const QString& text);

// For work started from the command line with no window to come back to
// (printing and ending): while on, every warning also goes to standard
// error, and where there is no screen to show a box on (the offscreen and
// minimal platforms) only there, so that a script never waits on a box no
// one can see.
void setWarningsToStandardError(bool on);
