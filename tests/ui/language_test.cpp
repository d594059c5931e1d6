// The interface in English and the switch between the two languages: menus,
// actions, toolbar tips, the status bar and a dialog's message follow the
// View menu's choice at once, the choice is kept, and switching back gives
// the Japanese texts exactly as before. The expected English texts are the
// translation as a user reads it, written out here.

#include "app_fixture.h"
#include "engine/model/display_settings.h"
#include "engine/model/graph_params.h"
#include "ui/about_dialog.h"
#include "ui/display_settings_dialog.h"
#include "ui/language.h"
#include "ui/orbit_panel.h"
#include "ui/orbit_view_widget.h"
#include "ui/run_param_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QTabWidget>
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
        {"&File", {"Save &As...", "&Print...", "Print Pre&view", "-", "E&xit"}},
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

// True when text holds a kana or a kanji: a word left in Japanese.
bool hasJapanese(const QString& text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3040 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF61 && u <= 0xFF9F))
            return true;
    }
    return false;
}

struct OrbitPanelTexts {
    std::string title;
    std::string menuItem;
    std::vector<std::string> tabs;
    std::vector<std::string> labels;  // the choices' labels, in their order
    std::vector<std::string> scale;   // the count scale's items
    std::string status;
};

OrbitPanelTexts orbitPanelTexts(OrbitPanel* panel)
{
    OrbitPanelTexts t;
    t.title = utf8(panel->windowTitle());
    t.menuItem = utf8(panel->toggleViewAction()->text());
    auto* tabs = panel->findChild<QTabWidget*>();
    for (int i = 0; tabs && i < tabs->count(); ++i)
        t.tabs.push_back(utf8(tabs->tabText(i)));
    for (QLabel* label : panel->findChildren<QLabel*>())
        if (label->buddy())
            t.labels.push_back(utf8(label->text()));
    if (auto* scale = panel->findChild<QComboBox*>())
        for (int i = 0; i < scale->count(); ++i)
            t.scale.push_back(utf8(scale->itemText(i)));
    t.status = utf8(panel->statusText());
    return t;
}

// The orbit panel, its menu item and the status bar's period and λ panes
// say their words in the new language the moment it is chosen, with the
// pointer still; back in Japanese they read exactly as before.
TEST_F(LanguageTest, OrbitPanelAndReadoutPanesFollowTheSwitchAtOnce)
{
    auto* panel = m_window->findChild<OrbitPanel*>();
    ASSERT_NE(panel, nullptr);
    panel->toggleViewAction()->trigger();
    setPlotSize(360, 300);  // beside the panel
    ASSERT_TRUE(panel->isVisible());
    // The λ readout of an orbit without an averaged iterate is a word: every
    // iterate left out gives "λ なし" in every column.
    DisplaySettings display;
    display.lyapunov = true;
    display.skip = 5000;
    m_plot->setDisplaySettings(display);
    GraphParams p = kDefaultGraphParams;
    p.axAMin = 2.8;
    p.axAMax = 4.0;
    p.axAStep = 0.004;
    p.axNMax = 3000;
    m_app->state().setParams(p);
    ASSERT_TRUE(runToEnd(Command::GraphAx));

    QLabel* periodPane = m_window->statusBar()->findChild<QLabel*>(QStringLiteral("pane5"));
    QLabel* lyapunovPane = m_window->statusBar()->findChild<QLabel*>(QStringLiteral("pane4"));
    ASSERT_NE(periodPane, nullptr);
    ASSERT_NE(lyapunovPane, nullptr);
    const QPoint middle(m_plot->width() / 2, m_plot->height() / 2);
    QTest::mouseMove(m_plot, middle);
    // A click pins the panel to the column's orbit.
    QTest::mousePress(m_plot, Qt::LeftButton, Qt::NoModifier, middle);
    QTest::mouseRelease(m_plot, Qt::LeftButton, Qt::NoModifier, middle);
    QCoreApplication::processEvents();
    ASSERT_TRUE(panel->isPinned());
    ASSERT_TRUE(periodPane->isVisible());
    ASSERT_TRUE(lyapunovPane->isVisible());
    const std::string periodJa = utf8(periodPane->text());
    ASSERT_EQ(periodJa.rfind("周期 ", 0), 0u) << periodJa;
    const std::string periodValue = periodJa.substr(std::string("周期 ").size());
    EXPECT_EQ(utf8(lyapunovPane->text()), "λ なし");

    // The histogram's axis title and the readout of its count are words too.
    panel->findChild<QTabWidget*>()->setCurrentIndex(static_cast<int>(OrbitView::Histogram));
    OrbitViewWidget* histogram = panel->viewWidget(OrbitView::Histogram);
    auto* readout = panel->findChild<QLabel*>(QStringLiteral("orbitReadout"));
    ASSERT_NE(readout, nullptr);
    // The tab may first show a picture of the orbit computed without its
    // bins (the cobweb was on show when it was asked for): the readout has
    // the bin's count only once the orbit with bins has come. The pointer
    // moves by a pixel each time, so that every move is a move.
    const QPoint centre(histogram->width() / 2, histogram->height() / 2);
    int moves = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            QTest::mouseMove(histogram, centre + QPoint(0, ++moves % 2));
            const std::string text = utf8(readout->text());
            return histogram->hasPicture() && text.find("  度数 ") != text.rfind("  度数 ");
        },
        5000))
        << utf8(readout->text());
    const std::string readoutJa = utf8(readout->text());
    const QImage histogramJa = histogram->picture();

    const OrbitPanelTexts before = orbitPanelTexts(panel);
    EXPECT_EQ(before.title, "軌道");
    EXPECT_EQ(before.menuItem, "軌道(&O)");
    EXPECT_EQ(before.tabs, (std::vector<std::string>{"クモの巣図", "時系列", "ヒストグラム"}));
    EXPECT_EQ(before.scale, (std::vector<std::string>{"線形", "対数"}));
    ASSERT_TRUE(before.status.ends_with("  (固定)")) << before.status;
    const std::string orbitLine = before.status.substr(0, before.status.size() - std::string("  (固定)").size());

    ASSERT_TRUE(choose(Command::LanguageEnglish));
    const OrbitPanelTexts english = orbitPanelTexts(panel);
    EXPECT_EQ(english.title, "Orbit");
    EXPECT_EQ(english.menuItem, "&Orbit");
    EXPECT_EQ(english.tabs, (std::vector<std::string>{"Cobweb", "Time Series", "Histogram"}));
    EXPECT_EQ(english.labels.size(), before.labels.size());
    for (const std::string& label : english.labels)
        EXPECT_FALSE(hasJapanese(QString::fromStdString(label))) << label;
    EXPECT_EQ(english.scale, (std::vector<std::string>{"Linear", "Logarithmic"}));
    EXPECT_EQ(english.status, orbitLine + "  (pinned)");
    EXPECT_EQ(utf8(periodPane->text()), "Period " + periodValue);
    EXPECT_EQ(utf8(lyapunovPane->text()), "λ none");
    // Every count word of the line ("X 0.500  度数 1250.000  度数 0") in English.
    EXPECT_EQ(utf8(readout->text()),
              utf8(QString::fromStdString(readoutJa).replace(QStringLiteral("度数"), QStringLiteral("Count"))));
    EXPECT_NE(histogram->picture(), histogramJa) << "the axis title is drawn in the picture";
    // Each pane as wide as its new text.
    for (QLabel* pane : {periodPane, lyapunovPane})
        EXPECT_EQ(pane->contentsRect().width(), QFontMetrics(pane->font()).horizontalAdvance(pane->text()))
            << utf8(pane->text());

    ASSERT_TRUE(choose(Command::LanguageJapanese));
    const OrbitPanelTexts after = orbitPanelTexts(panel);
    EXPECT_EQ(after.title, before.title);
    EXPECT_EQ(after.menuItem, before.menuItem);
    EXPECT_EQ(after.tabs, before.tabs);
    EXPECT_EQ(after.labels, before.labels);
    EXPECT_EQ(after.scale, before.scale);
    EXPECT_EQ(after.status, before.status);
    EXPECT_EQ(utf8(periodPane->text()), periodJa);
    EXPECT_EQ(utf8(lyapunovPane->text()), "λ なし");
    EXPECT_EQ(utf8(readout->text()), readoutJa);
    EXPECT_EQ(histogram->picture(), histogramJa);
}

// An open help window turns to the page of the new language where it
// stands, at its size and place.
TEST_F(LanguageTest, AnOpenHelpWindowTurnsToTheNewLanguagesPage)
{
    m_window->setHelpFilePath(QStringLiteral(ZARN_HELP_FILE));
    ASSERT_TRUE(send(Command::Help));
    QTextBrowser* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QStringLiteral("helpViewer") && w->isVisible())
            viewer = qobject_cast<QTextBrowser*>(w);
    ASSERT_NE(viewer, nullptr);
    ASSERT_EQ(utf8(viewer->windowTitle()), "Zarn ヘルプ");
    viewer->setGeometry(40, 50, 500, 420);
    const QRect place = viewer->geometry();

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
        EXPECT_TRUE(viewer->isVisible());
        EXPECT_EQ(utf8(viewer->windowTitle()), c.title);
        EXPECT_TRUE(viewer->toPlainText().contains(QString::fromUtf8(c.phrase)));
        EXPECT_EQ(viewer->geometry(), place);
    }
}

// The display settings dialog's every control speaks English: the ways of
// drawing, the colour map and scale with their items, the four boxes.
TEST_F(LanguageTest, DisplaySettingsInEnglishLeaveNoJapaneseWord)
{
    ASSERT_TRUE(choose(Command::LanguageEnglish));
    DisplaySettingsDialog dialog{DisplaySettings{}};
    dialog.show();
    std::vector<QString> texts{dialog.windowTitle()};
    for (QLabel* label : dialog.findChildren<QLabel*>())
        texts.push_back(label->text());
    for (QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        texts.push_back(button->text());
    int items = 0;
    for (QComboBox* list : dialog.findChildren<QComboBox*>())
        for (int i = 0; i < list->count(); ++i, ++items)
            texts.push_back(list->itemText(i));
    EXPECT_GE(items, 7);                                     // five colour maps, two scales
    EXPECT_GE(dialog.findChildren<QCheckBox*>().size(), 5);  // λ and the four boxes
    for (const QString& text : texts)
        EXPECT_FALSE(hasJapanese(text)) << utf8(text);
}

}  // namespace
