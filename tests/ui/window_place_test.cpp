// Window tests of the kept window place against a screen of known size: a
// settings file can hold any numbers (a damaged file, one copied from a
// machine with a larger screen), and the window must still open on the
// screen at a size it can draw. Runs on the offscreen platform with one
// configured 1600 x 1200 screen, in a settings folder of its own. The kept
// bars and docks likewise: a damaged state must neither crash the window nor
// hold up its start, and gives the first start's bars.

#include "engine/model/explorer_state.h"
#include "ui/main_window.h"
#include "ui/orbit_panel.h"
#include "ui/plot_widget.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QIODevice>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

#include <cstdlib>

namespace {

const QRect kScreen(0, 0, 1600, 1200);
// Two thirds of the screen, in its middle, worked by hand.
const QRect kFirstStart(267, 200, 1066, 800);

// Qt's own record of a window place (as saveGeometry writes it) with every
// rectangle in it replaced by place: the record another session's window
// would have left at that place.
QByteArray keptPlace(const QRect& place)
{
    QByteArray original;
    {
        ExplorerState state;
        MainWindow window(state);
        window.setGeometry(100, 100, 640, 480);
        original = window.saveGeometry();
    }
    QDataStream in(original);
    in.setVersion(QDataStream::Qt_4_0);
    quint32 magic = 0;
    quint16 major = 0, minor = 0;
    QRect frame, normal, geometry;
    qint32 screenNumber = 0, screenWidth = 0;
    quint8 maximized = 0, fullScreen = 0;
    in >> magic >> major >> minor >> frame >> normal >> screenNumber >> maximized >> fullScreen >> screenWidth;
    const bool hasGeometry = !in.atEnd();
    QByteArray damaged;
    QDataStream out(&damaged, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_4_0);
    out << magic << major << minor << place << place << screenNumber << maximized << fullScreen << screenWidth;
    if (hasGeometry)
        out << place;
    return damaged;
}

TEST(WindowPlace, TheScreenIsTheConfiguredOne)
{
    ASSERT_NE(QGuiApplication::primaryScreen(), nullptr);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), kScreen);
}

TEST(WindowPlace, AKeptPlaceIsCheckedAgainstTheScreenBeforeUse)
{
    const struct {
        const char* what;
        QRect kept;
        QRect expected;
    } cases[] = {
        {"fits", QRect(40, 50, 700, 500), QRect(40, 50, 700, 500)},
        {"fills the screen exactly", QRect(0, 0, 1600, 1200), QRect(0, 0, 1600, 1200)},
        {"huge", QRect(0, 0, 2000000000, 2000000000), kFirstStart},
        {"one pixel too wide", QRect(0, 0, 1601, 600), kFirstStart},
        {"one pixel too high", QRect(0, 0, 800, 1201), kFirstStart},
        {"negative size", QRect(100, 100, -500, -400), kFirstStart},
        {"zero size", QRect(100, 100, 0, 0), kFirstStart},
        // Moved onto the screen at their size (Qt's own restore already
        // moves a title bar above the screen down; where exactly is its
        // business).
        {"partly off to the right and top", QRect(1200, -100, 800, 600), QRect()},
        {"partly off to the left and bottom", QRect(-300, 900, 700, 500), QRect()},
        {"partly off to the right only", QRect(1000, 300, 800, 600), QRect(800, 300, 800, 600)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("mainWindow/geometry"), keptPlace(c.kept));
        }
        ExplorerState state;
        MainWindow window(state);
        if (c.expected.isNull())
            EXPECT_EQ(window.geometry().size(), c.kept.size());
        else
            EXPECT_EQ(window.geometry(), c.expected);
        EXPECT_TRUE(kScreen.contains(window.geometry()));
        // It shows, with a canvas of its own size.
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        EXPECT_LE(window.plotWidget()->picture().width(), kScreen.width());
    }
}

// A place wholly off the screen comes back onto it at its size.
TEST(WindowPlace, APlaceOffTheScreenComesOntoItAtItsSize)
{
    const QRect offScreen[] = {QRect(5000, 5000, 800, 600), QRect(-4000, 300, 640, 480), QRect(200, -3000, 500, 400)};
    for (const QRect& kept : offScreen) {
        SCOPED_TRACE(kept.x());
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("mainWindow/geometry"), keptPlace(kept));
        }
        ExplorerState state;
        MainWindow window(state);
        EXPECT_EQ(window.geometry().size(), kept.size());
        EXPECT_TRUE(kScreen.contains(window.geometry()));
    }
}

TEST(WindowPlace, FittedGeometryKeepsSizeAndMovesOnlyWhatLiesOff)
{
    const QRect available(100, 30, 1000, 700);
    const struct {
        QRect kept;
        QRect expected;
    } cases[] = {
        {QRect(150, 40, 400, 300), QRect(150, 40, 400, 300)},
        {QRect(0, 0, 400, 300), QRect(100, 30, 400, 300)},
        {QRect(900, 600, 400, 300), QRect(700, 430, 400, 300)},
        {QRect(100, 30, 1000, 700), QRect(100, 30, 1000, 700)},
        {QRect(100, 30, 1001, 700), QRect()},
        {QRect(100, 30, 1000, 701), QRect()},
        {QRect(100, 30, -1, 50), QRect()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainWindow::fittedGeometry(c.kept, available), c.expected)
            << c.kept.x() << "," << c.kept.y() << " " << c.kept.width() << "x" << c.kept.height();
}

// Closes a window whose toolbar sits on the left and whose orbit panel
// shows: the settings then hold the program's own record of both.
void keepMovedBars()
{
    QSettings().clear();
    ExplorerState state;
    MainWindow window(state);
    window.setGeometry(40, 50, 700, 500);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.addToolBar(Qt::LeftToolBarArea, window.toolBar());
    window.orbitPanel()->show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.close());
}

TEST(WindowPlace, TheKeptBarsAndDocksComeBack)
{
    keepMovedBars();
    ExplorerState state;
    MainWindow window(state);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(window.toolBarArea(window.toolBar()), Qt::LeftToolBarArea);
    EXPECT_FALSE(window.orbitPanel()->isHidden());
}

// The program's own kept state with one byte changed, everything else in
// the settings file as the program left it. Qt's reader takes the dock
// area's number as an index into its four areas (out of bounds: a crash at
// every start) and the counts of toolbar lines and of a line's toolbars as
// loop bounds (minutes of reading past the record's end).
TEST(WindowPlace, ADamagedStateGivesTheFirstStartsBarsAndDocks)
{
    const struct {
        const char* what;
        int offset;
        char value;
    } cases[] = {
        {"dock area number, high byte", 13, char(0xFF)},
        {"dock area number, high byte 0x01", 13, char(0x01)},
        {"dock area number, second byte", 14, char(0x80)},
        {"dock area number, low byte", 16, char(0x7F)},
        {"toolbar lines", 98, char(0x7F)},
        {"toolbars in a line", 106, char(0x7F)},
        {"version mark", 0, char(0xFF)},
        {"last byte", -1, char(0x55)},
    };
    keepMovedBars();
    const QByteArray kept = QSettings().value(QStringLiteral("mainWindow/state")).toByteArray();
    // The offsets are those of the record this window writes: its dock area
    // number (1, the right) and each count (1) where the cases change them.
    ASSERT_GE(kept.size(), 110);
    EXPECT_EQ(kept.mid(13, 4), QByteArray::fromHex("00000001"));
    EXPECT_EQ(kept.mid(98, 4), QByteArray::fromHex("00000001"));
    EXPECT_EQ(kept.mid(106, 4), QByteArray::fromHex("00000001"));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        keepMovedBars();
        {
            QSettings settings;
            QByteArray damaged = settings.value(QStringLiteral("mainWindow/state")).toByteArray();
            ASSERT_EQ(damaged, kept);
            const int at = c.offset < 0 ? damaged.size() + c.offset : c.offset;
            ASSERT_NE(damaged[at], c.value);
            damaged[at] = c.value;
            settings.setValue(QStringLiteral("mainWindow/state"), damaged);
        }
        ExplorerState state;
        MainWindow window(state);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QCoreApplication::processEvents();
        EXPECT_EQ(window.toolBarArea(window.toolBar()), Qt::TopToolBarArea);
        EXPECT_FALSE(window.toolBar()->isHidden());
        EXPECT_TRUE(window.orbitPanel()->isHidden());
        // The place is kept apart from the bars and is still used.
        EXPECT_EQ(window.geometry().size(), QSize(700, 500));
    }
}

// A kept place cut short anywhere is not used: the first start's place.
TEST(WindowPlace, ATruncatedPlaceGivesTheFirstStartsPlace)
{
    const QByteArray whole = keptPlace(QRect(40, 50, 700, 500));
    for (const qsizetype length : {qsizetype(0), qsizetype(4), qsizetype(8), qsizetype(20), qsizetype(24),
                                   qsizetype(40), qsizetype(44), qsizetype(50), whole.size() - 1}) {
        SCOPED_TRACE(length);
        {
            QSettings settings;
            settings.clear();
            settings.setValue(QStringLiteral("mainWindow/geometry"), whole.left(length));
        }
        ExplorerState state;
        MainWindow window(state);
        EXPECT_EQ(window.geometry(), kFirstStart);
    }
    // The whole record, as a control: it is used.
    {
        QSettings settings;
        settings.clear();
        settings.setValue(QStringLiteral("mainWindow/geometry"), whole);
    }
    ExplorerState state;
    MainWindow window(state);
    EXPECT_EQ(window.geometry(), QRect(40, 50, 700, 500));
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    const QString screenFile = folder.filePath(QStringLiteral("screen.json"));
    {
        QFile file(screenFile);
        if (!file.open(QIODevice::WriteOnly))
            return 1;
        file.write(R"({"screens":[{"name":"S0","x":0,"y":0,"width":1600,"height":1200,)"
                   R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
    }
    const QByteArray platform = "offscreen:configfile=" + QFile::encodeName(screenFile);
    setenv("QT_QPA_PLATFORM", platform.constData(), 1);
    setenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()).constData(), 1);
    testing::InitGoogleTest(&argc, argv);
    QApplication application(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarn"));
    return RUN_ALL_TESTS();
}
