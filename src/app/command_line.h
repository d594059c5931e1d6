#pragma once
// CommandLine: what the program is asked to do at start.
//
//   zarn                      a new, untitled document
//   zarn FILE                 FILE opened as the document
//   zarn /p FILE              FILE printed on the default printer, then the end
//   zarn /pt FILE PRINTER     FILE printed on PRINTER (a name ending in ".pdf"
//                             is a PDF file to write), then the end
//
// "-p" and "-pt" work as "/p" and "/pt", and a switch may come anywhere: the
// first other argument is the file and, for /pt, the second the printer
// (arguments after that -- a driver and a port, as shell print verbs pass
// them -- are not needed). A print switch without a file starts a new
// document.

#include <QString>
#include <QStringList>

struct CommandLine {
    enum class Action { New, Open, Print, PrintTo };

    Action action = Action::New;
    QString file;
    QString printer;

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static CommandLine parse(const QStringList& arguments);
};
