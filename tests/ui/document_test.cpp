// The document commands (New, Open, Save) on a document that holds no data,
// the help command, and the program's start from its command line.

#include "app/command_line.h"
#include "app_fixture.h"
#include "engine/model/graph_params.h"
#include "res/commands.h"
#include "ui/help_window.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <QTextBrowser>

#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

using DocumentTest = AppFixture;

// Chooses `path` in the next file dialog, after noting what it showed.
struct SeenFileDialog {
    // shown stays false if no file dialog opened, and the other fields are then left at their
    // initial values.
    bool shown = false;
    std::string title;
    QString objectName;
    QStringList filters;
    // The default is true; it is set from the dialog's DontConfirmOverwrite option, negated.
    bool confirmsOverwrite = true;
};

// The callback captures seen by reference and path by value, so seen must still exist when the
// modal dialog opens. The callers arrange this before sending the command that opens the dialog.
void chooseInFileDialog(QObject* context, const QString& path, SeenFileDialog& seen)
{
    whenModalOpens<QFileDialog>(context, [&seen, path](QFileDialog* dialog) {
        seen.shown = true;
        seen.title = utf8(dialog->windowTitle());
        seen.objectName = dialog->objectName();
        seen.filters = dialog->nameFilters();
        // Save expects this to be false. The program then warns about an existing name itself, as
        // SaveNeverWritesOverAnExistingFile shows.
        seen.confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        dialog->selectFile(path);
        // selectFile leaves the name field alone while it has the focus, and
        // the focus comes when the window system activates the dialog: type
        // the name as the user would.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        // If the dialog refuses the name and stays open, the test does not block on it.
        static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own is protected
        if (dialog->isVisible())                  // it refused the name: do not hang
            dialog->reject();
    });
}

// A file that cannot be opened reads as empty, so a missing file compares equal to an empty
// QByteArray.
QByteArray bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Succeeds only if the file opens and every byte is written.
bool writeBytes(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size();
}

// The explicit 35 counts the 32 text characters and the three raw bytes, and leaves out the
// literal's terminating NUL.
const QByteArray kSampleBytes("Zarn must not change this file.\n\x01\x02\xff", 35);

// The filters are compared exactly as the dialogs show them, character for character.
const QStringList kAllFilesFilter{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")};
const QStringList kPngFilter{QStringLiteral("PNG ﾌｧｲﾙ (*.png)")};

// Returns the permission bits, including setuid, setgid and sticky.
mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;  // no file: a mode no case expects
    return info.st_mode & 07777;
}

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask returns the previous mask; it is kept so the destructor can put it back even when a
    // test fails.
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

}  // namespace

// ------------------------------------------------------------------- New

TEST_F(DocumentTest, NewRetitlesTheWindowAndKeepsThePicture)
{
    ASSERT_TRUE(runToEnd(Command::GraphNx));  // a picture, so that "kept" means something
    // The picture from the finished run is kept so it can be compared after New.
    const QImage before = m_plot->picture();
    EXPECT_TRUE(send(Command::FileNew));
    EXPECT_EQ(utf8(m_window->windowTitle()), "無題 - Zarn");
    EXPECT_EQ(utf8(m_app->document().title()), "無題");
    EXPECT_TRUE(m_app->document().path().isEmpty());
    // Pending events are handled first, so any repaint that New queued has run before the picture
    // is compared.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_plot->picture(), before);
    // The params are compared byte for byte with kDefaultGraphParams, so New must reset every byte
    // of the graph params, not just the fields compared one by one.
    EXPECT_EQ(0, std::memcmp(&m_app->state().params(), &kDefaultGraphParams, sizeof(GraphParams)));
}

TEST_F(DocumentTest, CtrlNKeyReachesNew)
{
    // Key clicks reach the active window, so the test waits for activation before sending Ctrl+N.
    m_window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_window));
    QTest::keyClick(m_window, Qt::Key_N, Qt::ControlModifier);
    // The test waits up to 5000 ms for the title, because the shortcut's effect may arrive through
    // the event loop.
    EXPECT_TRUE(QTest::qWaitFor([&] { return m_window->windowTitle() == QStringLiteral("無題 - Zarn"); }, 5000))
        << utf8(m_window->windowTitle());
}

// ------------------------------------------------------------------ Open

TEST_F(DocumentTest, OpenThroughTheDialogTakesTheFilesNameAndLeavesItUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The name contains a space; the title must still show the name whole.
    const QString path = dir.filePath(QStringLiteral("orbit notes.txt"));
    ASSERT_TRUE(writeBytes(path, kSampleBytes));
    ASSERT_TRUE(runToEnd(Command::GraphNx));
    const QImage before = m_plot->picture();

    QObject context;
    SeenFileDialog dialog;
    // The dialog handler is set up before the command is sent, because the dialog opens modally
    // while send runs.
    chooseInFileDialog(&context, path, dialog);
    EXPECT_TRUE(send(Command::FileOpen));

    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.title, "開く");
    EXPECT_EQ(dialog.objectName, QStringLiteral("openDialog"));
    EXPECT_EQ(dialog.filters, kAllFilesFilter);
    EXPECT_EQ(utf8(m_window->windowTitle()), "orbit notes.txt - Zarn");
    EXPECT_EQ(m_app->document().path(), path);
    // Open only reads: the file's bytes, including the raw ones, must be unchanged.
    EXPECT_EQ(bytes(path), kSampleBytes);
    // Open does not touch the picture from the earlier run.
    EXPECT_EQ(m_plot->picture(), before);
}

// "*.*" meant every file to the old system; here the pattern alone would hide
// every name without a dot.
TEST_F(DocumentTest, OpenDialogListsEveryFileNotOnlyNamesWithADot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {QStringLiteral("Makefile"), QStringLiteral("README"), QStringLiteral("orbit.txt")};
    for (const QString& name : names)
        ASSERT_TRUE(writeBytes(dir.filePath(name), kSampleBytes));

    QObject context;
    QStringList listed;
    bool shown = false;
    // The dialog is pointed at the folder, its list is read from the dialog's own
    // QFileSystemModel, and the dialog is then cancelled.
    whenModalOpens<QFileDialog>(&context, [&](QFileDialog* dialog) {
        shown = true;
        dialog->setDirectory(dir.path());
        // Without a QFileSystemModel child, listed stays empty and the comparison below fails.
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model) {
            const QModelIndex root = model->index(dir.path());
            // The folder is read in the background; a short list fails below.
            (void)QTest::qWaitFor([&] { return model->rowCount(root) >= names.size(); }, 3000);
            for (int row = 0; row < model->rowCount(root); ++row)
                listed.append(model->index(row, 0, root).data().toString());
        }
        dialog->reject();
    });
    EXPECT_TRUE(send(Command::FileOpen));
    EXPECT_TRUE(shown);
    listed.sort();
    // The names are sorted and joined, so a missing or extra name shows as a readable difference.
    // Makefile and README have no dot.
    EXPECT_EQ(utf8(listed.join('|')), utf8(names.join('|')));
    EXPECT_EQ(utf8(m_window->windowTitle()), "Zarn");  // cancelled: nothing opened
}

TEST_F(DocumentTest, OpenOfAnyReadableFileTakesItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray content;
    } files[] = {{"empty", QByteArray()}, {"picture.png", kSampleBytes}, {"名前.dat", kSampleBytes}};
    for (const auto& f : files) {
        const QString path = dir.filePath(QString::fromUtf8(f.name));
        ASSERT_TRUE(writeBytes(path, f.content));
        // openDocument is called directly, with no file dialog.
        EXPECT_TRUE(m_app->document().openDocument(path)) << f.name;
        EXPECT_EQ(utf8(m_window->windowTitle()), std::string(f.name) + " - Zarn");
        EXPECT_EQ(m_app->document().path(), path);
        EXPECT_EQ(bytes(path), f.content) << f.name;
    }
}

TEST_F(DocumentTest, OpenOfAnUnreadablePathSaysSoAndKeepsTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    ASSERT_TRUE(writeBytes(first, kSampleBytes));
    ASSERT_TRUE(m_app->document().openDocument(first));
    ASSERT_EQ(utf8(m_window->windowTitle()), "first.txt - Zarn");

    // A path that does not exist and a folder are both unreadable as files.
    const QString unreadable[] = {dir.filePath(QStringLiteral("missing.txt")), dir.path()};
    for (const QString& path : unreadable) {
        QObject context;
        SeenMessage message;
        // The next message box is recorded and closed so the call does not block.
        recordAndCloseMessageBox(&context, message);
        EXPECT_FALSE(m_app->document().openDocument(path)) << utf8(path);
        EXPECT_TRUE(message.shown) << utf8(path);
        EXPECT_EQ(message.title, "Zarn");
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        // The message is the fixed text, then a newline, then the path that failed.
        EXPECT_EQ(message.text, std::string("ﾌｧｲﾙを開けませんでした。ﾌｧｲﾙ名と読み取りの権限を確かめてください。") +
                                    "\n" + utf8(path));
        EXPECT_EQ(utf8(m_window->windowTitle()), "first.txt - Zarn");
        // A failed open keeps the document that was already open, both its title and its path.
        EXPECT_EQ(m_app->document().path(), first);
    }
}

// ------------------------------------------------------------------ Save

TEST_F(DocumentTest, SaveAsksForANameAndWritesThePictureAsPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    ASSERT_TRUE(runToEnd(Command::GraphNx));

    QObject context;
    SeenFileDialog dialog;
    SeenMessage message;
    chooseInFileDialog(&context, path, dialog);
    recordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(send(Command::FileSave));

    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.title, "名前を付けて保存");
    EXPECT_EQ(dialog.objectName, QStringLiteral("saveDialog"));
    EXPECT_EQ(dialog.filters, kPngFilter);
    // The dialog is not asked to confirm overwriting; the program's own check for an existing name
    // is tested further down.
    EXPECT_FALSE(dialog.confirmsOverwrite);
    EXPECT_FALSE(message.shown) << message.text;
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The PNG read back may come in a different format, so it is converted to RGB32 before the
    // pixels are compared with the plot's picture.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), m_plot->picture());
    // The saved picture is expected to be 640 by 480 pixels.
    EXPECT_EQ(saved.size(), QSize(640, 480));
    // Only the picture itself lands in the folder: no temporary left over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture.png")});
    // The document now goes by the saved picture's name.
    EXPECT_EQ(utf8(m_window->windowTitle()), "picture.png - Zarn");
    EXPECT_EQ(m_app->document().path(), path);
}

struct TypedNameCase {
    // The name as typed in the dialog, relative to the case's folder.
    const char* typed;  // relative to a fresh folder
    // The path that must be written.
    const char* saved;
};

TEST_F(DocumentTest, SaveAddsPngToANameWithoutExtensionAndGivesTheUmaskMode)
{
    // A name with no extension gains ".png". Any extension is kept as typed, upper-case ".PNG" and
    // ".txt" included. A dot in a folder name does not count as an extension.
    const TypedNameCase cases[] = {
        {"picture", "picture.png"},     {"picture.png", "picture.png"},
        {"picture.PNG", "picture.PNG"}, {"notes.txt", "notes.txt"},
        {"orbit 2", "orbit 2.png"},     {"dotted.folder/picture", "dotted.folder/picture.png"},
    };
    ASSERT_TRUE(runToEnd(Command::GraphNx));
    // With umask 022, a file created with mode 0666 ends up 0666 & ~022 = 0644, which is the mode
    // checked below.
    const ScopedUmask mask(022);
    for (const TypedNameCase& c : cases) {
        SCOPED_TRACE(c.typed);
        // Each case gets a fresh folder, so the name is never taken; Save refuses names that
        // already exist.
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        // The last case saves into this subfolder, so it must exist before saving.
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("dotted.folder")));
        const QString saved = dir.filePath(QString::fromUtf8(c.saved));

        QObject context;
        SeenFileDialog dialog;
        SeenMessage message;
        chooseInFileDialog(&context, dir.filePath(QString::fromUtf8(c.typed)), dialog);
        recordAndCloseMessageBox(&context, message);
        EXPECT_TRUE(send(Command::FileSave));

        EXPECT_TRUE(dialog.shown);
        EXPECT_FALSE(message.shown) << message.text;
        EXPECT_EQ(m_app->document().path(), saved);
        EXPECT_FALSE(QImage(saved, "PNG").isNull());
        EXPECT_EQ(modeOf(saved), mode_t(0644));
    }
}

TEST(SaveName, PngIsAddedOnlyWhenTheFileNameHasNoExtension)
{
    // Only the last name component decides. "/tmp/x.y/a" gains .png because the dot is in the
    // folder. "/tmp/a.b.c" is kept because it already has a suffix.
    const TypedNameCase cases[] = {
        {"/tmp/a", "/tmp/a.png"},
        {"/tmp/a.png", "/tmp/a.png"},
        {"/tmp/a.jpg", "/tmp/a.jpg"},
        {"/tmp/x.y/a", "/tmp/x.y/a.png"},
        {"a", "a.png"},
        {"/tmp/a.b.c", "/tmp/a.b.c"},
    };
    for (const TypedNameCase& c : cases)
        EXPECT_EQ(Document::withPngExtension(QString::fromUtf8(c.typed)), QString::fromUtf8(c.saved)) << c.typed;
}

TEST_F(DocumentTest, SaveNeverWritesOverAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.png"));
    const QString opened = dir.filePath(QStringLiteral("opened.png"));
    ASSERT_TRUE(writeBytes(other, kSampleBytes));
    ASSERT_TRUE(writeBytes(opened, kSampleBytes));
    ASSERT_TRUE(m_app->document().openDocument(opened));
    ASSERT_TRUE(runToEnd(Command::GraphNx));

    // A file the program did not open and the document's own file are both refused.
    for (const QString& path : {other, opened}) {
        QObject context;
        SeenFileDialog dialog;
        SeenMessage message;
        bool askedAgain = false;
        chooseInFileDialog(&context, path, dialog);
        // After the file dialog accepts a name that is already taken, the warning box appears. Its
        // handler then waits for the next file dialog and cancels it, which ends the save.
        whenModalOpens<QMessageBox>(&context, [&](QMessageBox* box) {
            message.shown = true;
            message.text = utf8(box->text());
            message.icon = box->icon();
            box->accept();
            // The name is taken: the dialog comes again for another; cancelled.
            whenModalOpens<QFileDialog>(&context, [&](QFileDialog* again) {
                askedAgain = true;
                again->reject();
            });
        });
        EXPECT_TRUE(send(Command::FileSave));
        EXPECT_TRUE(dialog.shown);
        EXPECT_TRUE(askedAgain) << utf8(path);
        EXPECT_TRUE(message.shown) << utf8(path);
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        EXPECT_EQ(message.text,
                  std::string("同じ名前のﾌｧｲﾙが既にあります。別の名前を指定してください。") + "\n" + utf8(path));
        // The existing file keeps its bytes; nothing was written over it.
        EXPECT_EQ(bytes(path), kSampleBytes) << utf8(path);
        // The title still names the opened document, since no save took place.
        EXPECT_EQ(utf8(m_window->windowTitle()), "opened.png - Zarn");
    }
    // The folder still holds exactly the two files, so no temporary file was left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(DocumentTest, SaveIntoAMissingFolderSaysSoAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder in the path does not exist, so writing must fail.
    const QString path = dir.filePath(QStringLiteral("no such folder/picture.png"));

    QObject context;
    SeenFileDialog dialog;
    SeenMessage message;
    chooseInFileDialog(&context, path, dialog);
    recordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(send(Command::FileSave));

    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.icon, QMessageBox::Warning);
    EXPECT_EQ(message.text, std::string("画像を保存できませんでした。保存先のﾌｫﾙﾀﾞと空き容量を確かめてください。") +
                                "\n" + utf8(path));
    EXPECT_FALSE(QFile::exists(path));
    // The folder is completely empty, so the failed write left no partial or temporary file.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // The title stays "Zarn": no document took the failed name.
    EXPECT_EQ(utf8(m_window->windowTitle()), "Zarn");
}

TEST_F(DocumentTest, SaveCancelledWritesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QObject context;
    bool shown = false;
    SeenMessage message;
    // The dialog is pointed at the empty folder and cancelled. Cancelling must not show a message
    // or write a file.
    whenModalOpens<QFileDialog>(&context, [&](QFileDialog* dialog) {
        shown = true;
        dialog->setDirectory(dir.path());
        dialog->reject();
    });
    recordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(send(Command::FileSave));
    EXPECT_TRUE(shown);
    EXPECT_FALSE(message.shown) << message.text;
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_EQ(utf8(m_window->windowTitle()), "Zarn");
}

// ------------------------------------------------------------------ Help

TEST_F(DocumentTest, HelpShowsTheHelpFileInOneViewer)
{
    m_window->setHelpFilePath(QStringLiteral(ZARN_HELP_FILE));
    // Help is asked for twice; the second request must bring back the same viewer, not open
    // another.
    for (int ask = 1; ask <= 2; ++ask) {
        SCOPED_TRACE(ask);
        EXPECT_TRUE(send(Command::Help));
        std::vector<QTextBrowser*> viewers;
        // The visible top-level widgets named helpViewer are counted.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpViewer") && w->isVisible())
                viewers.push_back(qobject_cast<QTextBrowser*>(w));
        ASSERT_EQ(viewers.size(), 1u);  // asked again, the same window comes up
        // The viewer must be a QTextBrowser; otherwise the cast leaves it null.
        ASSERT_NE(viewers.front(), nullptr);
        EXPECT_EQ(utf8(viewers.front()->windowTitle()), "Zarn ヘルプ");
        // The viewer must show the help file's text, not an empty browser.
        EXPECT_TRUE(viewers.front()->toPlainText().contains(QStringLiteral("ロジスティック写像")));
    }
}

TEST_F(DocumentTest, HelpViewerClosesOnEscapeAndCtrlW)
{
    struct KeyCase {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    const KeyCase cases[] = {
        {"Escape", Qt::Key_Escape, Qt::NoModifier},
        {"Ctrl+W", Qt::Key_W, Qt::ControlModifier},
    };
    m_window->setHelpFilePath(QStringLiteral(ZARN_HELP_FILE));
    for (const KeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(send(Command::Help));
        // A QPointer becomes null when the viewer is deleted, which is how the closing is detected
        // below.
        QPointer<QWidget> viewer;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpViewer") && w->isVisible())
                viewer = w;
        ASSERT_TRUE(viewer);
        viewer->activateWindow();
        // The key click goes to the active window, so the test waits until the viewer is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(viewer));
        QTest::keyClick(viewer, c.key, c.modifiers);
        // Closing deletes the viewer; the main window stays.
        EXPECT_TRUE(QTest::qWaitFor([&] { return viewer.isNull(); }, 5000));
        EXPECT_TRUE(m_window->isVisible());
    }
}

TEST_F(DocumentTest, HelpWithoutItsFileSaysStartingHelpFailed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The file name is in a fresh, empty folder, so the help file is missing.
    m_window->setHelpFilePath(dir.filePath(QStringLiteral("zarn.HLP")));
    QObject context;
    SeenMessage message;
    recordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(send(Command::Help));
    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.title, "Zarn");
    EXPECT_EQ(message.icon, QMessageBox::Warning);
    // With the file missing, Help shows only this warning text; no path is added.
    EXPECT_EQ(message.text, "ﾍﾙﾌﾟの起動に失敗しました。");
}

TEST(HelpFile, IsTheProgramPathWithItsExtensionReplacedByHLP)
{
    const struct {
        const char* program;
        const char* help;
    } cases[] = {
        {"/a/b/zarn", "/a/b/zarn.HLP"}, {"/a/b/zarn.exe", "/a/b/zarn.HLP"},
        {"/a.b/zarn", "/a.b/zarn.HLP"}, {"/a/b/zarn.old.exe", "/a/b/zarn.old.HLP"},
        {"zarn", "zarn.HLP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(HelpWindow::fileFor(QString::fromUtf8(c.program))), c.help) << c.program;
}

// ------------------------------------------------------------ Command line

TEST(CommandLine, ParsesTheShellCommands)
{
    using Action = CommandLine::Action;
    // The arguments come after the program name; "zarn" is put in front before parsing.
    const struct {
        QStringList arguments;  // after the program's name
        Action action;
        const char* file;
        const char* printer;
    } cases[] = {
        {{}, Action::New, "", ""},
        {{"notes.txt"}, Action::Open, "notes.txt", ""},
        {{"/p", "notes.txt"}, Action::Print, "notes.txt", ""},
        {{"-p", "notes.txt"}, Action::Print, "notes.txt", ""},
        {{"notes.txt", "/p"}, Action::Print, "notes.txt", ""},
        {{"/pt", "notes.txt", "lp0"}, Action::PrintTo, "notes.txt", "lp0"},
        {{"-pt", "notes.txt", "out.pdf", "driver", "port"}, Action::PrintTo, "notes.txt", "out.pdf"},
        {{"/pt", "notes.txt"}, Action::PrintTo, "notes.txt", ""},
        // A print switch without a file starts as without arguments.
        {{"/p"}, Action::New, "", ""},
        {{"/pt"}, Action::New, "", ""},
        // Only /pt takes a printer; the file is the first other argument.
        {{"a.txt", "b.txt"}, Action::Open, "a.txt", ""},
        {{"/p", "a.txt", "b.txt"}, Action::Print, "a.txt", ""},
        // Switches are whole arguments, in either spelling only: other
        // spellings are switches the program does not know, left out.
        {{"/P"}, Action::New, "", ""},
        {{"--p", "x"}, Action::Open, "x", ""},
    };
    // The action, file and printer are compared as UTF-8 strings, with an empty string meaning
    // none.
    for (const auto& c : cases) {
        const CommandLine line = CommandLine::parse(QStringList{QStringLiteral("zarn")} + c.arguments);
        const std::string what = utf8(c.arguments.join(' '));
        EXPECT_EQ(line.action, c.action) << what;
        EXPECT_EQ(utf8(line.file), c.file) << what;
        EXPECT_EQ(utf8(line.printer), c.printer) << what;
    }
}

// Start-up with a file named on the command line: opened, it starts like any
// other start (caption "Zarn"); unreadable, or printed with the print
// switch, start-up ends.
TEST(CommandLine, FileArgumentsOpenOrPrintOrEndStartUp)
{
    // Each case starts a separate Application with its own arguments, in the same folder.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readable = dir.filePath(QStringLiteral("notes.txt"));
    ASSERT_TRUE(writeBytes(readable, kSampleBytes));
    const QString missing = dir.filePath(QStringLiteral("missing.txt"));
    const QString pdf = dir.filePath(QStringLiteral("page.pdf"));

    struct Case {
        QStringList args;
        bool starts;
        bool message;
    };
    // A readable file starts normally. A missing file ends start-up with a message. /pt prints the
    // file to a PDF and ends start-up without a message.
    const Case cases[] = {
        {{"zarn", readable}, true, false},
        {{"zarn", missing}, false, true},
        {{"zarn", "/pt", readable, pdf}, false, false},
    };
    for (const Case& c : cases) {
        const std::string what = utf8(c.args.join(' '));
        QObject context;
        SeenMessage message;
        // Each case records its own message box, so one case's message is not counted in another.
        recordAndCloseMessageBox(&context, message);
        Application app(c.args);
        const bool started = app.start();
        EXPECT_EQ(started, c.starts) << what;
        EXPECT_EQ(message.shown, c.message) << what << ": " << message.text;
        if (c.starts) {
            EXPECT_TRUE(app.mainWindow().isVisible()) << what;
            EXPECT_EQ(utf8(app.mainWindow().windowTitle()), "Zarn");
            // The document takes the file's path even though the title shows only "Zarn".
            EXPECT_EQ(app.document().path(), readable);
        } else if (c.args[1] == QStringLiteral("/pt")) {
            // The window was never shown, yet the page holds its picture.
            EXPECT_FALSE(app.mainWindow().isVisible());
            // The plot widget has a size even though it was never shown, and the PDF's picture
            // must have that width and height.
            const QSize plot = app.mainWindow().plotWidget()->size();
            ASSERT_GT(plot.width(), 0);
            ASSERT_GT(plot.height(), 0);
            const QByteArray page = bytes(pdf);
            // The output must start with the PDF header.
            EXPECT_TRUE(page.startsWith("%PDF-"));
            EXPECT_TRUE(page.contains("/Width " + QByteArray::number(plot.width())));
            EXPECT_TRUE(page.contains("/Height " + QByteArray::number(plot.height())));
        }
        // No case changes the named file, whether it opens it, prints it, or fails.
        EXPECT_EQ(bytes(readable), kSampleBytes);
    }
}
