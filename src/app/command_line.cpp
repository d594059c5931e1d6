/*
 * Turns the argument list into one CommandLine in a single pass from index 1, which skips the
 * program itself. Known switches set the action or a flag, other-program switches are dropped, and
 * the first remaining argument becomes the file, with the second taken as the printer only when
 * the action is already PrintTo. After the loop a print action that has no file falls back to New,
 * and a help or version flag replaces the whole result. usage() and version() build the text those
 * two actions print.
 */
#include "app/command_line.h"

namespace {

// An empty text counts as not letters, so a lone "/" stays a file name.
bool isLetters(QStringView text)
{
    if (text.isEmpty())
        return false;
    for (QChar c : text) {
        if (!c.isLetter())
            return false;
    }
    return true;
}

// A switch of another program's making: "-" and then anything from a letter
// or a second "-" on, or "/" and then letters only.
bool isForeignSwitch(const QString& argument)
{
    // A lone "-" is too short to be a switch, and "-5" starts with a digit, so both are taken as
    // names.
    if (argument.size() >= 2 && argument[0] == QLatin1Char('-'))
        return argument[1].isLetter() || argument[1] == QLatin1Char('-');
    // Any further "/" fails the letters test: "/P" is dropped, but "/tmp/x" stays a file.
    return argument.startsWith(QLatin1Char('/')) && isLetters(QStringView(argument).mid(1));
}

}  // namespace

CommandLine CommandLine::parse(const QStringList& arguments)
{
    CommandLine line;
    bool namesOnly = false;
    bool help = false;
    bool showVersion = false;
    // Order matters: in "zarn a.txt /pt lp" the action is Open after a.txt, PrintTo after /pt, and
    // then lp becomes the printer. In "zarn a.txt lp /pt", lp comes while the action is Open and
    // is lost.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!namesOnly) {
            // "--" itself is used up and never becomes a name; after it, "-p" is a file name.
            if (argument == QLatin1String("--")) {
                namesOnly = true;
                continue;
            }
            // The match is exact and case-sensitive, so "/P" is not printing; it falls to
            // isForeignSwitch and is dropped.
            if (argument == QLatin1String("/p") || argument == QLatin1String("-p")) {
                line.action = Action::Print;
                continue;
            }
            if (argument == QLatin1String("/pt") || argument == QLatin1String("-pt")) {
                line.action = Action::PrintTo;
                continue;
            }
            if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
                help = true;
                continue;
            }
            if (argument == QLatin1String("--version") || argument == QLatin1String("-v")) {
                showVersion = true;
                continue;
            }
            if (isForeignSwitch(argument))
                continue;
        }
        // New turns into Open here, but Print and PrintTo are kept. Names past the file, and past
        // the printer for PrintTo, are ignored.
        if (line.file.isEmpty()) {
            line.file = argument;
            if (line.action == Action::New)
                line.action = Action::Open;
        } else if (line.action == Action::PrintTo && line.printer.isEmpty()) {
            line.printer = argument;
        }
    }
    if ((line.action == Action::Print || line.action == Action::PrintTo) && line.file.isEmpty())
        line.action = Action::New;
    // The file and printer are cleared; with both flags, Help wins.
    if (help || showVersion)
        line = CommandLine{help ? Action::Help : Action::Version, {}, {}};
    return line;
}

QString CommandLine::usage()
{
    return tr("使い方: zarn [ﾌｧｲﾙ]\n"
              "        zarn /p ﾌｧｲﾙ\n"
              "        zarn /pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ\n"
              "\n"
              "  ﾌｧｲﾙ            文書として開くﾌｧｲﾙ\n"
              "  /p, -p          ﾌｧｲﾙを既定のﾌﾟﾘﾝﾀで印刷して終わる\n"
              "  /pt, -pt        ﾌｧｲﾙをﾌﾟﾘﾝﾀで印刷して終わる (\".pdf\" で終わる名前には PDF ﾌｧｲﾙを書く)\n"
              "  -h, --help      この使い方を表示して終わる\n"
              "  -v, --version   版を表示して終わる\n"
              "\n"
              "ほかのｽｲｯﾁは無視します。印刷できなかったときは 0 以外の終了ｺｰﾄﾞで終わります。\n");
}

QString CommandLine::version()
{
    // ZARN_VERSION must expand to a string literal, since it is pasted into the literal at compile
    // time.
    return QStringLiteral("zarn " ZARN_VERSION "\n");
}
