// Save As from the user's side: the dialog opens in the folder saved to
// last (at first the Pictures folder, or home without one) with a name made
// from the graph and its range; a name that exists brings the refusal and the
// dialog again; a typed name with double quotes is saved as typed, never as
// another file.

#include "app_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QImage>
#include <QKeySequence>
#include <QLineEdit>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <vector>

namespace {

using SaveDialogTest = AppFixture;

// Points HOME at a folder of the test's own while it lives: the Pictures
// folder and the home folder are found from it.
class ScopedHome {
public:
    explicit ScopedHome(const QString& home) : m_old(qgetenv("HOME")) { qputenv("HOME", QFile::encodeName(home)); }
    ~ScopedHome() { qputenv("HOME", m_old); }

private:
    QByteArray m_old;
};

// What one save dialog showed, and the answer the test gave it.
struct DialogSeen {
    QString folder;
    QString name;  // the name field's text when it opened
};

// Answers the save dialogs that open, one after the other, each with the
// next of answers: the name to type (relative to the dialog's folder or
// absolute), or an empty string to cancel. Message boxes in between are
// recorded and closed.
void answerSaveDialogs(QObject* context, const QStringList& answers, std::vector<DialogSeen>& seen,
                       std::vector<std::string>& messages)
{
    auto* poll = new QTimer(context);
    auto next = std::make_shared<int>(0);
    QObject::connect(poll, &QTimer::timeout, context, [=, &seen, &messages] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            messages.push_back(utf8(box->text()));
            box->accept();
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog || dialog->property("answered").toBool())
            return;
        dialog->setProperty("answered", true);
        auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.push_back({dialog->directory().absolutePath(), edit ? edit->text() : QString()});
        const QString answer = *next < answers.size() ? answers[*next] : QString();
        ++*next;
        if (answer.isEmpty() || !edit) {
            dialog->reject();
            return;
        }
        // As the user picks: the name selected, then typed into the field.
        dialog->selectFile(answer);
        edit->setText(answer);
        static_cast<QDialog*>(dialog)->accept();
        if (dialog->isVisible())
            dialog->reject();  // it refused the name: do not hang
    });
    poll->start(10);
}

class SaveTest : public SaveDialogTest {
protected:
    // The Save command as the menu and Ctrl+S give it.
    void save()
    {
        for (QAction* action : m_window->findChildren<QAction*>()) {
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S)) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no Save command on Ctrl+S";
    }

    // Saves through the dialogs answered with answers; what they showed.
    std::vector<DialogSeen> saveAnswering(const QStringList& answers, std::vector<std::string>* said = nullptr)
    {
        QObject context;
        std::vector<DialogSeen> seen;
        std::vector<std::string> messages;
        answerSaveDialogs(&context, answers, seen, messages);
        save();
        if (said)
            *said = messages;
        return seen;
    }
};

TEST(SaveName, ComesFromTheGraphAndItsRange)
{
    GraphParams zoomed = kDefaultGraphParams;
    zoomed.axAMin = 3.567;
    zoomed.axAMax = 0.1 + 0.2 + 3.3;  // 3.5999999999999996
    zoomed.nxA = 3.75;
    const struct {
        GraphKind kind;
        GraphParams params;
        const char* name;
    } cases[] = {
        {GraphKind::Ax, kDefaultGraphParams, "zarn-ax-3.5-3.94.png"},
        {GraphKind::Nx, kDefaultGraphParams, "zarn-nx-3.9.png"},
        {GraphKind::Ax, zoomed, "zarn-ax-3.567-3.5999999999999996.png"},
        {GraphKind::Nx, zoomed, "zarn-nx-3.75.png"},
        {GraphKind::None, kDefaultGraphParams, "zarn.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(utf8(Document::pictureNameFor(c.kind, c.params)), c.name) << c.name;
}

TEST_F(SaveTest, OpensInPicturesThenWhereSavedLastWithTheGraphsName)
{
    QTemporaryDir home;
    QTemporaryDir elsewhere;
    ASSERT_TRUE(home.isValid() && elsewhere.isValid());
    const ScopedHome scopedHome(home.path());
    m_plot->startRun(GraphKind::Ax);
    ASSERT_TRUE(waitForRunEnd());
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString kept = elsewhere.filePath(QStringLiteral("kept"));
    ASSERT_TRUE(QDir().mkpath(kept));

    // Each row: what the folders look like, the name typed (empty: cancel),
    // and the folder the dialog must open in.
    const struct {
        const char* step;
        std::function<void()> prepare;
        QString typed;
        QString opensIn;
    } steps[] = {
        {"no Pictures folder: home", [] {}, QString(), home.path()},
        {"a Pictures folder: there", [&] { QDir().mkpath(pictures); }, QStringLiteral("zarn-ax-3.5-3.94.png"),
         pictures},
        {"saved into Pictures: there again", [] {}, kept + QStringLiteral("/b.png"), pictures},
        {"saved into another folder: that one", [] {}, QString(), kept},
        {"that folder gone: Pictures", [&] { QDir(elsewhere.path()).removeRecursively(); }, QString(), pictures},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.step);
        s.prepare();
        std::vector<std::string> said;
        const std::vector<DialogSeen> seen = saveAnswering({s.typed}, &said);
        EXPECT_TRUE(said.empty()) << said.front();
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].folder, QDir(s.opensIn).absolutePath());
        EXPECT_EQ(utf8(seen[0].name), "zarn-ax-3.5-3.94.png");
    }
    // The suggested name, accepted as it stood, saved the picture there.
    EXPECT_FALSE(QImage(pictures + QStringLiteral("/zarn-ax-3.5-3.94.png"), "PNG").isNull());
}

TEST_F(SaveTest, ANameThatExistsBringsTheDialogBackUntilANewOne)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString taken = dir.filePath(QStringLiteral("taken.png"));
    {
        QFile file(taken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("kept");
    }
    m_plot->startRun(GraphKind::Nx);
    ASSERT_TRUE(waitForRunEnd());

    std::vector<std::string> said;
    const QString fresh = dir.filePath(QStringLiteral("fresh.png"));
    const std::vector<DialogSeen> seen = saveAnswering({taken, taken, fresh}, &said);
    EXPECT_EQ(seen.size(), 3u);
    ASSERT_EQ(said.size(), 2u);
    for (const std::string& text : said)
        EXPECT_EQ(text, "同じ名前のﾌｧｲﾙが既にあります。別の名前を指定してください。\n" + utf8(taken));
    EXPECT_EQ(m_app->document().path(), fresh);
    EXPECT_FALSE(QImage(fresh, "PNG").isNull());
    QFile file(taken);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("kept"));
}

TEST_F(SaveTest, ATypedNameWithQuotesIsSavedAsTyped)
{
    m_plot->startRun(GraphKind::Nx);
    ASSERT_TRUE(waitForRunEnd());
    // Each row: the name typed, relative to the dialog's folder or absolute
    // (%1 stands for the folder), and the file it must give.
    const struct {
        const char* typed;
        const char* saved;
    } cases[] = {
        {"my \"best\" plot.png", "my \"best\" plot.png"},
        {"\"a\" \"b\"", "\"a\" \"b\".png"},
        {"%1/sub/\"quoted\".png", "sub/\"quoted\".png"},
        {"plain name.png", "plain name.png"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        QSettings().setValue(QStringLiteral("save/folder"), dir.path());
        QString typed = QString::fromUtf8(c.typed);
        typed.replace(QStringLiteral("%1"), dir.path());
        std::vector<std::string> said;
        saveAnswering({typed}, &said);
        EXPECT_TRUE(said.empty()) << said.front();
        const QString saved = dir.filePath(QString::fromUtf8(c.saved));
        EXPECT_EQ(m_app->document().path(), saved);
        EXPECT_FALSE(QImage(saved, "PNG").isNull());
        // Nothing else was written: the folder holds the one picture (and sub).
        QStringList expected{QFileInfo(saved).fileName(), QStringLiteral("sub")};
        if (QFileInfo(saved).absolutePath() != QDir(dir.path()).absolutePath())
            expected = QStringList{QStringLiteral("sub")};
        QStringList found = QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        found.sort();
        expected.sort();
        EXPECT_EQ(found, expected);
    }
}

}  // namespace
