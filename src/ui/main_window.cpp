/*
 * Builds the main window from the command, menu and toolbar tables and routes each command to the
 * plot widget, the parameter history or a dialog. The constructor creates the actions first, then
 * the menus and toolbar that reuse them, then the status panes, the plot and the orbit dock. Only
 * after that does it connect commands and restore the window's place. Texts are set apart from the
 * widgets in retranslate(), which runs again on every LanguageChange. updateActions() recomputes
 * enabled states and check marks as a whole whenever a run starts or stops, the history moves, a
 * bar shows or hides, or the language is switched.
 */
#include "ui/main_window.h"

#include "engine/model/explorer_state.h"
#include "ui/about_dialog.h"
#include "ui/display_settings_dialog.h"
#include "ui/display_settings_store.h"
#include "ui/help_window.h"
#include "ui/message_box.h"
#include "ui/orbit_panel.h"
#include "ui/picture_printer.h"
#include "ui/plot_widget.h"
#include "ui/run_param_dialog.h"
#include "ui/status_panes.h"
#include "ui/window_place.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>
#include <utility>

namespace {

// Fixed size of every toolbar button, a few pixels larger than the 25-pixel picture it holds.
constexpr QSize kToolButtonSize(32, 31);
constexpr QSize kToolIconSize(ToolbarImageSize, ToolbarImageSize);

// Menu titles and item texts are translated in the "Menu" context, prompts in "Prompt" and
// tooltips in "ToolTip".
QString menuText(const char* text)
{
    return QCoreApplication::translate("Menu", text);
}

// A command's status-bar prompt in the language in use ("" for none).
QString prompt(Command command)
{
    const char* text = commandRes(command).prompt;
    // An empty prompt means the command has none. The text is dereferenced, so it must not be
    // null.
    return *text ? QCoreApplication::translate("Prompt", text) : QString();
}

QString toolTipOf(Command command)
{
    const char* text = commandRes(command).toolTip;
    return *text ? QCoreApplication::translate("ToolTip", text) : QString();
}

// Strips hold square pictures side by side, so picture index 3 at size 25 starts at x = 75. A
// strip that cannot be read gives a null pixmap.
QPixmap stripPicture(const char* strip, int index, int size)
{
    const QPixmap all(QString::fromUtf8(strip));
    if (all.isNull())
        return {};
    return all.copy(index * size, 0, size, size);
}

// The button picture at its own size and, for high-density screens, at
// twice that size, so that it is never scaled up.
QIcon toolbarIcon(const ToolbarPicture& image)
{
    QIcon icon;
    icon.addPixmap(stripPicture(image.strip, image.index, ToolbarImageSize));
    // The double-size strip uses the same index with 50-pixel cells, and it is added only when it
    // loads.
    const QPixmap big = stripPicture(image.strip2x, image.index, 2 * ToolbarImageSize);
    if (!big.isNull())
        icon.addPixmap(big);
    return icon;
}

}  // namespace

MainWindow::MainWindow(ExplorerState& state, QWidget* parent) : QMainWindow(parent), m_state(state)
{
    setObjectName(QStringLiteral("mainframe"));
    QIcon icon;
    icon.addFile(QString::fromUtf8(AppIcon32Path));
    icon.addFile(QString::fromUtf8(AppIcon16Path));
    setWindowIcon(icon);

    // Actions must exist before the menus and toolbar, which only add them, and the status panes
    // must exist before retranslate(), which writes to them.
    createActions();
    createMenus();
    createToolBar();
    createStatusBar();
    retranslate();

    m_plot = new PlotWidget(m_state, this);
    setCentralWidget(m_plot);
    m_plot->setDisplaySettings(loadDisplaySettings(QSettings()));
    m_plot->setWindowDisplaySettings(loadWindowDisplaySettings(QSettings()));
    // The orbit panel connects to the plot and inserts itself into the View menu, so it needs
    // both.
    createOrbitPanel();

    connectCommands();
    connect(m_plot, &PlotWidget::runningChanged, this, &MainWindow::updateActions);
    connect(m_plot, &PlotWidget::readoutChanged, this, &MainWindow::showReadout);
    connect(m_plot, &PlotWidget::lyapunovReadoutChanged, this, &MainWindow::showLyapunovReadout);
    connect(m_plot, &PlotWidget::periodReadoutChanged, this, &MainWindow::showPeriodReadout);
    connect(m_plot, &PlotWidget::progressChanged, this, &MainWindow::showProgress);
    connect(m_plot, &PlotWidget::message, this, &MainWindow::showMessage);
    // A history change alters whether back and forward are enabled.
    connect(&m_state, &ExplorerState::historyChanged, this, &MainWindow::updateActions);
    // Both bars are watched for showing and hiding; see eventFilter().
    m_toolBar->installEventFilter(this);
    statusBar()->installEventFilter(this);
    // Restored last, once every bar and the dock exist.
    restoreWindowPlace(*this, QSettings());

    showIdleMessage();
    updateActions();
}

MainWindow::~MainWindow() = default;

void MainWindow::createOrbitPanel()
{
    // Hidden until the user asks for it, so that the window looks as it
    // always has; where it docks and whether it shows are kept with the bars.
    m_orbitPanel = new OrbitPanel(this);
    addDockWidget(Qt::RightDockWidgetArea, m_orbitPanel);
    m_orbitPanel->hide();
    // Shown and hidden from the View menu, after the bars.
    QAction* toggle = m_orbitPanel->toggleViewAction();
    // The toggle goes right after the status-bar item. insertAction places it before the item that
    // follows, or appends it when the status-bar item is last. With items [toolbar, status bar,
    // separator], the status bar is at index 1 and the toggle lands before the separator.
    QAction* statusBarItem = action(Command::ViewStatusBar);
    for (const auto& [menu, title] : m_menus) {
        const QList<QAction*> items = menu->actions();
        const qsizetype at = items.indexOf(statusBarItem);
        if (at >= 0) {
            menu->insertAction(at + 1 < items.size() ? items[at + 1] : nullptr, toggle);
            break;
        }
    }
    // Pointing at an orbit follows it in the panel, clicking pins or unpins it, and Escape unpins
    // it.
    connect(m_plot, &PlotWidget::orbitPointed, m_orbitPanel, &OrbitPanel::followOrbit);
    connect(m_plot, &PlotWidget::orbitClicked, m_orbitPanel, &OrbitPanel::togglePin);
    connect(m_plot, &PlotWidget::escapePressed, m_orbitPanel, &OrbitPanel::unpin);
    connect(m_plot, &PlotWidget::nxGraphAsked, this, &MainWindow::runNxGraphAt);
    // Parameters can change the N-X graph's maximum n, which the panel needs.
    connect(&m_state, &ExplorerState::paramsChanged, this, &MainWindow::updateOrbitSettings);
    // Called once so that the panel starts with the current values.
    updateOrbitSettings();
}

void MainWindow::updateOrbitSettings()
{
    // The panel gets the skip count from the plot's display settings and nxNMax from the current
    // parameters.
    m_orbitPanel->setOrbitSettings(m_plot->displaySettings().skip, m_state.params().nxNMax);
}

void MainWindow::runNxGraphAt(double a)
{
    // As the parameter dialog would set it: the current set with the N-X
    // graph's a changed, within the dialog's bounds; the run records it.
    GraphParams params = m_state.params();
    // A field without bounds takes a as it is. With bounds lo to hi, a point past hi is pulled
    // back to hi; for example, 4.2 becomes 4 when hi is 4.
    const GraphParamField& field = graphParamField(&GraphParams::nxA);
    params.nxA = field.bounds ? std::clamp(a, field.bounds->lo, field.bounds->hi) : a;
    m_state.setParams(params);
    m_plot->startRun(GraphKind::Nx);
}

GraphKind MainWindow::graphKind() const
{
    return m_plot->graphKind();
}

const GraphParams& MainWindow::runParams() const
{
    return m_plot->runParams();
}

QImage MainWindow::picture() const
{
    return m_plot->picture();
}

void MainWindow::redraw()
{
    m_plot->redraw();
}

void MainWindow::layOutHidden()
{
    // Activating the layout settles the central widget's size while the window is not shown, so
    // the canvas can fit that size.
    if (QLayout* windowLayout = layout())
        windowLayout->activate();
    m_plot->fitCanvasToSize();
}

// Returns nullptr for a command that is not in commandTable(). updateActions() dereferences the
// result, so every command it names must be in that table.
QAction* MainWindow::action(Command command) const
{
    const auto it = m_actions.find(command);
    return it == m_actions.end() ? nullptr : it->second;
}

void MainWindow::createActions()
{
    // Rows sharing a non-zero exclusiveGroup number share one QActionGroup, which by default lets
    // only one of its actions be checked. A value of 0 means no group.
    std::map<int, QActionGroup*> groups;
    for (const CommandRes& row : commandTable()) {
        auto* created = new QAction(this);
        created->setData(static_cast<int>(row.command));
        created->setCheckable(row.checkable);
        if (row.exclusiveGroup != 0) {
            QActionGroup*& group = groups[row.exclusiveGroup];
            if (!group)
                group = new QActionGroup(this);
            group->addAction(created);
        }
        QList<QKeySequence> keys;
        // Up to two shortcuts, the main key and an alternate, each skipped when it is none.
        for (const CommandKey& key : {row.key, row.alternateKey})
            if (!key.isNone())
                keys.append(key.sequence());
        created->setShortcuts(keys);
        if (row.picture.strip)
            created->setIcon(toolbarIcon(row.picture));
        // The window's own action: its keys work wherever the focus is.
        addAction(created);
        // std::map::emplace keeps the first action if a command appears twice in the table.
        m_actions.emplace(row.command, created);
    }
}

void MainWindow::createMenus()
{
    for (const MenuRes& popup : mainMenu()) {
        // Titles stay empty here; retranslate() sets them from the titles remembered in m_menus.
        QMenu* menu = menuBar()->addMenu(QString());
        m_menus.emplace_back(menu, popup.title);
        fillMenu(menu, popup.entries);
    }
}

void MainWindow::fillMenu(QMenu* menu, std::span<const MenuEntryRes> entries)
{
    // A menu reports its highlighted item here; the status tips it also
    // sends are ignored while it is open (see event()).
    connect(menu, &QMenu::hovered, this, [this](QAction* item) {
        // Separators and submenu entries carry no command data, so they clear the prompt.
        const QVariant command = item ? item->data() : QVariant();
        showMessage(command.isValid() ? prompt(static_cast<Command>(command.toInt())) : QString());
    });
    // Closing a menu puts the idle text back.
    connect(menu, &QMenu::aboutToHide, this, &MainWindow::showIdleMessage);
    for (const MenuEntryRes& entry : entries) {
        switch (entry.kind) {
        case MenuEntryRes::Separator:
            menu->addSeparator();
            break;
        case MenuEntryRes::Item:
            menu->addAction(action(entry.command));
            break;
        case MenuEntryRes::Submenu: {
            QMenu* sub = menu->addMenu(QString());
            m_menus.emplace_back(sub, entry.title);
            // Submenus are filled recursively and get the same hover and hide connections.
            fillMenu(sub, entry.entries);
            break;
        }
        }
    }
}

void MainWindow::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    // Any entry that is not an Item becomes a separator.
    for (const MenuEntryRes& entry : mainToolBar()) {
        if (entry.kind == MenuEntryRes::Item)
            m_toolBar->addAction(action(entry.command));
        else
            m_toolBar->addSeparator();
    }
    m_toolBar->setIconSize(kToolIconSize);
    // Buttons exist only once their actions are on the toolbar, so their size is fixed afterwards.
    for (QAction* command : m_toolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(command)))
            button->setFixedSize(kToolButtonSize);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MainWindow::retranslate()
{
    for (const auto& [menu, title] : m_menus)
        menu->setTitle(menuText(title));
    for (const CommandRes& row : commandTable()) {
        QAction* command = action(row.command);
        // A row with an empty menu text gets no text.
        command->setText(*row.menuText ? menuText(row.menuText) : QString());
        command->setToolTip(toolTipOf(row.command));
        // The fly-by prompt of a toolbar button: shown in pane 0 while the
        // pointer is on it.
        if (row.picture.strip)
            command->setStatusTip(prompt(row.command));
    }
    // The toolbar's title, shown where Qt lists the bars, reuses the toolbar command's prompt.
    m_toolBar->setWindowTitle(prompt(Command::ViewToolBar));
    // Skipped on the first call from the constructor, which shows the idle text itself later.
    if (m_plot)
        showIdleMessage();
    // The readouts that hold words say them in the new language at once,
    // not only when the pointer next moves.
    if (m_panes)
        m_panes->retranslate();
    // An open help window turns to the page of the new language where it is.
    if (m_helpWindow && m_helpWindow->isVisible())
        m_helpWindow->loadPage(helpPageFor(m_helpFilePath, currentLanguage()));
}

void MainWindow::switchLanguage(Language language)
{
    // Choosing the language already in use does nothing and saves nothing.
    if (language != currentLanguage()) {
        applyLanguage(language);  // the LanguageChange that follows puts the texts up again
        QSettings settings;
        saveLanguage(settings, language);
    }
    // Always runs, so the two language items' check marks match currentLanguage().
    updateActions();
}

void MainWindow::changeEvent(QEvent* event)
{
    // Sent to each widget when a translator is installed or removed.
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void MainWindow::createStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    m_panes = std::make_unique<StatusPanes>(bar);
}

void MainWindow::connectCommands()
{
    // Handlers are tied to this window, so they are disconnected when it is destroyed.
    const auto on = [this](Command command, auto&& handler) {
        connect(action(command), &QAction::triggered, this, std::forward<decltype(handler)>(handler));
    };
    on(Command::GraphNx, [this] { m_plot->startRun(GraphKind::Nx); });
    on(Command::GraphAx, [this] { m_plot->startRun(GraphKind::Ax); });
    on(Command::GraphStop, [this] { m_plot->stopRun(); });
    on(Command::ViewRedraw, [this] { m_plot->redraw(); });
    on(Command::ParamSettings, [this] { editParameters(); });
    on(Command::ViewDisplaySettings, [this] { editDisplaySettings(); });
    on(Command::ParamBack, [this] {
        m_state.back();
        m_plot->historyStepped();
    });
    on(Command::ParamForward, [this] {
        m_state.forward();
        m_plot->historyStepped();
    });
    on(Command::FilePrint, [this] { print(); });
    on(Command::FilePrintPreview, [this] { printPreview(); });
    on(Command::FilePrintDirect, [this] { printTo(QString()); });
    // Toggles the bar; the check mark follows through eventFilter().
    on(Command::ViewToolBar, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); });
    on(Command::ViewStatusBar, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    on(Command::Help, [this] { showHelp(); });
    on(Command::AppAbout, [this] { showAbout(); });
    on(Command::AppExit, [this] { close(); });
    on(Command::LanguageJapanese, [this] { switchLanguage(Language::Japanese); });
    on(Command::LanguageEnglish, [this] { switchLanguage(Language::English); });
}

bool MainWindow::commandEnabled(Command command) const
{
    // Decided afresh on each call from the plot's running state and the history; no enabled flags
    // are kept.
    const bool running = m_plot->isRunning();
    switch (command) {
    case Command::GraphNx:
    case Command::GraphAx:
        return !running;
    case Command::GraphStop:
        return running;
    case Command::ViewRedraw:
        // Redraw needs a graph kind other than None and no run in progress.
        return m_plot->graphKind() != GraphKind::None && !running;
    case Command::ParamBack:
        return m_state.canBack();
    case Command::ParamForward:
        return m_state.canForward();
    case Command::EditUndo:
    case Command::EditCut:
    case Command::EditCopy:
    case Command::EditPaste:
    case Command::NextPane:
    case Command::PrevPane:
        return false;  // nothing to edit, one pane: their keys do nothing
    // Every other command, including the file, view, help and language ones, is always enabled.
    default:
        return true;
    }
}

void MainWindow::updateActions()
{
    for (const auto& [command, item] : m_actions)
        item->setEnabled(commandEnabled(command));
    // Check marks follow the bars' real visibility, however the bars were hidden.
    action(Command::ViewToolBar)->setChecked(!m_toolBar->isHidden());
    action(Command::ViewStatusBar)->setChecked(!statusBar()->isHidden());
    const Language language = currentLanguage();
    action(Command::LanguageJapanese)->setChecked(language == Language::Japanese);
    action(Command::LanguageEnglish)->setChecked(language == Language::English);
}

bool MainWindow::event(QEvent* event)
{
    // Status tips are always consumed here, so they reach the status panes rather than
    // QMainWindow's default message area.
    if (event->type() == QEvent::StatusTip) {
        // Menus report their highlighted item through hovered(); a status tip
        // sent while a menu is open would overwrite an empty prompt with the
        // idle text.
        if (!qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
            const QString tip = static_cast<QStatusTipEvent*>(event)->tip();
            if (tip.isEmpty())
                showIdleMessage();
            else
                showMessage(tip);
        }
        return true;
    }
    return QMainWindow::event(event);
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // The bars also hide by other ways than the View menu (the toolbar's own
    // context menu): the check marks follow the bars themselves.
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateActions();
    // Only the toolbar and the status bar install this filter, so the update follows just those
    // two; the event itself passes on.
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The base handler runs first. If something ignored the close, the window stays open and
    // nothing is saved.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    {
        // Scoped so that QSettings is destroyed, and writes its changes, before the application
        // quits.
        QSettings settings;
        saveWindowPlace(*this, settings);
    }
    // A running computation is stopped before quitting.
    if (m_plot->isRunning())
        m_plot->stopRun();
    QApplication::quit();
}

QRect MainWindow::initialGeometry(const QRect& available)
{
    return initialWindowGeometry(available);
}

QRect MainWindow::fittedGeometry(const QRect& kept, const QRect& available)
{
    return fittedWindowGeometry(kept, available);
}

void MainWindow::showMessage(const QString& text)
{
    m_panes->showMessage(text);
}

void MainWindow::showIdleMessage()
{
    showMessage(tr("ﾚﾃﾞｨ"));
}

void MainWindow::showReadout(const QString& x, const QString& n, const QString& a)
{
    m_panes->showReadout(x, n, a);
}

void MainWindow::showLyapunovReadout(const QString& text)
{
    m_panes->showLyapunovReadout(text);
}

void MainWindow::showPeriodReadout(qint64 period)
{
    m_panes->showPeriodReadout(period);
}

void MainWindow::showProgress(int permille)
{
    m_panes->showProgress(permille);
}

void MainWindow::editParameters()
{
    RunParamDialog dialog(m_state.params(), this);
    // Parameters change only when OK closed the dialog.
    if (dialog.exec() == QDialog::Accepted)
        m_state.setParams(dialog.params());
}

void MainWindow::editDisplaySettings()
{
    // The dialog opens with the settings the plot uses now, not the kept ones.
    DisplaySettingsDialog dialog(m_plot->displaySettings(), m_plot->windowDisplaySettings(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_plot->setDisplaySettings(dialog.settings());
    m_plot->setWindowDisplaySettings(dialog.windowDisplaySettings());
    // The skip count may have changed, and the orbit panel uses it.
    updateOrbitSettings();
    // Kept at once rather than at closing: they are the user's choice, not
    // the window's state, and must survive however the program ends.
    QSettings settings;
    saveDisplaySettings(settings, dialog.settings());
    saveWindowDisplaySettings(settings, dialog.windowDisplaySettings());
}

void MainWindow::showHelp()
{
    // Created once and reused afterwards, as a child of this window.
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    // The page name depends on the language in use. A page that cannot be read gives a warning
    // instead.
    if (!m_helpWindow->showPage(helpPageFor(m_helpFilePath, currentLanguage())))
        showWarning(this, tr("ﾍﾙﾌﾟの起動に失敗しました。"));
}

void MainWindow::showAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

QImage MainWindow::printablePicture() const
{
    // Returns an empty image while a run is in progress, so a half-finished picture is not handed
    // to the printer.
    return m_plot->isRunning() ? QImage() : m_plot->picture();
}

void MainWindow::print()
{
    PicturePrinter(this, [this] { return printablePicture(); }).print();
}

void MainWindow::printPreview()
{
    PicturePrinter(this, [this] { return printablePicture(); }).preview();
}

bool MainWindow::printTo(const QString& printerName)
{
    return PicturePrinter(this, [this] { return printablePicture(); }).printTo(printerName);
}
