// The run-parameter dialog as the user meets it: opened by its command,
// driven from inside its modal loop, and judged by what ends up in the
// current parameter set.

#include "zarn_fixture.h"

#include "res/resource.h"

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

// Failure messages show texts, not their UTF-16 units.
static void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace {

// A message box the dialog showed, as the user saw it.
struct SeenMessage {
    QString text;
    QString caption;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// Closes every message box that comes up while it lives and keeps what
// each one said. The boxes are modal and block the press of OK that opened
// them, so they have to be answered from the event loop they run.
class MessageBoxCatcher {
public:
    explicit MessageBoxCatcher(QObject* context)
    {
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, context, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            m_seen.push_back({box->text(), box->windowTitle(), box->icon()});
            box->accept();
        });
        m_timer.start();
    }
    const std::vector<SeenMessage>& Seen() const { return m_seen; }

private:
    QTimer m_timer;
    std::vector<SeenMessage> m_seen;
};

bool SameBits(const GraphParams& a, const GraphParams& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

QString Q(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

const char* const kNotANumber = "数値を入力してください。";

class DialogTest : public ZarnFixture {
protected:
    // Opens the dialog through its command and calls drive with it from
    // inside the modal loop. A dialog that drive leaves open is cancelled,
    // so a failing check never hangs the test. Returns whether the dialog
    // came up at all.
    bool WithDialog(const std::function<void(QDialog*)>& drive)
    {
        bool opened = false;
        QTimer::singleShot(0, m_frame->MainWindow(), [&] {
            QPointer<QDialog> dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!dialog)
                return;
            opened = true;
            // As on a desktop, the dialog that opens is the active window.
            // (qWaitForWindowActive would also accept the main window.)
            dialog->activateWindow();
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == dialog; }));
            drive(dialog);
            if (dialog && dialog->isVisible())
                dialog->reject();
        });
        Send(ID_PARAM_SETTINGS);
        return opened;
    }

    static QLineEdit* Edit(QDialog* d, UINT id)
    {
        return d->findChild<QLineEdit*>(QStringLiteral("control%1").arg(id));
    }
    static QPushButton* Button(QDialog* d, UINT id)
    {
        return d->findChild<QPushButton*>(QStringLiteral("control%1").arg(id));
    }
    static void SetText(QDialog* d, UINT id, const char* text)
    {
        QLineEdit* edit = Edit(d, id);
        ASSERT_NE(edit, nullptr) << id;
        edit->setText(Q(text));
    }

    // Presses OK and answers the message boxes it brings up.
    std::vector<SeenMessage> PressOk(QDialog* d)
    {
        MessageBoxCatcher catcher(d);
        Button(d, IDOK)->click();
        QCoreApplication::processEvents();
        return catcher.Seen();
    }

    // Types the texts into a fresh dialog and presses OK, which must close it.
    void EnterAndAccept(const std::map<UINT, const char*>& texts)
    {
        bool closed = false;
        ASSERT_TRUE(WithDialog([&](QDialog* d) {
            for (const auto& [id, text] : texts)
                SetText(d, id, text);
            const auto seen = PressOk(d);
            for (const SeenMessage& m : seen)
                ADD_FAILURE() << "unexpected message: " << m.text.toStdString();
            closed = !d->isVisible();
        }));
        EXPECT_TRUE(closed);
    }

    std::map<UINT, QString> ShownTexts()
    {
        std::map<UINT, QString> shown;
        EXPECT_TRUE(WithDialog([&](QDialog* d) {
            for (UINT id = IDC_EDIT_NX_A; id <= IDC_EDIT_AX_DISP_XMIN; ++id)
                shown[id] = Edit(d, id) ? Edit(d, id)->text() : QStringLiteral("<missing>");
        }));
        return shown;
    }
};

// Dialog units of the dialog's own font: a quarter of the average width of
// the Latin letters, an eighth of the font's height.
QRect DialogUnitsToPixels(const QFont& font, int x, int y, int cx, int cy)
{
    const QFontMetrics fm(font);
    const int letters = fm.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int bx = (letters / 26 + 1) / 2;
    const int by = fm.height();
    return QRect(x * bx / 4, y * by / 8, cx * bx / 4, cy * by / 8);
}

TEST_F(DialogTest, LaidOutFromTemplateInDialogUnits)
{
    ASSERT_TRUE(WithDialog([&](QDialog* d) {
        EXPECT_EQ(d->windowTitle(), Q("実行パラメータの設定"));
        const QFont font = d->font();
        EXPECT_EQ(d->size(), DialogUnitsToPixels(font, 0, 0, 289, 150).size());

        struct Placed {
            UINT id;
            int x, y, cx, cy;
        };
        const Placed placed[] = {
            {IDOK, 95, 130, 50, 14},           {IDCANCEL, 150, 130, 50, 14},
            {IDC_EDIT_NX_A, 70, 15, 65, 12},   {IDC_EDIT_AX_AMIN, 210, 15, 65, 14},
            {IDC_EDIT_NX_X0, 70, 45, 65, 14},  {IDC_EDIT_AX_DISP_XMIN, 210, 105, 65, 14},
        };
        for (const Placed& p : placed) {
            QWidget* w = d->findChild<QWidget*>(QStringLiteral("control%1").arg(p.id));
            ASSERT_NE(w, nullptr) << p.id;
            EXPECT_EQ(w->geometry(), DialogUnitsToPixels(font, p.x, p.y, p.cx, p.cy)) << p.id;
        }
        EXPECT_EQ(Button(d, IDOK)->text(), Q("OK"));
        EXPECT_EQ(Button(d, IDCANCEL)->text(), Q("ｷｬﾝｾﾙ"));
        EXPECT_TRUE(Button(d, IDOK)->isDefault());

        std::map<QString, QRect> groups;
        for (QGroupBox* g : d->findChildren<QGroupBox*>())
            groups[g->title()] = g->geometry();
        ASSERT_EQ(groups.size(), 2u);
        ASSERT_TRUE(groups.count(Q("N-Xグラフ")));
        ASSERT_TRUE(groups.count(Q("a-Xグラフ")));
        EXPECT_EQ(groups[Q("N-Xグラフ")], DialogUnitsToPixels(font, 10, 5, 135, 90));
        EXPECT_EQ(groups[Q("a-Xグラフ")], DialogUnitsToPixels(font, 150, 5, 135, 120));

        // The formula stands below the N-X box, outside both boxes.
        QLabel* formula = nullptr;
        for (QLabel* l : d->findChildren<QLabel*>())
            if (l->text() == Q("カオスの式  X[n]=a*X[n-1]*(1-X[n-1])"))
                formula = l;
        ASSERT_NE(formula, nullptr);
        EXPECT_GT(formula->geometry().top(), groups[Q("N-Xグラフ")].bottom());
        EXPECT_FALSE(formula->geometry().intersects(groups[Q("N-Xグラフ")]));
        EXPECT_FALSE(formula->geometry().intersects(groups[Q("a-Xグラフ")]));
        EXPECT_TRUE(formula->alignment() & Qt::AlignLeft);

        for (UINT id = IDC_EDIT_NX_A; id <= IDC_EDIT_AX_DISP_XMIN; ++id) {
            QLineEdit* edit = Edit(d, id);
            ASSERT_NE(edit, nullptr) << id;
            EXPECT_TRUE(edit->alignment() & Qt::AlignRight) << id;
        }
    }));
}

TEST_F(DialogTest, OkHasFocusAndTabRunsOkCancelThenEditsByAscendingId)
{
    ASSERT_TRUE(WithDialog([&](QDialog* d) {
        ASSERT_EQ(QApplication::focusWidget(), Button(d, IDOK));

        std::vector<QWidget*> expected = {Button(d, IDOK), Button(d, IDCANCEL)};
        for (UINT id = IDC_EDIT_NX_A; id <= IDC_EDIT_AX_DISP_XMIN; ++id)
            expected.push_back(Edit(d, id));

        std::vector<QWidget*> chain;
        QWidget* w = Button(d, IDOK);
        do {
            if (w->focusPolicy() & Qt::TabFocus)
                chain.push_back(w);
            w = w->nextInFocusChain();
        } while (w && w != Button(d, IDOK) && chain.size() < 100);
        EXPECT_EQ(chain, expected);

        // The Tab key itself follows that chain.
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Button(d, IDCANCEL));
        QTest::keyClick(d->focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Edit(d, IDC_EDIT_NX_A));
        QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
        QTest::keyClick(d->focusWidget(), Qt::Key_Backtab);
        EXPECT_EQ(QApplication::focusWidget(), Edit(d, IDC_EDIT_AX_DISP_XMIN));
    }));
}

TEST_F(DialogTest, ShowsTheDefaultsAsShortNumbers)
{
    const std::map<UINT, QString> expected = {
        {IDC_EDIT_NX_A, "3.9"},        {IDC_EDIT_AX_AMIN, "3.5"},        {IDC_EDIT_AX_AMAX, "3.94"},
        {IDC_EDIT_AX_ASTEP, "0.001"},  {IDC_EDIT_NX_NMAX, "10000"},      {IDC_EDIT_NX_X0, "0.5"},
        {IDC_EDIT_AX_NMAX, "1000"},    {IDC_EDIT_AX_X0, "0.5"},          {IDC_EDIT_NX_DISP_XMAX, "1"},
        {IDC_EDIT_NX_DISP_XMIN, "0"},  {IDC_EDIT_AX_DISP_XMAX, "1"},     {IDC_EDIT_AX_DISP_XMIN, "0"},
    };
    EXPECT_EQ(ShownTexts(), expected);
}

// Every way of closing the dialog, with an edit made first: only OK (the
// button, or Enter anywhere but on the Cancel button) stores it.
TEST_F(DialogTest, OnlyOkStoresAndEnterPressesIt)
{
    enum class Close { OkButton, EnterInField, EnterOnDialog, CancelButton, EnterOnCancel, Escape, CloseBox };
    const struct {
        const char* name;
        Close how;
        bool stores;
    } cases[] = {
        {"OK button", Close::OkButton, true},         {"Enter in a field", Close::EnterInField, true},
        {"Enter on the dialog", Close::EnterOnDialog, true}, {"Cancel button", Close::CancelButton, false},
        {"Enter on the focused Cancel button", Close::EnterOnCancel, false},
        {"Escape", Close::Escape, false},             {"close box", Close::CloseBox, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_curParams = kDefaultGraphParams;
        bool closed = false;
        ASSERT_TRUE(WithDialog([&](QDialog* d) {
            SetText(d, IDC_EDIT_NX_A, "2.5");
            SetText(d, IDC_EDIT_AX_NMAX, "77");
            switch (c.how) {
            case Close::OkButton: Button(d, IDOK)->click(); break;
            case Close::EnterInField:
                Edit(d, IDC_EDIT_AX_NMAX)->setFocus();
                QTest::keyClick(Edit(d, IDC_EDIT_AX_NMAX), Qt::Key_Return);
                break;
            case Close::EnterOnDialog: QTest::keyClick(d, Qt::Key_Return); break;
            case Close::CancelButton: Button(d, IDCANCEL)->click(); break;
            case Close::EnterOnCancel:
                QTest::keyClick(Button(d, IDOK), Qt::Key_Tab);
                ASSERT_EQ(QApplication::focusWidget(), Button(d, IDCANCEL));
                QTest::keyClick(Button(d, IDCANCEL), Qt::Key_Return);
                break;
            case Close::Escape: QTest::keyClick(d, Qt::Key_Escape); break;
            case Close::CloseBox: d->close(); break;
            }
            closed = !d->isVisible();
        }));
        EXPECT_TRUE(closed);
        GraphParams expected = kDefaultGraphParams;
        if (c.stores) {
            expected.nxA = 2.5;
            expected.axNMax = 77.0;
        }
        EXPECT_TRUE(SameBits(g_curParams, expected));
    }
}

TEST_F(DialogTest, DisplayRangesAreStoredInOrderAndShownSo)
{
    EnterAndAccept({{IDC_EDIT_NX_DISP_XMAX, "0.2"}, {IDC_EDIT_NX_DISP_XMIN, "0.8"},
                    {IDC_EDIT_AX_DISP_XMAX, "0.25"}, {IDC_EDIT_AX_DISP_XMIN, "0.75"}});
    EXPECT_EQ(g_curParams.nxDispXMin, 0.2);
    EXPECT_EQ(g_curParams.nxDispXMax, 0.8);
    EXPECT_EQ(g_curParams.axDispXMin, 0.25);
    EXPECT_EQ(g_curParams.axDispXMax, 0.75);

    const auto shown = ShownTexts();
    EXPECT_EQ(shown.at(IDC_EDIT_NX_DISP_XMAX), "0.8");
    EXPECT_EQ(shown.at(IDC_EDIT_NX_DISP_XMIN), "0.2");
    EXPECT_EQ(shown.at(IDC_EDIT_AX_DISP_XMAX), "0.75");
    EXPECT_EQ(shown.at(IDC_EDIT_AX_DISP_XMIN), "0.25");
}

TEST_F(DialogTest, AcceptsBoundsEqualEndsAReversedARangeAndAnyNMax)
{
    const struct {
        const char* name;
        std::map<UINT, const char*> texts;
        GraphParams expected;
    } cases[] = {
        {"lower bounds, zero n max",
         {{IDC_EDIT_NX_A, "0"}, {IDC_EDIT_AX_AMIN, "0"}, {IDC_EDIT_AX_AMAX, "0"}, {IDC_EDIT_AX_ASTEP, "0"},
          {IDC_EDIT_NX_NMAX, "0"}, {IDC_EDIT_AX_NMAX, "0"}, {IDC_EDIT_NX_X0, "0"}, {IDC_EDIT_AX_X0, "0"},
          {IDC_EDIT_NX_DISP_XMAX, "0"}, {IDC_EDIT_NX_DISP_XMIN, "0"}, {IDC_EDIT_AX_DISP_XMAX, "0"},
          {IDC_EDIT_AX_DISP_XMIN, "0"}},
         {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"upper bounds, negative and fractional n max",
         {{IDC_EDIT_NX_A, "4"}, {IDC_EDIT_AX_AMIN, "4"}, {IDC_EDIT_AX_AMAX, "4"}, {IDC_EDIT_AX_ASTEP, "100000"},
          {IDC_EDIT_NX_NMAX, "-12"}, {IDC_EDIT_AX_NMAX, "2.5"}, {IDC_EDIT_NX_X0, "1"}, {IDC_EDIT_AX_X0, "1"},
          {IDC_EDIT_NX_DISP_XMAX, "1"}, {IDC_EDIT_NX_DISP_XMIN, "1"}, {IDC_EDIT_AX_DISP_XMAX, "1"},
          {IDC_EDIT_AX_DISP_XMIN, "1"}},
         {1, 1, 4, -12, 1, 1, 1, 4, 4, 100000, 2.5, 1}},
        {"a minimum above the maximum, kept as typed",
         {{IDC_EDIT_AX_AMIN, "3.9"}, {IDC_EDIT_AX_AMAX, "3.5"}, {IDC_EDIT_NX_NMAX, "-0.5"}},
         {0.0, 1.0, 3.9, -0.5, 0.5, 0.0, 1.0, 3.9, 3.5, 0.001, 1000.0, 0.5}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_curParams = kDefaultGraphParams;
        EnterAndAccept(c.texts);
        EXPECT_TRUE(SameBits(g_curParams, c.expected));
    }
}

// A press of OK with bad fields shows one message, for the first bad field
// in exchange order, puts the focus on that field with its text selected
// and keeps the dialog open; nothing is stored.
TEST_F(DialogTest, ReportsOnlyTheFirstBadFieldAndSelectsIt)
{
    const QString range01 = Q("0 から 1 までの数値を入力してください。");
    const struct {
        const char* name;
        std::map<UINT, const char*> texts;
        UINT reported;
        QString message;
    } cases[] = {
        // a-X n max comes before N-X X[0] in the exchange, though after it
        // in the tab order.
        {"empty a-X n max before N-X X[0] of 2", {{IDC_EDIT_AX_NMAX, ""}, {IDC_EDIT_NX_X0, "2"}},
         IDC_EDIT_AX_NMAX, Q(kNotANumber)},
        {"N-X X[0] of 2", {{IDC_EDIT_NX_X0, "2"}}, IDC_EDIT_NX_X0, range01},
        {"text in a field", {{IDC_EDIT_AX_AMAX, "abc"}, {IDC_EDIT_AX_DISP_XMIN, "7"}}, IDC_EDIT_AX_AMAX,
         Q(kNotANumber)},
        {"too large for a double", {{IDC_EDIT_NX_NMAX, "1e400"}}, IDC_EDIT_NX_NMAX, Q(kNotANumber)},
        {"a just above 4", {{IDC_EDIT_NX_A, "4.000001"}}, IDC_EDIT_NX_A,
         Q("0 から 4 までの数値を入力してください。")},
        {"a step above 100000", {{IDC_EDIT_AX_ASTEP, "100000.5"}}, IDC_EDIT_AX_ASTEP,
         Q("0 から 100000 までの数値を入力してください。")},
        {"negative display minimum", {{IDC_EDIT_AX_DISP_XMIN, "-0.1"}}, IDC_EDIT_AX_DISP_XMIN, range01},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_curParams = kDefaultGraphParams;
        ASSERT_TRUE(WithDialog([&](QDialog* d) {
            for (const auto& [id, text] : c.texts)
                SetText(d, id, text);
            const auto seen = PressOk(d);
            ASSERT_EQ(seen.size(), 1u);
            EXPECT_EQ(seen[0].text, c.message);
            EXPECT_EQ(seen[0].caption, Q("Zarn"));
            EXPECT_EQ(seen[0].icon, QMessageBox::Warning);
            EXPECT_TRUE(d->isVisible());
            QLineEdit* bad = Edit(d, c.reported);
            EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == bad; }, 2000));
            EXPECT_EQ(bad->selectedText(), bad->text());
            EXPECT_EQ(bad->text().isEmpty(), !bad->hasSelectedText());
        }));
        EXPECT_TRUE(SameBits(g_curParams, kDefaultGraphParams));
    }
}

TEST_F(DialogTest, CorrectingTheReportedFieldsLetsOkThrough)
{
    ASSERT_TRUE(WithDialog([&](QDialog* d) {
        SetText(d, IDC_EDIT_AX_NMAX, "");
        SetText(d, IDC_EDIT_NX_X0, "2");
        auto seen = PressOk(d);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, Q(kNotANumber));

        SetText(d, IDC_EDIT_AX_NMAX, "250");
        seen = PressOk(d);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, Q("0 から 1 までの数値を入力してください。"));
        QLineEdit* x0 = Edit(d, IDC_EDIT_NX_X0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::focusWidget() == x0; }, 2000));
        EXPECT_EQ(x0->selectedText(), Q("2"));

        SetText(d, IDC_EDIT_NX_X0, "0.25");
        EXPECT_TRUE(PressOk(d).empty());
        EXPECT_FALSE(d->isVisible());
    }));
    GraphParams expected = kDefaultGraphParams;
    expected.axNMax = 250.0;
    expected.nxX0 = 0.25;
    EXPECT_TRUE(SameBits(g_curParams, expected));
}

// Values a zoom leaves behind need more than 15 digits; the dialog shows
// enough of them that OK on an untouched dialog changes no bit.
TEST_F(DialogTest, OkWithoutChangeKeepsEveryBit)
{
    const GraphParams odd{
        1.0 / 3.0, 2.0 / 3.0, 3.5671234000000002, 123456789.12345678, 0.1 + 0.7,
        1e-17, std::nextafter(1.0, 0.0), 0.1 + 0.2, 3.9400000000000004,
        0.44 / 437.0, 1e300, 5e-324};
    g_curParams = odd;
    const auto shown = ShownTexts();
    // The double nearest 3.5671234000000002 is 3.56712340000000028...
    EXPECT_EQ(shown.at(IDC_EDIT_NX_A), "3.5671234000000003");
    EXPECT_EQ(shown.at(IDC_EDIT_AX_AMIN), "0.30000000000000004");

    ASSERT_TRUE(WithDialog([&](QDialog* d) { EXPECT_TRUE(PressOk(d).empty()); }));
    EXPECT_TRUE(SameBits(g_curParams, odd));
}

} // namespace
