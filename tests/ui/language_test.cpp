// The interface in English and the switch between the two languages: menus,
// actions, toolbar tips, the status bar and a dialog's message follow the
// View menu's choice at once, the choice is kept, and switching back gives
// the Japanese texts exactly as before. The expected English texts are the
// translation as a user reads it, written out here.

#include "app_fixture.h"
#include "ui/about_dialog.h"
#include "ui/display_settings_dialog.h"
#include "ui/language.h"
#include "ui/run_param_dialog.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTextBrowser>
#include <QToolBar>

#include <vector>

namespace {

struct ShownMenu {
    std::string title;
    std::vector<std::string> items;  // "-" for a separator
};

std::vector<ShownMenu> menusShown(QMainWindow* window)
{
    std::vector<ShownMenu> menus;
    for (QAction* top : window->menuBar()->actions()) {
        ShownMenu shown{utf8(top->text()), {}};
        if (QMenu* menu = top->menu())
            for (QAction* item : menu->actions())
                shown.items.push_back(item->isSeparator() ? "-" : utf8(item->text()));
        menus.push_back(shown);
    }
    return menus;
}

std::string idleText(QMainWindow* window)
{
    return utf8(window->statusBar()->findChild<QLabel*>(QStringLiteral("pane0"))->text());
}

std::vector<std::string> toolTips(QToolBar* bar)
{
    std::vector<std::string> tips;
    for (QAction* button : bar->actions())
        tips.push_back(button->isSeparator() ? "-" : utf8(button->toolTip()));
    return tips;
}

class LanguageTest : public AppFixture {
protected:
    // Every other test runs in Japanese.
    void TearDown() override
    {
        applyLanguage(Language::Japanese);
        AppFixture::TearDown();
    }

    bool choose(Command language)
    {
        const bool sent = send(language);
        QCoreApplication::processEvents();
        return sent;
    }
};

TEST_F(LanguageTest, EnglishMenusToolbarAndStatusBarAtOnce)
{
    ASSERT_TRUE(choose(Command::LanguageEnglish));
    EXPECT_EQ(currentLanguage(), Language::English);
    EXPECT_TRUE(m_window->action(Command::LanguageEnglish)->isChecked());
    EXPECT_FALSE(m_window->action(Command::LanguageJapanese)->isChecked());

    const std::vector<ShownMenu> expected = {
        {"&File", {"Save &As...\tCtrl+S", "&Print...\tCtrl+P", "Print Pre&view", "-", "E&xit"}},
        {"&Command", {"&N-X Graph", "&a-X Graph", "&Stop", "-", "&Parameters...", "&Back", "&Forward"}},
        {"&View", {"&Redraw", "-", "&Toolbar", "&Status Bar", "-", "&Display Settings...", "言語 / &Language"}},
        {"&Help", {"&Help Topics", "&About Zarn..."}},
    };
    const std::vector<ShownMenu> shown = menusShown(m_window);
    ASSERT_EQ(shown.size(), expected.size());
    for (size_t m = 0; m < expected.size(); ++m) {
        EXPECT_EQ(shown[m].title, expected[m].title);
        // Items other parts of the window add to a menu may follow; the
        // table's own come first and in order.
        std::vector<std::string> own = shown[m].items;
        std::erase_if(own, [&](const std::string& item) {
            return std::find(expected[m].items.begin(), expected[m].items.end(), item) == expected[m].items.end();
        });
        EXPECT_EQ(own, expected[m].items) << expected[m].title;
    }

    EXPECT_EQ(toolTips(m_window->toolBar()),
              (std::vector<std::string>{"Run N-X Graph", "Run a-X Graph", "Stop", "Redraw", "-", "Back", "Forward"}));
    EXPECT_EQ(utf8(m_window->action(Command::GraphAx)->statusTip()), "Run the a-X graph: the bifurcation diagram");
    EXPECT_EQ(utf8(m_window->toolBar()->windowTitle()), "Show or hide the toolbar");
    EXPECT_EQ(idleText(m_window), "Ready");

    // A highlighted menu item's prompt in the message pane.
    QMenu* file = m_window->menuBar()->actions().front()->menu();
    ASSERT_NE(file, nullptr);
    emit file->hovered(m_window->action(Command::FileSave));
    EXPECT_EQ(idleText(m_window), "Save the picture shown as a PNG file");
    emit file->aboutToHide();
    EXPECT_EQ(idleText(m_window), "Ready");

    // Kept for the next start.
    EXPECT_EQ(loadLanguage(QSettings()), Language::English);
}

TEST_F(LanguageTest, BackToJapaneseGivesTheTextsOfBefore)
{
    const std::vector<ShownMenu> before = menusShown(m_window);
    const std::vector<std::string> tipsBefore = toolTips(m_window->toolBar());
    ASSERT_EQ(before.front().title, "ﾌｧｲﾙ(&F)");
    ASSERT_EQ(idleText(m_window), "ﾚﾃﾞｨ");

    ASSERT_TRUE(choose(Command::LanguageEnglish));
    ASSERT_EQ(idleText(m_window), "Ready");
    ASSERT_TRUE(choose(Command::LanguageJapanese));

    EXPECT_EQ(currentLanguage(), Language::Japanese);
    const std::vector<ShownMenu> after = menusShown(m_window);
    ASSERT_EQ(after.size(), before.size());
    for (size_t m = 0; m < before.size(); ++m) {
        EXPECT_EQ(after[m].title, before[m].title);
        EXPECT_EQ(after[m].items, before[m].items) << before[m].title;
    }
    EXPECT_EQ(toolTips(m_window->toolBar()), tipsBefore);
    EXPECT_EQ(idleText(m_window), "ﾚﾃﾞｨ");
    EXPECT_EQ(utf8(m_window->toolBar()->windowTitle()), "ﾂｰﾙ ﾊﾞｰの表示/非表示");
    EXPECT_TRUE(m_window->action(Command::LanguageJapanese)->isChecked());
    EXPECT_EQ(loadLanguage(QSettings()), Language::Japanese);
}

// Nothing kept, or something unreadable kept: Japanese, whatever the
// system's locale says.
TEST(LanguageSettings, JapaneseUnlessEnglishWasChosen)
{
    const QLocale systemBefore;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct {
        const char* kept;  // nullptr: nothing kept
        Language language;
    } cases[] = {{nullptr, Language::Japanese}, {"ja", Language::Japanese}, {"en", Language::English},
                 {"EN", Language::Japanese},    {"fr", Language::Japanese}, {"", Language::Japanese}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept ? c.kept : "(nothing)");
        QSettings settings;
        settings.clear();
        if (c.kept)
            settings.setValue(QStringLiteral("interface/language"), QString::fromLatin1(c.kept));
        EXPECT_EQ(loadLanguage(settings), c.language);
    }
    QLocale::setDefault(systemBefore);
}

TEST(LanguageSettings, TheEnglishHelpPageSitsBesideTheJapaneseOne)
{
    const struct {
        const char* japanese;
        const char* english;
    } cases[] = {
        {"/usr/bin/zarn.HLP", "/usr/bin/zarn_en.HLP"},
        {"/opt/zarn.d/zarn.HLP", "/opt/zarn.d/zarn_en.HLP"},
        {"/opt/zarn.d/zarn", "/opt/zarn.d/zarn_en"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(helpPageFor(QString::fromLatin1(c.japanese), Language::Japanese), QString::fromLatin1(c.japanese));
        EXPECT_EQ(helpPageFor(QString::fromLatin1(c.japanese), Language::English), QString::fromLatin1(c.english));
    }
}

// The run-parameter dialog in English: its caption, labels and buttons, and
// the messages of a bad field.
TEST_F(LanguageTest, DialogAndItsMessagesInEnglish)
{
    ASSERT_TRUE(choose(Command::LanguageEnglish));
    RunParamDialog dialog(kDefaultGraphParams);
    dialog.show();
    EXPECT_EQ(utf8(dialog.windowTitle()), "Run Parameters");
    auto* ok = dialog.control<QPushButton>("ok");
    auto* cancel = dialog.control<QPushButton>("cancel");
    ASSERT_NE(ok, nullptr);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(utf8(ok->text()), "OK");
    EXPECT_EQ(utf8(cancel->text()), "Cancel");
    std::vector<std::string> labels;
    for (QLabel* label : dialog.findChildren<QLabel*>())
        labels.push_back(utf8(label->text()));
    for (const char* label : {"a", "n max", "X[0]", "a min", "a max", "a step", "View X max", "View X min"})
        EXPECT_NE(std::find(labels.begin(), labels.end(), label), labels.end()) << label;

    const struct {
        const char* field;
        const char* typed;
        const char* message;
    } cases[] = {
        {"nxA", "abc", "Please enter a number."},
        {"nxA", "4.5", "Please enter a number from 0 to 4."},
        {"axX0", "2", "Please enter a number from 0 to 1."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        RunParamDialog d(kDefaultGraphParams);
        d.show();
        d.control<QLineEdit>(c.field)->setText(QString::fromLatin1(c.typed));
        QObject context;
        SeenMessage message;
        recordAndCloseMessageBox(&context, message);
        d.control<QPushButton>("ok")->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return message.shown; }, 5000));
        EXPECT_EQ(message.text, c.message);
        EXPECT_EQ(message.title, "Zarn");
        EXPECT_TRUE(d.isVisible());
    }
}

// Help shows the English page beside the Japanese one while the interface
// is English, and the Japanese page again once it is Japanese.
TEST_F(LanguageTest, HelpShowsThePageOfTheLanguageInUse)
{
    m_window->setHelpFilePath(QStringLiteral(ZARN_HELP_FILE));
    const struct {
        Command language;
        const char* title;
        const char* phrase;
    } cases[] = {
        {Command::LanguageEnglish, "Zarn Help", "logistic map"},
        {Command::LanguageJapanese, "Zarn ヘルプ", "ロジスティック写像"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        ASSERT_TRUE(choose(c.language));
        ASSERT_TRUE(send(Command::Help));
        QTextBrowser* viewer = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("helpViewer") && w->isVisible())
                viewer = qobject_cast<QTextBrowser*>(w);
        ASSERT_NE(viewer, nullptr);
        EXPECT_EQ(utf8(viewer->windowTitle()), c.title);
        EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(c.phrase)));
    }
}

// The dialogs keep their Japanese layout; every English text must fit the
// place the template gives it, or it would be cut off.
TEST_F(LanguageTest, EveryEnglishDialogTextFitsItsPlace)
{
    ASSERT_TRUE(choose(Command::LanguageEnglish));
    RunParamDialog parameters(kDefaultGraphParams);
    DisplaySettingsDialog display(DisplaySettings{});
    AboutDialog about;
    for (QDialog* dialog : std::initializer_list<QDialog*>{&parameters, &display, &about}) {
        SCOPED_TRACE(utf8(dialog->windowTitle()));
        dialog->show();
        int texts = 0;
        for (QLabel* label : dialog->findChildren<QLabel*>()) {
            if (label->text().isEmpty())
                continue;
            ++texts;
            EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width()) << utf8(label->text());
        }
        for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>()) {
            ++texts;
            // A push button's size hint has a style's minimum width; its
            // text needs only its own room and a margin.
            const int needed = qobject_cast<QPushButton*>(button)
                                   ? button->fontMetrics().horizontalAdvance(button->text()) + 8
                                   : button->sizeHint().width();
            EXPECT_LE(needed, button->width()) << utf8(button->text());
        }
        EXPECT_GT(texts, 2);
    }
    EXPECT_EQ(utf8(display.windowTitle()), "Display Settings");
    EXPECT_EQ(utf8(about.windowTitle()), "About Zarn");
}

}  // namespace
