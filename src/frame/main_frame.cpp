/*
 * Builds the main window's toolbar and status bar, answers Help, and writes the pointer readouts
 * and a run's progress into the status bar.
 */
#include "frame/main_frame.h"

#include "platform/app.h"
#include "res/resource.h"
#include "engine/value_format.h"

#include <QMainWindow>
#include <QLabel>
#include <QStatusBar>

namespace {

// The four panes: the message line and the three readouts.
const UINT kIndicators[] = {ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR, ID_SEPARATOR};

// A readout text is cut here: n max has no upper bound, and "N %0.0lf" of
// 1e300 would otherwise give a pane three hundred digits wide.
constexpr std::size_t kReadoutMaxChars = 40;

} // namespace

int CMainFrame::OnCreate()
{
    // Each step that fails returns -1 and the window is not created; later steps need the bars
    // made before them.
    if (CFrameWnd::OnCreate() == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR))
        return -1;
    if (!m_wndToolBar.LoadToolBar(IDR_TOOLBAR))
        return -1;
    m_wndToolBar.SetSizes(CSize(32, 31), CSize(25, 25));
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, AFX_IDW_STATUS_BAR))
        return -1;
    // Four panes to match kIndicators: pane 0 for messages, 1 to 3 for the readouts.
    if (!m_wndStatusBar.SetIndicators(kIndicators, 4))
        return -1;
    // Pane 0 stretches over the spare width; the readout panes start 20 wide until ShowReadout
    // sizes them to their text.
    m_wndStatusBar.SetPaneInfo(0, 0, SBPS_NOBORDERS | SBPS_STRETCH, 1);
    m_wndStatusBar.SetPaneInfo(1, 0, SBPS_NORMAL, 20);
    m_wndStatusBar.SetPaneInfo(2, 0, SBPS_NORMAL, 20);
    m_wndStatusBar.SetPaneInfo(3, 0, SBPS_NORMAL, 20);
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);
    RegisterBars(&m_wndToolBar, &m_wndStatusBar);
    return 0;
}

BOOL CMainFrame::OnCmdMsg(UINT id, CCmdUI* pCmdUI)
{
    // Only Help is taken here; every other command goes on to the base frame.
    if (id == ID_HELP)
        return HandleCommand(pCmdUI, [this] { OnHelp(); });
    return CFrameWnd::OnCmdMsg(id, pCmdUI);
}

void CMainFrame::OnHelp()
{
    // Without an application object nothing is shown, not even a message.
    if (CWinApp* app = AfxGetApp())
        app->WinHelp(1, HELP_CONTEXT);
}

void CMainFrame::ShowReadout(double x, double n, double a, const char* formatX, const char* formatA)
{
    // The letter is put before the caller's format, so "%6.3lf" of 0.25 reads "X  0.250"; n always
    // prints with no decimals.
    const std::string texts[3] = {
        FormatValueBounded(std::string("X ") + (formatX ? formatX : "%lf"), x, kReadoutMaxChars),
        FormatValueBounded("N %0.0lf", n, kReadoutMaxChars),
        FormatValueBounded(std::string("a ") + (formatA ? formatA : "%lf"), a, kReadoutMaxChars),
    };
    for (int pane = 1; pane <= 3; ++pane) {
        const std::string& text = texts[pane - 1];
        // The width is set before the text so the pane fits the text it is about to show.
        m_wndStatusBar.SetPaneInfo(pane, 0, SBPS_NORMAL, m_wndStatusBar.GetTextExtent(text).cx);
        m_wndStatusBar.SetPaneText(pane, text, TRUE);
    }
}

void CMainFrame::ShowProgress(int permille)
{
    // Without a status bar widget there is nowhere to put the label, so the call does nothing.
    if (!m_wndStatusBar.Bar())
        return;
    // Made on the first call only and kept; it stays hidden until a non-negative value arrives.
    if (!m_pProgress) {
        // A label like the readout panes: the bar keeps its height, so the
        // view is not resized (which would wipe the growing picture).
        m_pProgress = new QLabel(m_wndStatusBar.Bar());
        m_pProgress->setObjectName(QStringLiteral("runProgress"));
        m_pProgress->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        m_pProgress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_pProgress->setMinimumWidth(m_pProgress->fontMetrics().horizontalAdvance(QStringLiteral("100.0%")) + 8);
        m_wndStatusBar.Bar()->addPermanentWidget(m_pProgress);
        m_pProgress->hide();
    }
    if (permille < 0) {
        m_pProgress->hide();
        return;
    }
    // Thousandths split into whole and tenth of a percent: 1234 shows as "123.4%", 5 as "0.5%".
    m_pProgress->setText(QStringLiteral("%1.%2%").arg(permille / 10).arg(permille % 10));
    m_pProgress->show();
}
