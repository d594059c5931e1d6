// The view's off-screen canvas: when it exists, what a resize does to it, and
// that painting, printing and print preview copy it out unchanged.

#include "pixel_checks.h"
#include "zarn_fixture.h"

#include "res/resource.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QTemporaryDir>
#include <QTimer>

namespace {

using Canvas = ZarnFixture;

constexpr QRgb kWhite = 0xFFFFFFFFu;
constexpr QRgb kBlack = 0xFF000000u;
constexpr QRgb kGrey = 0xFF808080u;

// A memory device context with its own bitmap, filled with one colour: a
// target whose every untouched pixel is known.
struct MemoryTarget {
    MemoryTarget(int w, int h, COLORREF fill)
    {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&dc, w, h);
        dc.SelectObject(&bitmap);
        const RECT all{0, 0, w, h};
        CBrush brush(fill);
        dc.FillRect(&all, &brush);
    }
    const QImage& Image() const { return bitmap.Image(); }

    CDC dc;
    CBitmap bitmap;
};

// A picture on the canvas that no blank canvas has: a black block, a red
// pixel in each corner.
void DrawMarks(CZarnView* view)
{
    std::lock_guard lock(view->m_canvasLock);
    const int w = view->m_rcClient.right;
    const int h = view->m_rcClient.bottom;
    const RECT block{100, 50, 140, 70};
    CBrush black(RGB(0, 0, 0));
    view->m_dcMem.FillRect(&block, &black);
    for (CPoint p : {CPoint(0, 0), CPoint(w - 1, 0), CPoint(0, h - 1), CPoint(w - 1, h - 1)})
        view->m_dcMem.SetPixel(p.x, p.y, RGB(255, 0, 0));
}

} // namespace

TEST(CanvasBeforeFirstSize, PaintsNothingAndHasNoCanvas)
{
    CZarnView view; // never shown, never sized
    EXPECT_EQ(view.m_bDcMemCreated, FALSE);
    EXPECT_EQ(view.m_bCanvasSelected, FALSE);
    MemoryTarget target(50, 40, RGB(128, 128, 128));
    view.OnDraw(&target.dc);
    EXPECT_TRUE(AllPixels(target.Image(), QRect(0, 0, 50, 40), kGrey));
    EXPECT_TRUE(view.CanvasSnapshot().isNull());
}

TEST_F(Canvas, FirstSizeGivesAWhiteCanvasOfTheClientSize)
{
    EXPECT_EQ(m_view->m_bDcMemCreated, TRUE);
    EXPECT_EQ(m_view->m_bCanvasSelected, TRUE);
    EXPECT_EQ(m_view->m_rcClient.left, 0);
    EXPECT_EQ(m_view->m_rcClient.top, 0);
    EXPECT_EQ(m_view->m_rcClient.right, 640);
    EXPECT_EQ(m_view->m_rcClient.bottom, 480);
    const QImage canvas = m_view->CanvasSnapshot();
    ASSERT_EQ(canvas.size(), QSize(640, 480));
    EXPECT_TRUE(AllPixels(canvas, canvas.rect(), kWhite));
    // The screen's colour format, not a one-bit picture.
    EXPECT_EQ(canvas.format(), QImage::Format_RGB32);
}

TEST_F(Canvas, ResizeReplacesThePictureWithAWhiteCanvasOfTheNewSize)
{
    const struct {
        int w, h;
    } sizes[] = {{500, 300}, {700, 520}, {640, 480}};
    for (auto size : sizes) {
        DrawMarks(m_view);
        SetClientSize(size.w, size.h);
        ASSERT_EQ(m_view->Widget()->size(), QSize(size.w, size.h));
        EXPECT_EQ(m_view->m_rcClient.right, size.w);
        EXPECT_EQ(m_view->m_rcClient.bottom, size.h);
        const QImage canvas = m_view->CanvasSnapshot();
        ASSERT_EQ(canvas.size(), QSize(size.w, size.h));
        EXPECT_TRUE(AllPixels(canvas, canvas.rect(), kWhite)) << size.w << "x" << size.h;
        const QImage window = WindowPixels(m_view);
        ASSERT_EQ(window.size(), QSize(size.w, size.h));
        EXPECT_TRUE(AllPixels(window, window.rect(), kWhite)) << size.w << "x" << size.h;
    }
}

TEST_F(Canvas, SizeWithAZeroSideKeepsCanvasAndPicture)
{
    DrawMarks(m_view);
    const QImage before = m_view->CanvasSnapshot();
    m_view->OnSize(0, 0, 480);
    m_view->OnSize(0, 640, 0);
    EXPECT_EQ(m_view->CanvasSnapshot(), before);
    EXPECT_EQ(m_view->m_rcClient.right, 640);
    EXPECT_EQ(m_view->m_rcClient.bottom, 480);
}

TEST_F(Canvas, OnDrawCopiesTheCanvasToTheTargetsTopLeftUnstretched)
{
    DrawMarks(m_view);
    MemoryTarget target(700, 520, RGB(128, 128, 128));
    m_view->OnDraw(&target.dc);
    const QImage canvas = m_view->CanvasSnapshot();
    EXPECT_EQ(target.Image().copy(0, 0, 640, 480), canvas);
    EXPECT_EQ(target.Image().pixel(120, 60), kBlack);
    EXPECT_EQ(target.Image().pixel(639, 479), qRgb(255, 0, 0));
    EXPECT_TRUE(AllPixels(target.Image(), QRect(640, 0, 60, 520), kGrey));
    EXPECT_TRUE(AllPixels(target.Image(), QRect(0, 480, 640, 40), kGrey));
}

TEST_F(Canvas, OnDrawPaintsNothingWhileARunIsActive)
{
    DrawMarks(m_view);
    MemoryTarget target(640, 480, RGB(128, 128, 128));
    m_view->m_bRunning = TRUE;
    m_view->OnDraw(&target.dc);
    m_view->m_bRunning = FALSE;
    EXPECT_TRUE(AllPixels(target.Image(), target.Image().rect(), kGrey));
}

TEST_F(Canvas, ClearingWhitensWindowAndCanvas)
{
    DrawMarks(m_view);
    CClientDC dc(m_view);
    dc.SetPixel(300, 300, RGB(0, 0, 255));
    m_view->ClearCanvas(&dc);
    const QImage canvas = m_view->CanvasSnapshot();
    EXPECT_TRUE(AllPixels(canvas, canvas.rect(), kWhite));
    const QImage window = WindowPixels(m_view);
    EXPECT_TRUE(AllPixels(window, window.rect(), kWhite));
}

// The window shows the canvas's own pixels: a point plotted with or without
// a window context is on screen at once.
TEST_F(Canvas, PlotPointDrawsIntoTheCanvasThatTheWindowShows)
{
    // One pixel per world unit, no margins: row = 480 - y, column = x.
    m_view->m_geom = PlotGeometry{0, 0, 1.0, 1.0, 0.0, 0.0};
    const struct {
        bool withWindow;
        double x, y;
        int col, row;
    } cases[] = {
        {true, 10.0, 480.0, 10, 0},   // the top row
        {true, 20.0, 1.0, 20, 479},   // the bottom row
        {false, 30.0, 240.0, 30, 240}, // no window context
    };
    CClientDC dc(m_view);
    for (const auto& c : cases) {
        std::lock_guard lock(m_view->m_canvasLock);
        m_view->PlotPoint(c.withWindow ? &dc : nullptr, c.x, c.y);
    }
    const QImage canvas = m_view->CanvasSnapshot();
    QImage expected(640, 480, QImage::Format_RGB32);
    expected.fill(Qt::white);
    for (const auto& c : cases)
        expected.setPixel(c.col, c.row, kBlack);
    EXPECT_EQ(canvas, expected); // nothing else was touched
    EXPECT_EQ(WindowPixels(m_view), expected);
}

// What the inverting pen draws into the window stays above the canvas: on
// screen and read back from the window, never in the canvas, undone by
// drawing it again, and dropped by a repaint.
TEST_F(Canvas, InvertedDrawingStaysAboveTheCanvasAndARepaintDropsIt)
{
    DrawMarks(m_view);
    const QImage canvas = m_view->CanvasSnapshot();
    CClientDC dc(m_view);
    CPen red(PS_SOLID, 1, RGB(255, 0, 0));
    dc.SelectObject(&red);
    dc.SelectStockObject(NULL_BRUSH);
    dc.SetROP2(R2_NOTXORPEN);
    const auto invert = [&] {
        dc.Rectangle(100, 100, 300, 200);
        dc.MoveTo(50, 150);
        dc.LineTo(400, 150); // crosses the rectangle's sides: those pixels invert twice
    };
    invert();
    const QImage shown = WindowPixels(m_view);
    EXPECT_EQ(m_view->CanvasSnapshot(), canvas);
    EXPECT_EQ(shown.pixel(150, 100), 0xFFFF0000u);                      // white under the pen: red
    EXPECT_EQ(shown.pixel(100, 150), canvas.pixel(100, 150));          // side and line: back as it was
    EXPECT_EQ(FromQRgb(shown.pixel(60, 150)), dc.GetPixel(60, 150));    // the window reads what it shows
    invert();
    EXPECT_EQ(WindowPixels(m_view), canvas);

    invert();
    m_view->Invalidate(TRUE);
    m_view->UpdateWindow();
    EXPECT_EQ(WindowPixels(m_view), canvas);
    EXPECT_EQ(m_view->CanvasSnapshot(), canvas);

    // An ordinary pen replaces inverted pixels, as on the old screen: the
    // next inversion of the same strokes inverts what it drew there.
    invert();
    CBrush blue(RGB(0, 0, 255));
    const RECT over{90, 90, 150, 110};
    dc.FillRect(&over, &blue);
    EXPECT_EQ(WindowPixels(m_view).pixel(120, 100), 0xFF0000FFu);
    EXPECT_EQ(WindowPixels(m_view).pixel(200, 100), 0xFFFF0000u);
    invert();
    const QImage after = WindowPixels(m_view);
    EXPECT_EQ(after.pixel(120, 100), 0xFF00FF00u); // not (red xor blue)
    EXPECT_EQ(after.pixel(200, 100), canvas.pixel(200, 100));
}

TEST_F(Canvas, PrintingToAPdfFileWritesOnePageHoldingTheCanvasUnlessARunIsActive)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    DrawMarks(m_view);
    for (BOOL running : {FALSE, TRUE}) {
        const QString path = dir.filePath(running ? QStringLiteral("running.pdf") : QStringLiteral("x.pdf"));
        m_view->m_bRunning = running;
        const BOOL printed = m_view->PrintDirect(path.toStdString());
        m_view->m_bRunning = FALSE;
        ASSERT_TRUE(printed);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        EXPECT_TRUE(pdf.startsWith("%PDF-"));
        EXPECT_EQ(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 1) << "one page";
        // The page's one picture is the canvas, pixel for pixel; a page
        // printed during a run stays blank.
        EXPECT_EQ(pdf.contains("/Width 640"), !running) << "running " << running;
        EXPECT_EQ(pdf.contains("/Height 480"), !running) << "running " << running;
    }
}

TEST_F(Canvas, PrintPreviewShowsOnePage)
{
    QObject context;
    bool seen = false;
    int pages = -1;
    QElapsedTimer clock;
    clock.start();
    auto* poll = new QTimer(&context);
    QObject::connect(poll, &QTimer::timeout, &context, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* preview = qobject_cast<QPrintPreviewDialog*>(modal)) {
            seen = true;
            if (auto* pageView = preview->findChild<QPrintPreviewWidget*>())
                pages = pageView->pageCount();
            preview->reject();
            poll->stop();
        } else if (clock.elapsed() > 20000) {
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
            poll->stop();
        }
    });
    poll->start(10);
    EXPECT_TRUE(Send(ID_FILE_PRINT_PREVIEW));
    EXPECT_TRUE(seen);
    EXPECT_EQ(pages, 1);
}
