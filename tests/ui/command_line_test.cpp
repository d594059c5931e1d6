// The command line beyond the shell's print verbs: switches the program does
// not know are left out and it starts as without them; --help and --version
// answer; printing that fails ends with a non-zero exit code and says why
// on standard error (offscreen there is no screen, so no box waits).

#include "app/command_line.h"
#include "app_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <cstdio>
#include <unistd.h>

namespace {

using Action = CommandLine::Action;

TEST(CommandLineSwitches, UnknownOnesAreLeftOutAndHelpAndVersionWin)
{
    const struct {
        QStringList arguments;  // after the program's name
        Action action;
        const char* file;
        const char* printer;
    } cases[] = {
        // Other programs' switches start the program as without them.
        {{"-x"}, Action::New, "", ""},
        {{"/Unregister"}, Action::New, "", ""},
        {{"/Embedding"}, Action::New, "", ""},
        {{"--frobnicate"}, Action::New, "", ""},
        {{"-x", "notes.txt"}, Action::Open, "notes.txt", ""},
        {{"/Automation", "/p", "notes.txt"}, Action::Print, "notes.txt", ""},
        {{"/pt", "notes.txt", "/dde", "lp0"}, Action::PrintTo, "notes.txt", "lp0"},
        // Paths are files, also at the root or with a dot.
        {{"/tmp/notes.txt"}, Action::Open, "/tmp/notes.txt", ""},
        {{"/notes.txt"}, Action::Open, "/notes.txt", ""},
        {{"-"}, Action::Open, "-", ""},
        {{"-5"}, Action::Open, "-5", ""},
        // After "--" every argument is a name.
        {{"--", "-x"}, Action::Open, "-x", ""},
        {{"--", "/p", "x"}, Action::Open, "/p", ""},
        {{"/p", "--", "-notes"}, Action::Print, "-notes", ""},
        // --help and --version answer whatever else the line holds.
        {{"--help"}, Action::Help, "", ""},
        {{"-h"}, Action::Help, "", ""},
        {{"notes.txt", "--help"}, Action::Help, "", ""},
        {{"--version"}, Action::Version, "", ""},
        {{"-v"}, Action::Version, "", ""},
        {{"/p", "x", "--version"}, Action::Version, "", ""},
        {{"--version", "--help"}, Action::Help, "", ""},
        {{"--", "--help"}, Action::Open, "--help", ""},
    };
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(QStringList{QStringLiteral("zarn")} + c.arguments);
        const std::string what = utf8(c.arguments.join(' '));
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(utf8(line.file), c.file) << what;
        EXPECT_EQ(utf8(line.printer), c.printer) << what;
    }
}

TEST(CommandLineSwitches, UsageNamesEveryFormAndVersionIsTheProjects)
{
    const std::string usage = utf8(CommandLine::usage());
    for (const char* form : {"zarn [ﾌｧｲﾙ]", "zarn /p ﾌｧｲﾙ", "zarn /pt ﾌｧｲﾙ ﾌﾟﾘﾝﾀ", "-h, --help", "-v, --version"})
        EXPECT_NE(usage.find(form), std::string::npos) << form;
    EXPECT_EQ(utf8(CommandLine::version()), "zarn 1.0.0\n");
}

// Starting with a switch the program does not know is starting without it:
// the window shows with a new document and no message.
TEST(CommandLineSwitches, UnknownOnesStartAsWithNone)
{
    for (const char* argument : {"-x", "/Unregister", "/Embedding", "--frobnicate"}) {
        QObject context;
        SeenMessage message;
        recordAndCloseMessageBox(&context, message);
        Application app({QStringLiteral("zarn"), QString::fromUtf8(argument)});
        EXPECT_TRUE(app.start()) << argument;
        EXPECT_TRUE(app.mainWindow().isVisible()) << argument;
        EXPECT_TRUE(app.document().path().isEmpty()) << argument;
        EXPECT_EQ(utf8(app.document().title()), "無題") << argument;
        EXPECT_FALSE(message.shown) << argument << ": " << message.text;
    }
}

// What the process writes on standard error while it lives.
class StandardErrorCapture {
public:
    StandardErrorCapture()
    {
        if (m_file.open()) {
            std::fflush(stderr);
            m_saved = ::dup(STDERR_FILENO);
            ::dup2(m_file.handle(), STDERR_FILENO);
        }
    }
    ~StandardErrorCapture() { restore(); }

    std::string text()
    {
        restore();
        m_file.seek(0);
        return m_file.readAll().toStdString();
    }

private:
    void restore()
    {
        if (m_saved >= 0) {
            std::fflush(stderr);
            ::dup2(m_saved, STDERR_FILENO);
            ::close(m_saved);
            m_saved = -1;
        }
    }

    QTemporaryFile m_file;
    int m_saved = -1;
};

TEST(CommandLineSwitches, PrintingThatFailsEndsWithAnExitCodeAndSaysWhy)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readable = dir.filePath(QStringLiteral("notes.txt"));
    {
        QFile file(readable);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("notes\n");
    }
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));
    const QString pdfNowhere = dir.filePath(QStringLiteral("no/such/folder/page.pdf"));

    const struct {
        QStringList args;
        int exitCode;
        const char* said;  // on standard error; "" for nothing
        QString written;   // a PDF that must exist afterwards, or none
    } cases[] = {
        {{"zarn", "/pt", missing, pdf}, 1, "zarn: ﾌｧｲﾙを開けませんでした。", {}},
        {{"zarn", "/p", missing}, 1, "zarn: ﾌｧｲﾙを開けませんでした。", {}},
        {{"zarn", "/pt", readable, pdfNowhere}, 1, "zarn: 印刷できませんでした。", {}},
        {{"zarn", "/pt", readable, pdf}, 0, "", pdf},
    };
    for (const auto& c : cases) {
        const std::string what = utf8(c.args.join(' '));
        QFile::remove(pdf);
        QObject context;
        SeenMessage message;
        recordAndCloseMessageBox(&context, message);
        StandardErrorCapture capture;
        Application app(c.args);
        EXPECT_FALSE(app.start()) << what;
        const std::string said = capture.text();
        EXPECT_EQ(app.exitCode(), c.exitCode) << what;
        // Qt may warn before; the program's own line starts with "zarn: ".
        const std::string lines = "\n" + said;
        if (*c.said) {
            EXPECT_NE(lines.find("\n" + std::string(c.said)), std::string::npos) << what << ": " << said;
        } else {
            EXPECT_EQ(lines.find("\nzarn: "), std::string::npos) << what << ": " << said;
        }
        // No screen offscreen: no box waits for a click that never comes.
        EXPECT_FALSE(message.shown) << what << ": " << message.text;
        if (!c.written.isEmpty()) {
            EXPECT_TRUE(QFile::exists(c.written)) << what;
        }
        EXPECT_FALSE(QFile::exists(pdfNowhere)) << what;
    }
}

}  // namespace
