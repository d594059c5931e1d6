#include "app/command_line.h"

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("/p") || argument == QLatin1String("-p")) {
            line.action = Action::Print;
        } else if (argument == QLatin1String("/pt") || argument == QLatin1String("-pt")) {
            line.action = Action::PrintTo;
        } else if (line.file.isEmpty()) {
            line.file = argument;
            if (line.action == Action::New)
                line.action = Action::Open;
        } else if (line.action == Action::PrintTo && line.printer.isEmpty()) {
            line.printer = argument;
        }
    }
    if ((line.action == Action::Print || line.action == Action::PrintTo) && line.file.isEmpty())
        line.action = Action::New;
    return line;
}
