// The document commands (New, Open, Save) on a document that holds no data,
// and the help command.

#include "zarn_fixture.h"

#include "platform/doc.h"
#include "res/resource.h"
#include "res/resource_tables.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QTimer>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

using Document = ZarnFixture;

// GoogleTest compares and prints std::string readably, and toStdString yields UTF-8, so captions
// compare byte for byte against the UTF-8 literals in this file.
std::string Text(const QString& s) { return s.toStdString(); }

// Calls act on the first modal dialog of type D that opens while the context
// lives. Past the time limit it rejects whatever modal dialog is open, so a
// dialog the test did not expect cannot hang it.
template <class D>
void WhenModalOpens(QObject* context, std::function<void(D*)> act, int limitMs = 20000)
{
    // The timer is a child of `context`, so destroying that object deletes the timer and drops the
    // connection; callers declare `context` beside the locals that `act` captures by reference.
    auto* poll = new QTimer(context);
    // The lambda copies the clock, and a copied QElapsedTimer keeps its start, so `elapsed()`
    // counts from this call and not from the first tick.
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, clock, act, limitMs] {
        // Polling is needed because the command under test opens its dialog inside its own nested
        // event loop, and this timer fires within that loop.
        QWidget* modal = QApplication::activeModalWidget();
        // qobject_cast gives null both when no modal widget is open and when one of another type
        // is, so both cases fall through to the time check.
        if (auto* dialog = qobject_cast<D*>(modal)) {
            // Stopping before `act` means `act` runs once, even when it spins an event loop of its
            // own that would otherwise deliver more ticks.
            poll->stop();
            act(dialog);
        } else if (clock.elapsed() > limitMs) {
            // Either way the poll ends once the limit passes; only a QDialog is rejected, and a
            // modal widget of any other kind stays open.
            poll->stop();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
        }
    });
    // At 10 ms the default 20000 ms limit gives about 2000 checks; nothing runs until an event
    // loop turns, which here is the dialog's own.
    poll->start(10);
}

// What a message box said; empty `text` when none was shown.
struct SeenMessage {
    // Kept apart from `text` so that a box with empty text still counts as shown.
    bool shown = false;
    std::string title;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Accepting the box lets the command's nested loop return so the test continues.
void RecordAndCloseMessageBox(QObject* context, SeenMessage& seen)
{
    // `seen` is captured by reference, so the caller's SeenMessage must outlive `context`.
    WhenModalOpens<QMessageBox>(context, [&seen](QMessageBox* box) {
        seen.shown = true;
        seen.title = Text(box->windowTitle());
        seen.text = Text(box->text());
        seen.icon = box->icon();
        box->accept();
    });
}

// Chooses `path` in the next file dialog, after noting its title and filters.
struct SeenFileDialog {
    bool shown = false;
    std::string title;
    QStringList filters;
};

void ChooseInFileDialog(QObject* context, const QString& path, SeenFileDialog& seen)
{
    // `path` is copied into the lambda because the poll may run after the caller's argument
    // expression has ended.
    WhenModalOpens<QFileDialog>(context, [&seen, path](QFileDialog* dialog) {
        seen.shown = true;
        seen.title = Text(dialog->windowTitle());
        // Filters are read before the name is set, so they show what the command itself offered.
        seen.filters = dialog->nameFilters();
        dialog->selectFile(path);
        // selectFile leaves the name field alone while it has the focus, and
        // the focus comes when the window system activates the dialog: type
        // the name as the user would.
        if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
            name->setText(path);
        // The call goes through the QDialog pointer, but it is virtual and still reaches the file
        // dialog's accept, which checks the typed name before closing.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own is protected
        if (dialog->isVisible()) // it refused the name: do not hang
            dialog->reject();
    });
}

// A file that cannot be opened reads as an empty array, the same as an empty file.
QByteArray Bytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// WriteOnly creates or truncates the file; the result is true only when every byte was written,
// and it is false when the folder is missing.
bool WriteBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A picture on the canvas, so that "unchanged" and "saved" mean something.
void DrawMarks(CZarnView* view)
{
    // The lock is held for the whole drawing, so nothing else that takes the canvas lock sees a
    // half-drawn picture.
    std::lock_guard lock(view->m_canvasLock);
    // Read as left, top, right, bottom, this is a block 50 wide and 10 high at (10, 20).
    const RECT block{10, 20, 60, 30};
    CBrush black(RGB(0, 0, 0));
    view->m_dcMem.FillRect(&block, &black);
    // A red pixel far from the block makes the picture differ in two separate places.
    view->m_dcMem.SetPixel(639, 479, RGB(255, 0, 0));
}

// The explicit length 35 counts the 32 characters of text and newline plus the three escaped
// bytes, so the sample is not plain text.
const QByteArray kSampleBytes("Zarn must not change this file.\n\x01\x02\xff", 35);

} // namespace

// ------------------------------------------------------------------- New

TEST_F(Document, NewRetitlesTheWindowAndKeepsThePicture)
{
    // The marks make the later snapshot comparison able to tell a kept picture from a cleared one.
    DrawMarks(m_view);
    const QImage before = m_view->CanvasSnapshot();
    // Send is expected to report true for a command that was carried out.
    EXPECT_TRUE(Send(ID_FILE_NEW));
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "無題 - Zarn");
    EXPECT_EQ(m_app->DocTemplate()->Document()->GetTitle(), "無題");
    // Posted events run, and then the window is updated, so any repaint that New queued reaches
    // the canvas before the second snapshot.
    QCoreApplication::processEvents();
    m_view->UpdateWindow();
    EXPECT_EQ(m_view->CanvasSnapshot(), before);
    const GraphParams defaults = kDefaultGraphParams;
    // memcmp compares every byte of the two structs, so any field left unreset fails here.
    EXPECT_EQ(0, std::memcmp(&g_curParams, &defaults, sizeof defaults));
}

TEST_F(Document, CtrlNKeyReachesNew)
{
    QMainWindow* window = m_frame->MainWindow();
    // A window shortcut reacts only while its window is active, so activation is awaited before
    // the key press.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    QTest::keyClick(window, Qt::Key_N, Qt::ControlModifier);
    // The title is polled for up to 5000 ms because the command may be handled through the event
    // loop after keyClick returns.
    EXPECT_TRUE(QTest::qWaitFor([&] { return window->windowTitle() == QStringLiteral("無題 - Zarn"); }, 5000))
        << Text(window->windowTitle());
}

// ------------------------------------------------------------------ Open

TEST_F(Document, OpenThroughTheDialogTakesTheFilesNameAndLeavesItUnchanged)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("orbit notes.txt"));
    ASSERT_TRUE(WriteBytes(path, kSampleBytes));
    DrawMarks(m_view);
    const QImage before = m_view->CanvasSnapshot();

    QObject context;
    SeenFileDialog dialog;
    // The watcher must be armed before Send, since Send does not return until the dialog closes.
    ChooseInFileDialog(&context, path, dialog);
    EXPECT_TRUE(Send(ID_FILE_OPEN));

    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.title, "開く");
    EXPECT_EQ(dialog.filters, QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")});
    // The caption carries only the file's name, not its folder.
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "orbit notes.txt - Zarn");
    EXPECT_EQ(m_app->DocTemplate()->Document()->GetPathName(), Text(path));
    EXPECT_EQ(Bytes(path), kSampleBytes);
    // The document holds no data, so opening a file must leave the canvas as drawn.
    EXPECT_EQ(m_view->CanvasSnapshot(), before);
}

// "*.*" meant every file to the old system; here the pattern alone would hide
// every name without a dot.
TEST_F(Document, OpenDialogListsEveryFileNotOnlyNamesWithADot)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Two names without a dot sit beside one with a dot; a plain "*.*" match would list only the
    // last.
    const QStringList names = {QStringLiteral("Makefile"), QStringLiteral("README"), QStringLiteral("orbit.txt")};
    for (const QString& name : names)
        ASSERT_TRUE(WriteBytes(dir.filePath(name), kSampleBytes));

    QObject context;
    QStringList listed;
    bool shown = false;
    WhenModalOpens<QFileDialog>(&context, [&](QFileDialog* dialog) {
        shown = true;
        dialog->setDirectory(dir.path());
        // The model exists only for a widget-based dialog; without it `listed` stays empty and the
        // comparison below fails.
        auto* model = dialog->findChild<QFileSystemModel*>();
        if (model) {
            const QModelIndex root = model->index(dir.path());
            // The folder is read in the background; a short list fails below.
            (void)QTest::qWaitFor([&] { return model->rowCount(root) >= names.size(); }, 3000);
            for (int row = 0; row < model->rowCount(root); ++row)
                listed.append(model->index(row, 0, root).data().toString());
        }
        // Rejecting cancels the open, so the caption check below expects the bare program name.
        dialog->reject();
    });
    EXPECT_TRUE(Send(ID_FILE_OPEN));
    EXPECT_TRUE(shown);
    // Model order is not fixed, so both sides are sorted; case-sensitive sorting gives Makefile,
    // README, orbit.txt, the order `names` already has.
    listed.sort();
    // Joining with '|' turns a mismatch into one readable line of output.
    EXPECT_EQ(Text(listed.join('|')), Text(names.join('|')));
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "Zarn"); // cancelled: nothing opened
}

TEST_F(Document, OpenOfAnyReadableFileTakesItsName)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct {
        const char* name;
        QByteArray bytes;
    } files[] = {{"empty", QByteArray()}, {"picture.png", kSampleBytes}, {"名前.dat", kSampleBytes}};
    for (const auto& f : files) {
        const QString path = dir.filePath(QString::fromUtf8(f.name));
        ASSERT_TRUE(WriteBytes(path, f.bytes));
        // The path goes in as UTF-8 bytes, so the non-ASCII name must survive the conversion to be
        // found.
        ASSERT_NE(m_app->DocTemplate()->OpenDocumentFile(Text(path).c_str()), nullptr) << f.name;
        // Each open replaces the one before, so the caption follows the latest file.
        EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), std::string(f.name) + " - Zarn");
        EXPECT_EQ(Bytes(path), f.bytes) << f.name;
    }
}

TEST_F(Document, OpenOfAnUnreadablePathSaysSoAndKeepsTheDocument)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString first = dir.filePath(QStringLiteral("first.txt"));
    ASSERT_TRUE(WriteBytes(first, kSampleBytes));
    ASSERT_NE(m_app->DocTemplate()->OpenDocumentFile(Text(first).c_str()), nullptr);
    ASSERT_EQ(Text(m_frame->MainWindow()->windowTitle()), "first.txt - Zarn");

    // A missing file and a folder are both paths that cannot be read as a file.
    const QString unreadable[] = {dir.filePath(QStringLiteral("missing.txt")), dir.path()};
    for (const QString& path : unreadable) {
        // A fresh context per path stops one case's watcher from taking the next case's box.
        QObject context;
        SeenMessage message;
        RecordAndCloseMessageBox(&context, message);
        EXPECT_EQ(m_app->DocTemplate()->OpenDocumentFile(Text(path).c_str()), nullptr) << Text(path);
        EXPECT_TRUE(message.shown) << Text(path);
        EXPECT_EQ(message.title, "Zarn");
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        // The resource text is searched for rather than matched whole, so the box may add more,
        // such as the path.
        EXPECT_NE(message.text.find(LoadResString(IDS_FILE_OPEN_FAILED)), std::string::npos) << message.text;
        EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "first.txt - Zarn");
        // A failed open keeps the document that was already open, path included.
        EXPECT_EQ(m_app->DocTemplate()->Document()->GetPathName(), Text(first));
    }
}

// ------------------------------------------------------------------ Save

TEST_F(Document, SaveAsksForANameAndWritesTheCanvasAsPng)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    DrawMarks(m_view);

    QObject context;
    SeenFileDialog dialog;
    SeenMessage message;
    ChooseInFileDialog(&context, path, dialog);
    // Both watchers share one context; each acts only on its own dialog type, so the message
    // watcher keeps waiting while the file dialog is up.
    RecordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(Send(ID_FILE_SAVE));

    EXPECT_TRUE(dialog.shown);
    EXPECT_EQ(dialog.title, "名前を付けて保存");
    EXPECT_EQ(dialog.filters, QStringList{QStringLiteral("すべてのﾌｧｲﾙ (*.*)")});
    // Any box here means the save reported a problem; its text is printed to show which.
    EXPECT_FALSE(message.shown) << message.text;
    const QImage saved(path, "PNG");
    ASSERT_FALSE(saved.isNull());
    // The PNG may load in another pixel format, so it is converted before being compared with the
    // snapshot.
    EXPECT_EQ(saved.convertToFormat(QImage::Format_RGB32), m_view->CanvasSnapshot());
    // Only the picture itself lands in the folder: no temporary left over.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("picture.png")});
    // The document now goes by the saved picture's name.
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "picture.png - Zarn");
}

TEST_F(Document, SaveNeverWritesOverAnExistingFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString other = dir.filePath(QStringLiteral("other.png"));
    const QString opened = dir.filePath(QStringLiteral("opened.png"));
    ASSERT_TRUE(WriteBytes(other, kSampleBytes));
    ASSERT_TRUE(WriteBytes(opened, kSampleBytes));
    ASSERT_NE(m_app->DocTemplate()->OpenDocumentFile(Text(opened).c_str()), nullptr);
    DrawMarks(m_view);

    // The two paths are an unrelated file and the file of the open document; both must be refused.
    for (const QString& path : {other, opened}) {
        QObject context;
        SeenFileDialog dialog;
        SeenMessage message;
        ChooseInFileDialog(&context, path, dialog);
        RecordAndCloseMessageBox(&context, message);
        EXPECT_TRUE(Send(ID_FILE_SAVE));
        EXPECT_TRUE(dialog.shown);
        EXPECT_TRUE(message.shown) << Text(path);
        EXPECT_EQ(message.icon, QMessageBox::Warning);
        EXPECT_NE(message.text.find(LoadResString(IDS_FILE_ALREADY_EXISTS)), std::string::npos) << message.text;
        // The refused save must leave the old bytes in place.
        EXPECT_EQ(Bytes(path), kSampleBytes) << Text(path);
        EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "opened.png - Zarn");
    }
    // Exactly the two files written at the start remain, so no partial file or temporary was left
    // behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);
}

TEST_F(Document, SaveIntoAMissingFolderSaysSoAndLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder in the path does not exist; if the dialog refused such a name, no failure box
    // would appear and the checks below would fail.
    const QString path = dir.filePath(QStringLiteral("no such folder/picture.png"));

    QObject context;
    SeenFileDialog dialog;
    SeenMessage message;
    ChooseInFileDialog(&context, path, dialog);
    RecordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(Send(ID_FILE_SAVE));

    EXPECT_TRUE(dialog.shown);
    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.icon, QMessageBox::Warning);
    EXPECT_NE(message.text.find(LoadResString(IDS_PICTURE_SAVE_FAILED)), std::string::npos) << message.text;
    EXPECT_FALSE(QFile::exists(path));
    // NoDotAndDotDot leaves only real entries, so this also shows the missing folder was not
    // created.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).isEmpty());
    // A failed save does not take the chosen name as the document's name.
    EXPECT_EQ(Text(m_frame->MainWindow()->windowTitle()), "Zarn");
}

// ------------------------------------------------------------------ Help

TEST_F(Document, HelpShowsTheHelpFileInAViewer)
{
    m_app->SetHelpFilePath(ZARN_HELP_FILE);
    EXPECT_TRUE(Send(ID_HELP));
    QTextBrowser* viewer = nullptr;
    // When several visible widgets carry the name, the last one found is kept.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("helpViewer") && w->isVisible())
            viewer = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(viewer, nullptr);
    EXPECT_EQ(Text(viewer->windowTitle()), "Zarn ヘルプ");
    // The phrase must come from the file's content, not from the caption.
    EXPECT_TRUE(viewer->toPlainText().contains(QStringLiteral("ロジスティック写像")));
    // Closing the viewer keeps it out of the top-level widget search in later tests.
    viewer->close();
}

TEST_F(Document, HelpWithoutItsFileSaysStartingHelpFailed)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The path names a file in an empty folder, so the help file cannot be found.
    m_app->SetHelpFilePath(Text(dir.filePath(QStringLiteral("zarn.HLP"))));
    QObject context;
    SeenMessage message;
    RecordAndCloseMessageBox(&context, message);
    EXPECT_TRUE(Send(ID_HELP));
    EXPECT_TRUE(message.shown);
    EXPECT_EQ(message.title, "Zarn");
    EXPECT_EQ(message.text, "ﾍﾙﾌﾟの起動に失敗しました。");
}

TEST(HelpFile, IsTheProgramPathWithItsExtensionReplacedByHLP)
{
    const struct {
        const char* program;
        const char* help;
    } cases[] = {
        {"/a/b/zarn", "/a/b/zarn.HLP"},
        {"/a/b/zarn.exe", "/a/b/zarn.HLP"},
        {"/a.b/zarn", "/a.b/zarn.HLP"},
        {"zarn", "zarn.HLP"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HelpFileFor(c.program), c.help) << c.program;
}

// ------------------------------------------------------------ Command line

// Start-up with a file named on the command line: opened, it starts like any
// other start (caption "Zarn", the defaults in place); unreadable, or printed
// with the print switch, start-up ends without storing the defaults.
TEST(CommandLine, FileArgumentsOpenOrPrintOrEndStartUp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string readable = Text(dir.filePath(QStringLiteral("notes.txt")));
    ASSERT_TRUE(WriteBytes(QString::fromStdString(readable), kSampleBytes));
    const std::string missing = Text(dir.filePath(QStringLiteral("missing.txt")));
    const std::string pdf = Text(dir.filePath(QStringLiteral("page.pdf")));

    struct Case {
        std::vector<std::string> args;
        bool starts;
        bool message;
    };
    // The cases are a readable file that starts normally, a missing file that shows a box and
    // stops, and the print switch writing a page to a PDF.
    const Case cases[] = {
        {{"zarn", readable}, true, false},
        {{"zarn", missing}, false, true},
        {{"zarn", "/pt", readable, pdf}, false, false},
    };
    for (const Case& c : cases) {
        // Zeroing the global first lets the later check tell whether start-up stored the defaults.
        g_curParams = GraphParams{};
        // The copy must live as long as `argv`, which points into its strings.
        std::vector<std::string> args = c.args;
        std::vector<char*> argv;
        for (std::string& a : args)
            argv.push_back(a.data());
        // The list ends with a null pointer, as a C program's argument list does.
        argv.push_back(nullptr);

        QObject context;
        SeenMessage message;
        RecordAndCloseMessageBox(&context, message);
        // A fresh application per case, so no state carries over from one start to the next.
        CZarnApp app;
        app.m_argc = static_cast<int>(args.size());
        app.m_argv = argv.data();
        const BOOL started = app.InitInstance();
        const std::string what = args.back();
        EXPECT_EQ(started != FALSE, c.starts) << what;
        EXPECT_EQ(message.shown, c.message) << what << ": " << message.text;
        // A start that ends early must leave the zeroed values untouched.
        const GraphParams expected = c.starts ? kDefaultGraphParams : GraphParams{};
        EXPECT_EQ(0, std::memcmp(&g_curParams, &expected, sizeof expected)) << what;
        if (c.starts) {
            ASSERT_NE(app.m_pMainWnd, nullptr);
            // Even with a file named, the caption shows only the program's name.
            EXPECT_EQ(app.m_pMainWnd->GetWindowText(), "Zarn");
            EXPECT_EQ(app.DocTemplate()->Document()->GetPathName(), readable);
        } else if (args[1] == "/pt") {
            // The window was never shown, yet the page holds its canvas.
            auto* view = dynamic_cast<CZarnView*>(app.DocTemplate()->Frame()->GetActiveView());
            ASSERT_NE(view, nullptr);
            // The client rectangle's right and bottom are taken as the canvas size the page must
            // carry.
            const RECT rc = view->m_rcClient;
            ASSERT_GT(rc.right, 0);
            ASSERT_GT(rc.bottom, 0);
            const QByteArray page = Bytes(QString::fromStdString(pdf));
            EXPECT_TRUE(page.startsWith("%PDF-"));
            // For a 640 by 480 client, the page must contain "/Width 640" and "/Height 480".
            EXPECT_TRUE(page.contains("/Width " + QByteArray::number(rc.right)));
            EXPECT_TRUE(page.contains("/Height " + QByteArray::number(rc.bottom)));
        }
        // Each application is shut down before the next case builds its own.
        app.ExitInstance();
        // No path through start-up may write to the file it was given.
        EXPECT_EQ(Bytes(QString::fromStdString(readable)), kSampleBytes);
    }
    // The global is zeroed again so later tests do not inherit this test's values.
    g_curParams = GraphParams{};
}
