// Zarn: an explorer of the logistic map x[n] = a * x[n-1] * (1 - x[n-1]).

#include "app/application.h"
#include "app/command_line.h"
#include "ui/language.h"

#include <QApplication>
#include <QSettings>

#include <cstdio>

namespace {

// The kept window place and language live under these names
// ($XDG_CONFIG_HOME/Zarn/Zarn.conf).
void nameApplication()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarn"));
}

// --help and --version answer on standard output before any window system is
// asked for: they work without a screen, and no window opens.
int answerWithoutWindow(int argc, char** argv, CommandLine::Action action)
{
    QCoreApplication core(argc, argv);
    nameApplication();
    // The usage in the language the user chose for the program.
    applyLanguage(loadLanguage(QSettings()));
    const QString text = action == CommandLine::Action::Help ? CommandLine::usage() : CommandLine::version();
    std::fputs(text.toLocal8Bit().constData(), stdout);
    return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Action action = CommandLine::parse(arguments).action;
    if (action == CommandLine::Action::Help || action == CommandLine::Action::Version)
        return answerWithoutWindow(argc, argv, action);

    QApplication application(argc, argv);
    nameApplication();
    // The language the user chose (Japanese unless told otherwise, whatever
    // the locale), for the program's texts and Qt's own dialogs alike.
    applyLanguage(loadLanguage(QSettings()));
    Application zarn(QApplication::arguments());
    return zarn.run();
}
