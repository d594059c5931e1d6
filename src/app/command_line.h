#pragma once
// CommandLine: what the program is asked to do at start.
//
//   zarn                      a new, untitled document
//   zarn FILE                 FILE opened as the document
//   zarn /p FILE              FILE printed on the default printer, then the end
//   zarn /pt FILE PRINTER     FILE printed on PRINTER (a name ending in ".pdf"
//                             is a PDF file to write), then the end
//   zarn --help, -h           the usage on standard output, then the end
//   zarn --version, -v        the program's name and version, then the end
//
// "-p" and "-pt" work as "/p" and "/pt", and a switch may come anywhere: the
// first other argument is the file and, for /pt, the second the printer
// (arguments after that -- a driver and a port, as shell print verbs pass
// them -- are not needed). A print switch without a file starts a new
// document.
//
// Switches the program does not know are left out, so the program starts as
// without them, as desktops and shells that pass their own switches expect:
// every argument from "-" and a letter on ("-x", "--geometry"), and "/"
// followed by letters only ("/Embedding", "/Unregister", "/P"). A path such
// as "/tmp/notes.txt" or "/notes.txt" is a file. After "--" every argument is
// a file or printer name, whatever it starts with. --help and --version win
// over everything else on the line.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

struct CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    enum class Action { New, Open, Print, PrintTo, Help, Version };

    Action action = Action::New;
    QString file;
    QString printer;

    // arguments as QCoreApplication::arguments() gives them, the program first.
    static CommandLine parse(const QStringList& arguments);

    // The text --help prints: every form of the line above, in the program's
    // language.
    static QString usage();
    // The text --version prints: "zarn 1.0.0".
    static QString version();
};
