/*
 * Starts the program's application object with a fixed argv, finds its main frame and active view,
 * and grows the main window until the view's client area has the requested size. A run places its
 * parameters in the shared g_curParams and sends the command through the frame. Run then pumps Qt
 * events until the view clears its running flag, and reads the plotted-point count and the elapsed
 * time. A message handler, installed once, drops one offscreen-platform note and forwards every
 * other message to the handler it replaced.
 */
#include "render/offscreen_zarn.h"

#include "app/zarn_app.h"
#include "frame/main_frame.h"
#include "res/resource.h"
#include "view/zarn_view.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMainWindow>
#include <QtGlobal>

#include <chrono>

namespace {

// Writable storage for argv, since argv entries are char*; the list ends with a null, as a real
// argv does.
char g_programName[] = "zarn";
char* g_argv[] = {g_programName, nullptr};

QtMessageHandler g_previousHandler = nullptr;

void PassOnAllButSizeHintNotes(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only this exact text is dropped; any other message is passed on.
    if (message == QLatin1String("This plugin does not support propagateSizeHints()"))
        return;
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

} // namespace

void SilenceOffscreenSizeHintNotes()
{
    // Installs only once: a second install would make this handler its own predecessor and recurse
    // on every message.
    if (!g_previousHandler)
        g_previousHandler = qInstallMessageHandler(PassOnAllButSizeHintNotes);
}

std::unique_ptr<OffscreenZarn> OffscreenZarn::Start(int width, int height, std::string* error)
{
    std::unique_ptr<OffscreenZarn> zarn(new OffscreenZarn);
    zarn->m_app = std::make_unique<CZarnApp>();
    // The application reads these fields rather than the process's own arguments, so it sees the
    // program name alone.
    zarn->m_app->m_argc = 1;
    zarn->m_app->m_argv = g_argv;
    if (!zarn->m_app->InitInstance()) {
        *error = "the program did not start";
        return nullptr;
    }
    // dynamic_cast yields null when the main window is not a CMainFrame; the view lookup is then
    // skipped and Start fails with the no-view reason.
    zarn->m_frame = dynamic_cast<CMainFrame*>(zarn->m_app->m_pMainWnd);
    zarn->m_view = zarn->m_frame ? dynamic_cast<CZarnView*>(zarn->m_frame->GetActiveView()) : nullptr;
    if (!zarn->m_view) {
        *error = "the program has no view";
        return nullptr;
    }
    if (!zarn->SizeClientArea(width, height)) {
        *error = "the view could not be given a client area of " + std::to_string(width) + "x" +
                 std::to_string(height);
        return nullptr;
    }
    return zarn;
}

OffscreenZarn::~OffscreenZarn()
{
    if (m_app)
        m_app->ExitInstance();
}

bool OffscreenZarn::SizeClientArea(int width, int height)
{
    // The frame around the view (menu, toolbar, status bar) is whatever the
    // style makes it: grow the window by what the client area still lacks.
    QMainWindow* window = m_frame->MainWindow();
    QWidget* client = m_view->Widget();
    window->show();
    QCoreApplication::processEvents();
    // Repeats because the frame's share can change as the window resizes. Example: asking 800x600
    // with a client of 780x540 in an 800x640 window resizes the window to 820x700. The loop makes
    // at most five corrections.
    for (int i = 0; i < 5 && (client->width() != width || client->height() != height); ++i) {
        window->resize(window->width() + width - client->width(), window->height() + height - client->height());
        QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    m_view->UpdateWindow();
    const RECT& rc = m_view->m_rcClient;
    // Checks both the view's own rectangle after UpdateWindow and the canvas size, so a window
    // that resized without the view picking it up still fails.
    return rc.right - rc.left == width && rc.bottom - rc.top == height &&
           m_view->CanvasSnapshot().size() == QSize(width, height);
}

bool OffscreenZarn::StartRun(UINT command, const GraphParams& params)
{
    // The command handler reads the global current parameters, so they must be set before the
    // command is sent.
    g_curParams = params;
    return m_frame->SendCommand(command);
}

bool OffscreenZarn::Running() const
{
    return m_view->m_bRunning == TRUE;
}

bool OffscreenZarn::Run(UINT command, const GraphParams& params, RunOutcome* outcome)
{
    const auto start = std::chrono::steady_clock::now();
    if (!StartRun(command, params))
        return false;
    // The completion arrives as a posted message; sleep until events come.
    while (Running())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    const auto end = std::chrono::steady_clock::now();
    // The counter is atomic; it is read only after the completion has been handled.
    outcome->points = m_view->m_pointsPlotted.load();
    outcome->elapsedMs = std::chrono::duration<double, std::milli>(end - start).count();
    return true;
}

QImage OffscreenZarn::Canvas() const
{
    return m_view->CanvasSnapshot();
}
