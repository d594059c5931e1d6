// The dialogs as the user meets them: laid out from their templates, driven
// by keys and buttons, and judged by what they show and what they store.

#include "engine/model/graph_params.h"
#include "engine/model/param_history.h"
#include "res/dialog_templates.h"
#include "ui/about_dialog.h"
#include "ui/display_settings_dialog.h"
#include "ui/run_param_dialog.h"
#include "ui/template_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

// Failure messages show texts, not their UTF-16 units.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A message box a dialog showed, as the user saw it.
struct SeenMessage {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes every message box that comes up while it lives and keeps what each
// one said. The boxes are modal and block the press of OK that opened them,
// so they have to be answered from the event loop they run. The timer is
// its own context, so nothing fires once the catcher is gone.
class MessageBoxCatcher {
public:
    MessageBoxCatcher()
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_seen.push_back({box->text(), box->windowTitle(), box->icon()});
            box->accept();
        });
        m_timer.start();
    }

    // The messages seen since the last call.
    std::vector<SeenMessage> take() { return std::exchange(m_seen, {}); }

private:
    QTimer m_timer;
    std::vector<SeenMessage> m_seen;
};

bool sameBits(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const char* const kNotANumber = "数値を入力してください。";

// Dialog units of the dialog's own font: a quarter of the average width of
// the Latin letters, an eighth of the font's height.
QRect dialogUnitsToPixels(const QFont& font, int x, int y, int cx, int cy)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int bx = (letters / 26 + 1) / 2;
    const int by = fm.height();
    return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

// Opens a dialog as the program does and makes it the active window, as a
// desktop would.
template <class Dialog>
void openActive(Dialog& d)
{
    d.open();
    d.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
}

// The run-parameter dialog's twelve fields in tab order.
constexpr const char* kTabOrderFields[] = {
    "nxA",    "axAMin", "axAMax",     "axAStep",    "nxNMax",     "nxX0",
    "axNMax", "axX0",   "nxDispXMax", "nxDispXMin", "axDispXMax", "axDispXMin",
};

QLineEdit* edit(const QDialog& d, const char* name)
{
    return d.findChild<QLineEdit*>(QString::fromLatin1(name));
}

QPushButton* button(const QDialog& d, const char* name)
{
    return d.findChild<QPushButton*>(QString::fromLatin1(name));
}

// ---- The run-parameter dialog ----------------------------------------------

class RunParamDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<RunParamDialog> openDialog(const GraphParams& params = kDefaultGraphParams)
    {
        auto d = std::make_unique<RunParamDialog>(params);
        openActive(*d);
        return d;
    }

    static void setText(const QDialog& d, const std::string& id, const char* text)
    {
        QLineEdit* e = edit(d, id.c_str());
        ASSERT_NE(e, nullptr) << id;
        e->setText(q(text));
    }

    // Presses OK and returns the message boxes it brought up.
    std::vector<SeenMessage> pressOk(QDialog& d)
    {
        button(d, "ok")->click();
        QCoreApplication::processEvents();
        return m_boxes.take();
    }

    // Types the texts into a fresh dialog on the defaults and presses OK,
    // which must close it. Returns the set the dialog stored.
    GraphParams enterAndAccept(const std::map<std::string, const char*>& texts)
    {
        auto d = openDialog();
        for (const auto& [id, text] : texts)
            setText(*d, id, text);
        for (const SeenMessage& m : pressOk(*d))
            ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        return d->params();
    }

    static std::map<std::string, QString> shownTexts(const QDialog& d)
    {
        std::map<std::string, QString> shown;
        for (const char* id : kTabOrderFields)
            shown[id] = edit(d, id) ? edit(d, id)->text() : QStringLiteral("<missing>");
        return shown;
    }

    MessageBoxCatcher m_boxes;
};

TEST_F(RunParamDialogTest, LaidOutFromTemplateInDialogUnits)
{
    auto d = openDialog();
    EXPECT_EQ(d->objectName(), QStringLiteral("runParamDialog"));
    EXPECT_EQ(d->windowTitle(), q("実行パラメータの設定"));
    const QFont font = d->font();
    EXPECT_EQ(font.pointSize(), 9);
    EXPECT_EQ(d->size(), dialogUnitsToPixels(font, 0, 0, 289, 150).size());

    const struct {
        const char* id;
        int x, y, cx, cy;
    } placed[] = {
        {"ok", 95, 130, 50, 14},     {"cancel", 150, 130, 50, 14}, {"nxA", 70, 15, 65, 12},
        {"axAMin", 210, 15, 65, 14}, {"nxX0", 70, 45, 65, 14},     {"axDispXMin", 210, 105, 65, 14},
    };
    for (const auto& p : placed) {
        QWidget* w = d->findChild<QWidget*>(QString::fromLatin1(p.id));
        ASSERT_NE(w, nullptr) << p.id;
        EXPECT_EQ(w, d->control(p.id)) << p.id;
        EXPECT_EQ(w->geometry(), dialogUnitsToPixels(font, p.x, p.y, p.cx, p.cy)) << p.id;
    }
    EXPECT_EQ(button(*d, "ok")->text(), q("OK"));
    EXPECT_EQ(button(*d, "cancel")->text(), q("ｷｬﾝｾﾙ"));
    EXPECT_TRUE(button(*d, "ok")->isDefault());
    EXPECT_EQ(d->control("noSuchControl"), nullptr);

    std::map<QString, QRect> groups;
    for (QGroupBox* g : d->findChildren<QGroupBox*>())
        groups[g->title()] = g->geometry();
    ASSERT_EQ(groups.size(), 2u);
    ASSERT_TRUE(groups.count(q("N-Xグラフ")));
    ASSERT_TRUE(groups.count(q("a-Xグラフ")));
    EXPECT_EQ(groups[q("N-Xグラフ")], dialogUnitsToPixels(font, 10, 5, 135, 90));
    EXPECT_EQ(groups[q("a-Xグラフ")], dialogUnitsToPixels(font, 150, 5, 135, 120));

    // The formula stands below the N-X box, outside both boxes.
    QLabel* formula = nullptr;
    for (QLabel* l : d->findChildren<QLabel*>())
        if (l->text() == q("カオスの式  X[n]=a*X[n-1]*(1-X[n-1])"))
            formula = l;
    ASSERT_NE(formula, nullptr);
    EXPECT_GT(formula->geometry().top(), groups[q("N-Xグラフ")].bottom());
    EXPECT_FALSE(formula->geometry().intersects(groups[q("N-Xグラフ")]));
    EXPECT_FALSE(formula->geometry().intersects(groups[q("a-Xグラフ")]));
    EXPECT_TRUE(formula->alignment() & Qt::AlignLeft);

    // The group boxes lie under the labels and fields they frame, so a click
    // on a field reaches the field.
    const QPoint insideNxA = d->control("nxA")->geometry().center();
    EXPECT_EQ(d->childAt(insideNxA), d->control("nxA"));

    for (const char* id : kTabOrderFields) {
        QLineEdit* e = edit(*d, id);
        ASSERT_NE(e, nullptr) << id;
        EXPECT_EQ(e, d->control(id)) << id;
        EXPECT_TRUE(e->alignment() & Qt::AlignRight) << id;
    }
}

TEST_F(RunParamDialogTest, OkHasFocusAndTabRunsOkCancelThenEditsByAscendingId)
{
    auto d = openDialog();
    QPushButton* ok = button(*d, "ok");
    ASSERT_EQ(QApplication::focusWidget(), ok);

    std::vector<QWidget*> expected = {ok, button(*d, "cancel")};
    for (const char* id : kTabOrderFields)
        expected.push_back(edit(*d, id));

    std::vector<QWidget*> chain;
    QWidget* w = ok;
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            chain.push_back(w);
        w = w->nextInFocusChain();
    } while (w && w != ok && chain.size() < 100);
    EXPECT_EQ(chain, expected);

    // The Tab key itself follows that chain.
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button(*d, "cancel"));
    QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), edit(*d, "nxA"));
    QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
    QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), edit(*d, "axDispXMin"));
}

TEST_F(RunParamDialogTest, ShowsTheDefaultsAsShortNumbers)
{
    const std::map<std::string, QString> expected = {
        {"nxA", "3.9"},      {"axAMin", "3.5"},   {"axAMax", "3.94"},  {"axAStep", "0.001"},
        {"nxNMax", "10000"}, {"nxX0", "0.5"},     {"axNMax", "1000"},  {"axX0", "0.5"},
        {"nxDispXMax", "1"}, {"nxDispXMin", "0"}, {"axDispXMax", "1"}, {"axDispXMin", "0"},
    };
    auto d = openDialog();
    EXPECT_EQ(shownTexts(*d), expected);
}

// Each field shows its own parameter: twelve different values, each one
// expected in the field named after it.
TEST_F(RunParamDialogTest, EachFieldShowsItsOwnParameter)
{
    const GraphParams distinct{0.01, 0.02, 0.03, 4.0, 0.05, 0.06, 0.07, 0.08, 0.09, 10.0, 11.0, 0.12};
    const std::map<std::string, QString> expected = {
        {"nxDispXMin", "0.01"}, {"nxDispXMax", "0.02"}, {"nxA", "0.03"},        {"nxNMax", "4"},
        {"nxX0", "0.05"},       {"axDispXMin", "0.06"}, {"axDispXMax", "0.07"}, {"axAMin", "0.08"},
        {"axAMax", "0.09"},     {"axAStep", "10"},      {"axNMax", "11"},       {"axX0", "0.12"},
    };
    auto d = openDialog(distinct);
    EXPECT_EQ(shownTexts(*d), expected);
}

// Every way of closing the dialog, with an edit made first: only OK (the
// button, or Enter anywhere but on the Cancel button) stores it.
TEST_F(RunParamDialogTest, OnlyOkStoresAndEnterPressesIt)
{
    enum class Close { OkButton, EnterInField, EnterOnDialog, CancelButton, EnterOnCancel, Escape, CloseBox };
    const struct {
        const char* name;
        Close how;
        bool stores;
    } cases[] = {
        {"OK button", Close::OkButton, true},
        {"Enter in a field", Close::EnterInField, true},
        {"Enter on the dialog", Close::EnterOnDialog, true},
        {"Cancel button", Close::CancelButton, false},
        {"Enter on the focused Cancel button", Close::EnterOnCancel, false},
        {"Escape", Close::Escape, false},
        {"close box", Close::CloseBox, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openDialog();
        setText(*d, "nxA", "2.5");
        setText(*d, "axNMax", "77");
        switch (c.how) {
        case Close::OkButton:
            button(*d, "ok")->click();
            break;
        case Close::EnterInField:
            edit(*d, "axNMax")->setFocus();
            QTest::keyClick(edit(*d, "axNMax"), Qt::Key_Return);
            break;
        case Close::EnterOnDialog:
            QTest::keyClick(d.get(), Qt::Key_Return);
            break;
        case Close::CancelButton:
            button(*d, "cancel")->click();
            break;
        case Close::EnterOnCancel:
            QTest::keyClick(button(*d, "ok"), Qt::Key_Tab);
            ASSERT_EQ(QApplication::focusWidget(), button(*d, "cancel"));
            QTest::keyClick(button(*d, "cancel"), Qt::Key_Return);
            break;
        case Close::Escape:
            QTest::keyClick(d.get(), Qt::Key_Escape);
            break;
        case Close::CloseBox:
            d->close();
            break;
        }
        EXPECT_TRUE(m_boxes.take().empty());
        EXPECT_FALSE(d->isVisible());
        EXPECT_EQ(d->result(), c.stores ? QDialog::Accepted : QDialog::Rejected);
        GraphParams expected = kDefaultGraphParams;
        if (c.stores) {
            expected.nxA = 2.5;
            expected.axNMax = 77.0;
        }
        EXPECT_TRUE(sameBits(d->params(), expected));
    }
}

TEST_F(RunParamDialogTest, DisplayRangesAreStoredInOrderAndShownSo)
{
    const GraphParams stored =
        enterAndAccept({{"nxDispXMax", "0.2"}, {"nxDispXMin", "0.8"}, {"axDispXMax", "0.25"}, {"axDispXMin", "0.75"}});
    EXPECT_EQ(stored.nxDispXMin, 0.2);
    EXPECT_EQ(stored.nxDispXMax, 0.8);
    EXPECT_EQ(stored.axDispXMin, 0.25);
    EXPECT_EQ(stored.axDispXMax, 0.75);

    auto reopened = openDialog(stored);
    const auto shown = shownTexts(*reopened);
    EXPECT_EQ(shown.at("nxDispXMax"), "0.8");
    EXPECT_EQ(shown.at("nxDispXMin"), "0.2");
    EXPECT_EQ(shown.at("axDispXMax"), "0.75");
    EXPECT_EQ(shown.at("axDispXMin"), "0.25");
}

TEST_F(RunParamDialogTest, AcceptsBoundsEqualEndsAReversedARangeAndAnyNMax)
{
    const struct {
        const char* name;
        std::map<std::string, const char*> texts;
        GraphParams expected;
    } cases[] = {
        {"lower bounds, zero n max",
         {{"nxA", "0"},
          {"axAMin", "0"},
          {"axAMax", "0"},
          {"axAStep", "0"},
          {"nxNMax", "0"},
          {"axNMax", "0"},
          {"nxX0", "0"},
          {"axX0", "0"},
          {"nxDispXMax", "0"},
          {"nxDispXMin", "0"},
          {"axDispXMax", "0"},
          {"axDispXMin", "0"}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"upper bounds, negative and fractional n max",
         {{"nxA", "4"},
          {"axAMin", "4"},
          {"axAMax", "4"},
          {"axAStep", "100000"},
          {"nxNMax", "-12"},
          {"axNMax", "2.5"},
          {"nxX0", "1"},
          {"axX0", "1"},
          {"nxDispXMax", "1"},
          {"nxDispXMin", "1"},
          {"axDispXMax", "1"},
          {"axDispXMin", "1"}},
         {1, 1, 4, -12, 1, 1, 1, 4, 4, 100000, 2.5, 1}},
        {"an a minimum above the maximum, kept as typed",
         {{"axAMin", "3.9"}, {"axAMax", "3.5"}, {"nxNMax", "-0.5"}},
         {0.0, 1.0, 3.9, -0.5, 0.5, 0.0, 1.0, 3.9, 3.5, 0.001, 1000.0, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(sameBits(enterAndAccept(c.texts), c.expected));
    }
}

// A press of OK with bad fields shows one message, for the first bad field
// in exchange order, puts the focus on that field with its text selected
// and keeps the dialog open; nothing is stored.
TEST_F(RunParamDialogTest, ReportsOnlyTheFirstBadFieldAndSelectsIt)
{
    const QString range01 = q("0 から 1 までの数値を入力してください。");
    const struct {
        const char* name;
        std::map<std::string, const char*> texts;
        const char* reported;
        QString message;
    } cases[] = {
        // a-X n max comes before N-X X[0] in the exchange, though after it
        // in the tab order.
        {"empty a-X n max before N-X X[0] of 2", {{"axNMax", ""}, {"nxX0", "2"}}, "axNMax", q(kNotANumber)},
        {"N-X X[0] of 2", {{"nxX0", "2"}}, "nxX0", range01},
        {"text in a field", {{"axAMax", "abc"}, {"axDispXMin", "7"}}, "axAMax", q(kNotANumber)},
        {"too large for a double", {{"nxNMax", "1e400"}}, "nxNMax", q(kNotANumber)},
        {"a just above 4", {{"nxA", "4.000001"}}, "nxA", q("0 から 4 までの数値を入力してください。")},
        {"an a step above 100000",
         {{"axAStep", "100000.5"}},
         "axAStep",
         q("0 から 100000 までの数値を入力してください。")},
        // The a-X display maximum comes before the N-X display minimum in
        // the exchange, though after it in the tab order.
        {"a-X display maximum before N-X display minimum",
         {{"nxDispXMin", "-1"}, {"axDispXMax", "1.5"}},
         "axDispXMax",
         range01},
        {"negative display minimum", {{"axDispXMin", "-0.1"}}, "axDispXMin", range01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto d = openDialog();
        for (const auto& [id, text] : c.texts)
            setText(*d, id, text);
        const auto seen = pressOk(*d);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
        EXPECT_EQ(seen[0].caption, q("Zarn"));
        EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(d->isVisible());
        QLineEdit* bad = edit(*d, c.reported);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == bad; }, 2000));
        EXPECT_EQ(bad->selectedText(), bad->text());
        EXPECT_EQ(bad->text().isEmpty(), !bad->hasSelectedText());
        EXPECT_TRUE(sameBits(d->params(), kDefaultGraphParams));
    }
}

TEST_F(RunParamDialogTest, CorrectingTheReportedFieldsLetsOkThrough)
{
    auto d = openDialog();
    setText(*d, "axNMax", "");
    setText(*d, "nxX0", "2");
    auto seen = pressOk(*d);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, q(kNotANumber));

    setText(*d, "axNMax", "250");
    seen = pressOk(*d);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, q("0 から 1 までの数値を入力してください。"));
    QLineEdit* x0 = edit(*d, "nxX0");
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == x0; }, 2000));
    EXPECT_EQ(x0->selectedText(), q("2"));
    // The a-X n max that already read well is not stored while X[0] is bad.
    EXPECT_TRUE(sameBits(d->params(), kDefaultGraphParams));

    setText(*d, "nxX0", "0.25");
    EXPECT_TRUE(pressOk(*d).empty());
    EXPECT_FALSE(d->isVisible());

    GraphParams expected = kDefaultGraphParams;
    expected.axNMax = 250.0;
    expected.nxX0 = 0.25;
    EXPECT_TRUE(sameBits(d->params(), expected));
}

// Values a zoom leaves behind need more than 15 digits; the dialog shows
// enough of them that OK on an untouched dialog changes no bit.
TEST_F(RunParamDialogTest, OkWithoutChangeKeepsEveryBit)
{
    const GraphParams odd{1.0 / 3.0,
                          2.0 / 3.0,
                          3.5671234000000002,
                          123456789.12345678,
                          0.1 + 0.7,
                          1e-17,
                          std::nextafter(1.0, 0.0),
                          0.1 + 0.2,
                          3.9400000000000004,
                          0.44 / 437.0,
                          1e300,
                          5e-324};
    auto d = openDialog(odd);
    const auto shown = shownTexts(*d);
    // The double nearest 3.5671234000000002 is 3.56712340000000028...
    EXPECT_EQ(shown.at("nxA"), "3.5671234000000003");
    EXPECT_EQ(shown.at("axAMin"), "0.30000000000000004");

    EXPECT_TRUE(pressOk(*d).empty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(sameBits(d->params(), odd));
}

// A value typed with 30 digits is kept whole: by OK, in the field when the
// dialog opens again, through the history and in the ordering of a display
// range. 3.5 + 10^-29 is the double 3.5 with the double nearest 10^-29
// beside it, as worked by hand.
TEST_F(RunParamDialogTest, ATypedDeepValueSurvivesOkReopeningAndTheHistory)
{
    const GraphParams stored = enterAndAccept({{"axAMin", "3.50000000000000000000000000001"},
                                               {"axAMax", "3.50000000000000000000000000002"},
                                               {"nxDispXMax", "0.50000000000000000000000000001"},
                                               {"nxDispXMin", "0.50000000000000000000000000002"}});
    EXPECT_TRUE(sameDeepValue(stored.axAMin, DeepNumber(3.5, 1e-29)));
    EXPECT_TRUE(sameDeepValue(stored.axAMax, DeepNumber(3.5, 2e-29)));
    // The larger of two values with the same double is the maximum.
    EXPECT_TRUE(sameDeepValue(stored.nxDispXMax, DeepNumber(0.5, 2e-29)));
    EXPECT_TRUE(sameDeepValue(stored.nxDispXMin, DeepNumber(0.5, 1e-29)));

    // A run with the set, a later edit back to the defaults, then back.
    ParamHistory history;
    history.push(stored);
    GraphParams current = kDefaultGraphParams;
    ASSERT_TRUE(history.back(current));
    EXPECT_TRUE(sameBits(current, stored));

    auto reopened = openDialog(current);
    const auto shown = shownTexts(*reopened);
    EXPECT_EQ(shown.at("axAMin"), "3.50000000000000000000000000001");
    EXPECT_EQ(shown.at("axAMax"), "3.50000000000000000000000000002");
    EXPECT_EQ(shown.at("nxDispXMax"), "0.50000000000000000000000000002");
    EXPECT_EQ(shown.at("nxDispXMin"), "0.50000000000000000000000000001");
    EXPECT_EQ(shown.at("nxA"), "3.9");
    EXPECT_TRUE(pressOk(*reopened).empty());
    EXPECT_TRUE(sameBits(reopened->params(), stored));
}

// A deep zoom's values carry arbitrary extra bits, some far below the
// double's last digit; OK on the untouched dialog keeps every one.
TEST_F(RunParamDialogTest, OkWithoutChangeKeepsDeepValuesWhole)
{
    GraphParams deep = kDefaultGraphParams;
    deep.axAMin = DeepNumber(3.5, 0x1.23456789abcdep-53);
    deep.axAMax = DeepNumber(3.5000000000000004, -0x1.fedcba9876543p-55);
    deep.axAStep = DeepNumber(1e-20, 0x1.5p-130);
    deep.axDispXMin = DeepNumber(0.25, 0x1p-100);  // needs more than 34 digits
    deep.nxA = DeepNumber(3.9, -0x1.0000000000001p-54);
    auto d = openDialog(deep);
    const auto shown = shownTexts(*d);
    EXPECT_EQ(shown.at("nxNMax"), "10000");
    EXPECT_GE(shown.at("axAMin").size(), 19);
    EXPECT_TRUE(pressOk(*d).empty());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_TRUE(sameBits(d->params(), deep));
}

// ---- The About box -----------------------------------------------------------

// ---- The display-settings dialog -------------------------------------------

class DisplaySettingsDialogTest : public ::testing::Test {
protected:
    std::unique_ptr<DisplaySettingsDialog> openDialog(const DisplaySettings& settings = {})
    {
        auto d = std::make_unique<DisplaySettingsDialog>(settings);
        openActive(*d);
        return d;
    }

    static QRadioButton* radio(const QDialog& d, const char* name)
    {
        return d.findChild<QRadioButton*>(QString::fromLatin1(name));
    }

    static QCheckBox* lyapunovBox(const QDialog& d) { return d.findChild<QCheckBox*>(QStringLiteral("lyapunov")); }

    static QComboBox* combo(const QDialog& d, const char* name)
    {
        return d.findChild<QComboBox*>(QString::fromLatin1(name));
    }

    std::vector<SeenMessage> pressOk(QDialog& d)
    {
        button(d, "ok")->click();
        QCoreApplication::processEvents();
        return m_boxes.take();
    }

    MessageBoxCatcher m_boxes;
};

// The dialog's layout, its switches' check boxes placed by the window.
TEST(DisplaySettingsDialogTemplate, TabOrderAndPlaces)
{
    const DialogTemplateRes* dialog = &DisplaySettingsDialog::dialogTemplate();
    EXPECT_STREQ(dialog->name, "displaySettingsDialog");
    EXPECT_STREQ(dialog->caption, "表示設定");
    std::vector<std::string> tabOrder;
    for (const DialogControlRes& control : dialog->controls) {
        if (control.style & DialogControlRes::TabStop)
            tabOrder.push_back(control.name ? control.name : "<unnamed>");
    }
    // The field first, the three ways of drawing as one group, the density's
    // colours, the exponent, the four plotting switches, then OK and Cancel.
    EXPECT_EQ(tabOrder, (std::vector<std::string>{"skip", "points", "density", "period", "colorMap", "densityScale",
                                                  "lyapunov", "clipToPlot", "roundTicks", "redrawAfterResize",
                                                  "redrawAtOnce", "ok", "cancel"}));
    int radios = 0;
    std::set<std::string> names;
    for (const DialogControlRes& control : dialog->controls) {
        SCOPED_TRACE(control.text);
        EXPECT_LE(control.x + control.cx, dialog->cx) << "inside the dialog";
        EXPECT_LE(control.y + control.cy, dialog->cy) << "inside the dialog";
        radios += control.kind == DialogControlRes::RadioButton;
        if (control.name) {
            EXPECT_TRUE(names.insert(control.name).second) << "named once: " << control.name;
        }
    }
    EXPECT_EQ(radios, 3);

    // The column of check boxes, one every 14 units from 140, and the
    // buttons under it, where the dialog has always had them.
    const struct {
        const char* name;
        int x, y, cx, cy;
    } placed[] = {
        {"lyapunov", 8, 140, 217, 12},          {"clipToPlot", 8, 154, 217, 12},   {"roundTicks", 8, 168, 217, 12},
        {"redrawAfterResize", 8, 182, 217, 12}, {"redrawAtOnce", 8, 196, 217, 12}, {"ok", 115, 216, 50, 14},
        {"cancel", 170, 216, 50, 14},
    };
    for (const auto& p : placed) {
        SCOPED_TRACE(p.name);
        const auto control = std::find_if(dialog->controls.begin(), dialog->controls.end(),
                                          [&](const auto& c) { return c.name && std::strcmp(c.name, p.name) == 0; });
        ASSERT_NE(control, dialog->controls.end());
        EXPECT_EQ(control->kind == DialogControlRes::CheckBox,
                  std::string(p.name) != "ok" && std::string(p.name) != "cancel");
        EXPECT_EQ((std::vector<int>{control->x, control->y, control->cx, control->cy}),
                  (std::vector<int>{p.x, p.y, p.cx, p.cy}));
    }
    EXPECT_EQ(dialog->cx, 230);
    EXPECT_EQ(dialog->cy, 236);
}

TEST_F(DisplaySettingsDialogTest, ShowsItsSettingsAndOkWithoutChangeKeepsThem)
{
    const DisplaySettings cases[] = {
        {},
        {500, Shading::Density, true},
        {kMaxSkippedIterates, Shading::Points, true},
        {500, Shading::Density, false, {ColorMap::Magma, DensityScale::Equalized}},
        {0, Shading::Density, false, {ColorMap::Cividis, DensityScale::Log}},
    };
    for (const DisplaySettings& settings : cases) {
        SCOPED_TRACE(settings.skip);
        auto d = openDialog(settings);
        EXPECT_EQ(combo(*d, "colorMap")->currentText(),
                  settings.densityLook.map == ColorMap::Grey
                      ? q("グレー")
                      : QString::fromLatin1(colorMapName(settings.densityLook.map).data()));
        EXPECT_EQ(combo(*d, "densityScale")->currentText(),
                  settings.densityLook.scale == DensityScale::Log ? q("対数") : q("ヒストグラム平坦化"));
        ASSERT_NE(edit(*d, "skip"), nullptr);
        ASSERT_NE(radio(*d, "points"), nullptr);
        ASSERT_NE(radio(*d, "density"), nullptr);
        ASSERT_NE(lyapunovBox(*d), nullptr);
        EXPECT_EQ(edit(*d, "skip")->text(), QString::number(settings.skip));
        EXPECT_EQ(radio(*d, "density")->isChecked(), settings.shading == Shading::Density);
        EXPECT_EQ(radio(*d, "points")->isChecked(), settings.shading == Shading::Points);
        EXPECT_EQ(lyapunovBox(*d)->isChecked(), settings.lyapunov);
        EXPECT_TRUE(pressOk(*d).empty());
        EXPECT_EQ(d->result(), QDialog::Accepted);
        EXPECT_EQ(d->settings(), settings);
    }
}

TEST_F(DisplaySettingsDialogTest, StoresWhatTheUserChoseOnlyOnOk)
{
    auto d = openDialog();
    edit(*d, "skip")->setText(QStringLiteral(" 500 "));
    radio(*d, "density")->click();
    EXPECT_FALSE(radio(*d, "points")->isChecked()) << "the two ways of drawing exclude each other";
    lyapunovBox(*d)->click();
    button(*d, "cancel")->click();
    EXPECT_EQ(d->result(), QDialog::Rejected);
    EXPECT_EQ(d->settings(), DisplaySettings{});

    d = openDialog();
    edit(*d, "skip")->setText(QStringLiteral(" 500 "));
    radio(*d, "density")->click();
    lyapunovBox(*d)->click();
    EXPECT_TRUE(pressOk(*d).empty());
    EXPECT_EQ(d->settings(), (DisplaySettings{500, Shading::Density, true}));

    // The density's colours: the five maps, grey first, and the two scales.
    d = openDialog();
    QComboBox* maps = combo(*d, "colorMap");
    ASSERT_EQ(maps->count(), 5);
    EXPECT_EQ(maps->itemText(0), q("グレー"));
    EXPECT_EQ(maps->itemText(1), QStringLiteral("viridis"));
    EXPECT_EQ(maps->itemText(4), QStringLiteral("cividis"));
    maps->setCurrentIndex(maps->findText(QStringLiteral("inferno")));
    QComboBox* scales = combo(*d, "densityScale");
    ASSERT_EQ(scales->count(), 2);
    scales->setCurrentIndex(scales->findText(q("ヒストグラム平坦化")));
    EXPECT_TRUE(pressOk(*d).empty());
    EXPECT_EQ(d->settings().densityLook, (DensityLook{ColorMap::Inferno, DensityScale::Equalized}));
}

// A bad count gets the dialog's own messages, the field the focus with its
// text selected, and stores nothing.
TEST_F(DisplaySettingsDialogTest, RefusesWhatIsNotAWholeNumberInRange)
{
    const QString notAWholeNumber = q("整数を入力してください。");
    const QString outOfRange = q("0 から 1000000000 までの整数を入力してください。");
    const struct {
        const char* text;
        QString message;
    } cases[] = {
        {"", notAWholeNumber},      {"abc", notAWholeNumber},
        {"1.5", notAWholeNumber},   {"1e3", notAWholeNumber},
        {"-0", notAWholeNumber},    {"-1", outOfRange},
        {"1000000001", outOfRange}, {"99999999999999999999999", outOfRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const DisplaySettings opened{7, Shading::Density, false};
        auto d = openDialog(opened);
        QLineEdit* field = edit(*d, "skip");
        field->setText(q(c.text));
        lyapunovBox(*d)->click();
        const auto seen = pressOk(*d);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, c.message);
        EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 2000));
        EXPECT_EQ(field->selectedText(), field->text());
        EXPECT_EQ(d->settings(), opened);
    }
}

TEST(AboutDialogTest, ShowsIconVersionAndTwoLinesLaidOutFromTemplate)
{
    AboutDialog d;
    openActive(d);
    EXPECT_EQ(d.objectName(), QStringLiteral("aboutDialog"));
    EXPECT_EQ(d.windowTitle(), q("ﾊﾞｰｼﾞｮﾝ情報(Zarn)"));
    const QFont font = d.font();
    EXPECT_EQ(d.size(), dialogUnitsToPixels(font, 0, 0, 214, 95).size());

    QLabel* icon = nullptr;
    std::map<QString, QLabel*> texts;
    for (QLabel* label : d.findChildren<QLabel*>()) {
        if (!label->pixmap().isNull())
            icon = label;
        else
            texts[label->text()] = label;
    }
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    // Placed by the template, and at least as large as its picture, which
    // the template's size cuts short with small fonts.
    const QRect placed = dialogUnitsToPixels(font, 5, 5, 18, 20);
    EXPECT_EQ(icon->geometry(), QRect(placed.topLeft(), placed.size().expandedTo(QSize(32, 32))));

    const struct {
        const char* text;
        int y;
    } lines[] = {
        {"Zarn Version 1.0", 5},
        {"ロジスティック写像を探るプログラム", 25},
        {"作成: Zarn 開発者一同", 40},
    };
    EXPECT_EQ(texts.size(), std::size(lines));
    for (const auto& l : lines) {
        SCOPED_TRACE(l.text);
        QLabel* label = texts[q(l.text)];
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->geometry(), dialogUnitsToPixels(font, 35, l.y, 170, 8));
        EXPECT_TRUE(label->alignment() & Qt::AlignHCenter);
    }

    QPushButton* ok = button(d, "ok");
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), q("OK"));
    EXPECT_EQ(ok->geometry(), dialogUnitsToPixels(font, 90, 70, 32, 14));
    EXPECT_TRUE(ok->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), ok);
}

TEST(AboutDialogTest, EveryWayOfClosingCloses)
{
    enum class Close { OkButton, Enter, Escape, CloseBox };
    const struct {
        const char* name;
        Close how;
    } cases[] = {
        {"OK button", Close::OkButton},
        {"Enter", Close::Enter},
        {"Escape", Close::Escape},
        {"close box", Close::CloseBox},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        AboutDialog d;
        openActive(d);
        switch (c.how) {
        case Close::OkButton:
            button(d, "ok")->click();
            break;
        case Close::Enter:
            QTest::keyClick(&d, Qt::Key_Return);
            break;
        case Close::Escape:
            QTest::keyClick(&d, Qt::Key_Escape);
            break;
        case Close::CloseBox:
            d.close();
            break;
        }
        EXPECT_FALSE(d.isVisible());
    }
}

// ---- What every template dialog does ----------------------------------------

// A template with what the program's own two do not show: an "&" in labels
// with and without NoPrefix, a left-aligned edit and a push button that is
// neither OK nor Cancel.
constexpr const char* kOtherButton = "more";
constexpr const char* kLeftEdit = "leftEdit";
constexpr const char* kPlainLabel = "plainLabel";
constexpr const char* kNoPrefixLabel = "noPrefixLabel";
constexpr DialogControlRes kSampleControls[] = {
    {DialogControlRes::Static, kPlainLabel, "&Tools", 5, 5, 80, 10, 0},
    {DialogControlRes::Static, kNoPrefixLabel, "R&D", 5, 20, 80, 10, DialogControlRes::NoPrefix},
    {DialogControlRes::Edit, kLeftEdit, "", 5, 35, 80, 14, DialogControlRes::TabStop},
    {DialogControlRes::PushButton, kOtherButton, "More", 5, 55, 40, 14, DialogControlRes::TabStop},
    {DialogControlRes::DefPushButton, "ok", "OK", 50, 55, 40, 14, DialogControlRes::TabStop},
};
constexpr DialogTemplateRes kSampleTemplate{"sampleDialog", "SampleDialog", "Sample", 100, 80, 0, kSampleControls};

TEST(TemplateDialogTest, LabelsDropMnemonicsUnlessNoPrefix)
{
    TemplateDialog d(kSampleTemplate);
    EXPECT_EQ(d.objectName(), QStringLiteral("sampleDialog"));
    auto* plain = qobject_cast<QLabel*>(d.control(kPlainLabel));
    auto* noPrefix = qobject_cast<QLabel*>(d.control(kNoPrefixLabel));
    ASSERT_NE(plain, nullptr);
    ASSERT_NE(noPrefix, nullptr);
    EXPECT_EQ(plain->text(), q("Tools"));
    EXPECT_EQ(noPrefix->text(), q("R&D"));
    // Without a point size of its own the template keeps the application's.
    EXPECT_EQ(d.font().pointSize(), QApplication::font().pointSize());
    auto* left = qobject_cast<QLineEdit*>(d.control(kLeftEdit));
    ASSERT_NE(left, nullptr);
    EXPECT_TRUE(left->alignment() & Qt::AlignLeft);
    EXPECT_EQ(d.control("noSuchControl"), nullptr);
}

// Enter presses the focused button even when it is neither OK nor Cancel;
// such a button closes nothing by itself.
TEST(TemplateDialogTest, EnterPressesTheFocusedButton)
{
    TemplateDialog d(kSampleTemplate);
    openActive(d);
    auto* more = qobject_cast<QPushButton*>(d.control(kOtherButton));
    ASSERT_NE(more, nullptr);
    int pressed = 0;
    QObject::connect(more, &QPushButton::clicked, &d, [&pressed] { ++pressed; });

    d.focusControl(d.control(kOtherButton));
    ASSERT_EQ(QApplication::focusWidget(), more);
    QTest::keyClick(more, Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    EXPECT_TRUE(d.isVisible());

    d.focusControl(d.control(kLeftEdit));
    QTest::keyClick(d.control(kLeftEdit), Qt::Key_Return);
    EXPECT_EQ(pressed, 1);
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

// focusControl brings the dialog back to the front when another window has
// the keyboard, as after a message box, and selects the field's text.
TEST(TemplateDialogTest, FocusControlActivatesTheDialogAndSelectsAll)
{
    TemplateDialog d(kSampleTemplate);
    d.show();
    auto* field = qobject_cast<QLineEdit*>(d.control(kLeftEdit));
    ASSERT_NE(field, nullptr);
    field->setText(q("0.75"));
    d.control("ok")->setFocus();

    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    d.focusControl(d.control(kLeftEdit));
    EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }, 2000));
    EXPECT_EQ(QApplication::activeWindow(), &d);
    EXPECT_EQ(field->selectedText(), q("0.75"));
}

}  // namespace
