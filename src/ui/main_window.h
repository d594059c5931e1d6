#pragma once
// MainWindow: the program's one top-level window. It holds the plot widget as
// its central widget and carries the menu bar, the dockable toolbar of the
// graph and history commands, and the status bar: the message line in pane 0,
// the X, n and a readouts in panes 1 to 3 and, while an a-X graph with the
// Lyapunov exponent is on show, the exponent's readout in pane 4, with the
// run's progress beside them.
//
// Display settings. The window hands the kept display settings to the plot
// widget at start; the display-settings dialog changes them for the next
// run and keeps them (QSettings) as soon as the user presses OK.
//
// Commands. Every command of the command table (src/res/commands.h) has
// exactly one QAction, shared by its menu item, its toolbar button and its
// keys. The actions are also the
// window's own, so their keys work wherever the focus is in the window. A
// disabled action refuses its menu item, button and keys alike.
// updateActions() derives every action's enabled and checked state from
// what it depends on -- whether a run goes, whether a graph ran, the
// parameter history, which bars show -- and runs whenever one of those
// changes. Commands that nothing in the program carries out (the edit
// commands, next and previous pane) keep their keys from the command table
// but stay disabled. New, Open and Save belong to the document: the
// application connects them through action().
//
// Message line. Pane 0 shows the idle text; while a menu is open, the prompt
// of its highlighted item (empty for a command with an empty prompt); with
// the pointer on a toolbar button, that button's prompt. Qt would show status
// tips as a temporary message over every pane; here they go to pane 0 only,
// so the readouts stay in sight.
//
// Language. The texts of menus, actions, toolbar and status bar come from the
// command table through Qt's translation system. The View menu's language
// items switch the interface at once and keep the choice; on the
// LanguageChange that follows, the window puts every text up again.
//
// Place. The first start opens the window at two thirds of the screen's
// available area, in its middle. Closing the window keeps its size and place,
// the toolbar's position and which bars show (QSettings); the next window
// comes back that way, as far as what was kept can be used
// (window_place.h).
//
// Closing the window ends the program. A run still going is told to stop;
// the plot widget waits for its worker when it goes.

#include "engine/model/graph_kind.h"
#include "engine/model/graph_params.h"
#include "res/commands.h"
#include "ui/language.h"

#include <QMainWindow>
#include <QPointer>
#include <QRect>
#include <QString>

#include <map>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class ExplorerState;
class HelpWindow;
class OrbitPanel;
class PlotWidget;
class QAction;
class QImage;
class QLabel;
class StatusPanes;
class QMenu;
class QToolBar;

class MainWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit MainWindow(ExplorerState& state, QWidget* parent = nullptr);
    ~MainWindow() override;

    PlotWidget* plotWidget() const { return m_plot; }

    // What the application's commands need of the picture: the graph started
    // last (None before the first run), the set it started with, a copy of
    // the picture as the window shows it (plot_widget.h), and a repaint of it
    // from the canvas, which takes away a zoom band.
    GraphKind graphKind() const;
    const GraphParams& runParams() const;
    QImage picture() const;
    void redraw();
    // A window that is never shown (printing from the command line) gets no
    // resize events: Qt holds them back until it is shown. The plot still
    // needs its size, and with it its canvas: this lays the window out and
    // gives the plot's canvas the size it got.
    void layOutHidden();
    // The action of a command (every command has one).
    QAction* action(Command command) const;
    QToolBar* toolBar() const { return m_toolBar; }
    OrbitPanel* orbitPanel() const { return m_orbitPanel; }

    // The HTML page the Help command shows (normally HelpWindow::fileFor the
    // program's own path).
    QString helpFilePath() const { return m_helpFilePath; }
    void setHelpFilePath(const QString& path) { m_helpFilePath = path; }

    // Prints the picture without a dialog: to the named printer (the default
    // printer for an empty name) or, for a name ending in ".pdf", into that
    // PDF file. Says so and returns false when nothing could be printed.
    bool printTo(const QString& printerName);

    // initialWindowGeometry and fittedWindowGeometry (window_place.h).
    static QRect initialGeometry(const QRect& available);
    static QRect fittedGeometry(const QRect& kept, const QRect& available);

public slots:
    // Enables, disables and checks every action by the state it depends on.
    void updateActions();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createActions();
    void createMenus();
    void fillMenu(QMenu* menu, std::span<const MenuEntryRes> entries);
    void createToolBar();
    // Puts up every text of the menus, actions, toolbar and status bar in
    // the language in use.
    void retranslate();
    void createStatusBar();
    // The orbit panel, docked on the right and hidden, following the plot.
    void createOrbitPanel();
    // The panel's iterates left out and n max from the settings and the set.
    void updateOrbitSettings();
    // "このaでN-Xグラフ": the N-X graph's a set to a, and its run.
    void runNxGraphAt(double a);
    void connectCommands();
    bool commandEnabled(Command command) const;
    void switchLanguage(Language language);

    void showMessage(const QString& text);
    void showIdleMessage();
    void showReadout(const QString& x, const QString& n, const QString& a);
    void showLyapunovReadout(const QString& text);
    void showPeriodReadout(qint64 period);
    void showProgress(int permille);

    void editParameters();
    void editDisplaySettings();
    void showHelp();
    void showAbout();
    void print();
    void printPreview();
    // What a printed page shows: the canvas, or nothing while a run draws
    // into it.
    QImage printablePicture() const;

    ExplorerState& m_state;
    PlotWidget* m_plot = nullptr;
    std::map<Command, QAction*> m_actions;
    // Each menu with the untranslated title it was made from.
    std::vector<std::pair<QMenu*, const char*>> m_menus;
    QToolBar* m_toolBar = nullptr;
    OrbitPanel* m_orbitPanel = nullptr;
    std::unique_ptr<StatusPanes> m_panes;  // the status bar's panes (status_panes.h)
    QPointer<HelpWindow> m_helpWindow;
    QString m_helpFilePath;
};
