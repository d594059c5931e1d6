#pragma once
// HelpWindow: the program's help, an HTML page shown in a window of its own
// beside the main window (object name "helpViewer"), titled by the page's
// own title. The program keeps one: asking for help again shows the page
// again in the same window and raises it. Closing it (also by Escape or
// Ctrl+W) deletes it.
//
// The page is the help file that ships beside the program, named after the
// program file with its extension replaced by ".HLP" (fileFor).

#include <QTextBrowser>

class HelpWindow : public QTextBrowser {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Reads the HTML page at path, shows it and raises the window. False,
    // with the window left as it was, when the file cannot be read.
    bool showPage(const QString& path);
    // Reads the HTML page at path in place of the one shown, without
    // showing or raising the window (the language changed under it). False,
    // with the page left as it was, when the file cannot be read.
    bool loadPage(const QString& path);

    // The help file of a program file: its extension replaced by ".HLP", or
    // ".HLP" appended when it has none (a dot in a folder name is no
    // extension).
    static QString fileFor(const QString& programPath);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
