#include "ui/main_window.h"

#include "engine/explorer_state.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/about_dialog.h"
#include "ui/display_settings_dialog.h"
#include "ui/display_settings_store.h"
#include "ui/help_window.h"
#include "ui/message_box.h"
#include "ui/picture_printer.h"
#include "ui/plot_widget.h"
#include "ui/run_param_dialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QToolBar>
#include <QToolButton>

#include <utility>

namespace {

// Where the window's place and bars are kept between sessions.
const QString kGeometryKey = QStringLiteral("mainWindow/geometry");
const QString kStateKey = QStringLiteral("mainWindow/state");
const QString kStatusBarKey = QStringLiteral("mainWindow/statusBarVisible");
constexpr QSize kToolButtonSize(32, 31);
constexpr QSize kToolIconSize(ToolbarImageSize, ToolbarImageSize);
// Room for the text of a readout pane before the first readout.
constexpr int kInitialReadoutWidth = 20;

QString fromUtf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString resString(unsigned id)
{
    return QString::fromUtf8(loadResString(id));
}

QString prompt(unsigned id)
{
    return fromUtf8(resPrompt(id));
}

QKeySequence keyOf(const AcceleratorRes& accelerator)
{
    Qt::Key key;
    switch (accelerator.key) {
    case VK_BACK:
        key = Qt::Key_Backspace;
        break;
    case VK_INSERT:
        key = Qt::Key_Insert;
        break;
    case VK_DELETE:
        key = Qt::Key_Delete;
        break;
    case VK_LEFT:
        key = Qt::Key_Left;
        break;
    case VK_RIGHT:
        key = Qt::Key_Right;
        break;
    case VK_F6:
        key = Qt::Key_F6;
        break;
    default:
        key = static_cast<Qt::Key>(accelerator.key);
        break;  // 'A'..'Z' are Qt::Key_A..Key_Z
    }
    Qt::KeyboardModifiers modifiers;
    if (accelerator.modifiers & MOD_CONTROL)
        modifiers |= Qt::ControlModifier;
    if (accelerator.modifiers & MOD_SHIFT)
        modifiers |= Qt::ShiftModifier;
    if (accelerator.modifiers & MOD_ALT)
        modifiers |= Qt::AltModifier;
    return QKeySequence(QKeyCombination(modifiers, key));
}

QPixmap stripPicture(const char* strip, int index, int size)
{
    const QPixmap all(QString::fromUtf8(strip));
    if (all.isNull())
        return {};
    return all.copy(index * size, 0, size, size);
}

// The button picture at its own size and, for high-density screens, at
// twice that size, so that it is never scaled up.
QIcon toolbarIcon(const ToolbarImageRes& image)
{
    QIcon icon;
    icon.addPixmap(stripPicture(image.strip, image.index, ToolbarImageSize));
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

    createMenus();
    createKeys();
    // Direct printing has neither a menu item nor a key; it still has its
    // action, like every command the window carries out.
    makeAction(ID_FILE_PRINT_DIRECT);
    createToolBar();
    createStatusBar();

    m_plot = new PlotWidget(m_state, this);
    setCentralWidget(m_plot);
    m_plot->setDisplaySettings(loadDisplaySettings(QSettings()));

    connectCommands();
    connect(m_plot, &PlotWidget::runningChanged, this, &MainWindow::updateActions);
    connect(m_plot, &PlotWidget::readoutChanged, this, &MainWindow::showReadout);
    connect(m_plot, &PlotWidget::lyapunovReadoutChanged, this, &MainWindow::showLyapunovReadout);
    connect(m_plot, &PlotWidget::progressChanged, this, &MainWindow::showProgress);
    connect(m_plot, &PlotWidget::message, this, &MainWindow::showMessage);
    connect(&m_state, &ExplorerState::historyChanged, this, &MainWindow::updateActions);
    m_toolBar->installEventFilter(this);
    statusBar()->installEventFilter(this);
    restoreWindowSettings();

    showIdleMessage();
    updateActions();
}

MainWindow::~MainWindow() = default;

QAction* MainWindow::action(unsigned id) const
{
    const auto it = m_actions.find(id);
    return it == m_actions.end() ? nullptr : it->second;
}

QAction* MainWindow::makeAction(unsigned id)
{
    if (QAction* existing = action(id))
        return existing;
    auto* created = new QAction(this);
    created->setData(id);
    if (id == ID_VIEW_TOOLBAR || id == ID_VIEW_STATUS_BAR)
        created->setCheckable(true);
    addAction(created);
    m_actions.emplace(id, created);
    return created;
}

void MainWindow::createMenus()
{
    for (const PopupMenuRes& popup : mainMenuResource()) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(popup.title));
        // A menu reports its highlighted item here; the status tips it also
        // sends are ignored while it is open (see event()).
        connect(menu, &QMenu::hovered, this, [this](QAction* item) {
            const unsigned id = item ? item->data().toUInt() : 0;
            showMessage(id ? prompt(id) : QString());
        });
        connect(menu, &QMenu::aboutToHide, this, &MainWindow::showIdleMessage);
        for (const MenuItemRes& item : popup.items) {
            if (!item.text) {
                menu->addSeparator();
                continue;
            }
            QAction* command = makeAction(item.id);
            command->setText(QString::fromUtf8(item.text));
            menu->addAction(command);
        }
    }
}

void MainWindow::createKeys()
{
    std::map<unsigned, QList<QKeySequence>> keys;
    for (const AcceleratorRes& accelerator : mainAcceleratorResource())
        keys[accelerator.id].append(keyOf(accelerator));
    for (const auto& [id, list] : keys)
        makeAction(id)->setShortcuts(list);
}

void MainWindow::createToolBar()
{
    m_toolBar = new QToolBar(this);
    m_toolBar->setObjectName(QStringLiteral("toolbar"));
    m_toolBar->setWindowTitle(prompt(ID_VIEW_TOOLBAR));
    for (unsigned id : mainToolbarResource()) {
        if (id == 0) {
            m_toolBar->addSeparator();
            continue;
        }
        QAction* command = makeAction(id);
        if (const ToolbarImageRes* image = findToolbarImage(id))
            command->setIcon(toolbarIcon(*image));
        command->setToolTip(fromUtf8(resTooltip(id)));
        // The fly-by prompt: shown in pane 0 while the pointer is on the button.
        command->setStatusTip(prompt(id));
        m_toolBar->addAction(command);
    }
    m_toolBar->setIconSize(kToolIconSize);
    for (QAction* command : m_toolBar->actions())
        if (auto* button = qobject_cast<QToolButton*>(m_toolBar->widgetForAction(command)))
            button->setFixedSize(kToolButtonSize);
    m_toolBar->setAllowedAreas(Qt::AllToolBarAreas);
    m_toolBar->setMovable(true);
    m_toolBar->setFloatable(true);
    addToolBar(Qt::TopToolBarArea, m_toolBar);
}

void MainWindow::createStatusBar()
{
    auto* bar = new QStatusBar(this);
    bar->setObjectName(QStringLiteral("statusbar"));
    bar->setSizeGripEnabled(true);
    setStatusBar(bar);
    for (int i = 0; i < kPaneCount; ++i) {
        auto* pane = new QLabel(bar);
        pane->setObjectName(QStringLiteral("pane%1").arg(i));
        pane->setTextFormat(Qt::PlainText);
        pane->setMargin(0);
        // A framed label indents its text by default; a readout pane is
        // exactly as wide as its text, so the indent would cut the last
        // character.
        pane->setIndent(0);
        pane->setLineWidth(1);
        if (i == 0) {
            pane->setFrameStyle(QFrame::NoFrame);
            pane->setMinimumWidth(1);
            bar->addWidget(pane, 1);
        } else {
            pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
            // The width is the room for the text; the border comes on top.
            pane->setFixedWidth(kInitialReadoutWidth + 2 * pane->frameWidth());
            bar->addPermanentWidget(pane, 0);
        }
        m_panes[i] = pane;
    }
    // The exponent's pane shows only while the graph on show has one.
    m_panes[kLyapunovPane]->hide();
    // A label like the readout panes: the bar keeps its height when it
    // appears, so the plot is not resized (which would wipe the growing
    // picture).
    m_progress = new QLabel(bar);
    m_progress->setObjectName(QStringLiteral("runProgress"));
    m_progress->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_progress->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_progress->setMinimumWidth(m_progress->fontMetrics().horizontalAdvance(QStringLiteral("100.0%")) + 8);
    bar->addPermanentWidget(m_progress);
    m_progress->hide();
}

void MainWindow::connectCommands()
{
    const auto on = [this](unsigned id, auto&& handler) {
        connect(action(id), &QAction::triggered, this, std::forward<decltype(handler)>(handler));
    };
    on(ID_GRAPH_NX, [this] { m_plot->startRun(GraphKind::Nx); });
    on(ID_GRAPH_AX, [this] { m_plot->startRun(GraphKind::Ax); });
    on(ID_GRAPH_STOP, [this] { m_plot->stopRun(); });
    on(ID_VIEW_REDRAW, [this] { m_plot->redraw(); });
    on(ID_PARAM_SETTINGS, [this] { editParameters(); });
    on(ID_VIEW_DISPLAY_SETTINGS, [this] { editDisplaySettings(); });
    on(ID_PARAM_BACK, [this] { m_state.back(); });
    on(ID_PARAM_FORWARD, [this] { m_state.forward(); });
    on(ID_FILE_PRINT, [this] { print(); });
    on(ID_FILE_PRINT_PREVIEW, [this] { printPreview(); });
    on(ID_FILE_PRINT_DIRECT, [this] { printTo(QString()); });
    on(ID_VIEW_TOOLBAR, [this] { m_toolBar->setVisible(m_toolBar->isHidden()); });
    on(ID_VIEW_STATUS_BAR, [this] { statusBar()->setVisible(statusBar()->isHidden()); });
    on(ID_HELP, [this] { showHelp(); });
    on(ID_APP_ABOUT, [this] { showAbout(); });
    on(ID_APP_EXIT, [this] { close(); });
}

bool MainWindow::commandEnabled(unsigned id) const
{
    const bool running = m_plot->isRunning();
    switch (id) {
    case ID_GRAPH_NX:
    case ID_GRAPH_AX:
        return !running;
    case ID_GRAPH_STOP:
        return running;
    case ID_VIEW_REDRAW:
        return m_plot->graphKind() != GraphKind::None && !running;
    case ID_PARAM_BACK:
        return m_state.canBack();
    case ID_PARAM_FORWARD:
        return m_state.canForward();
    case ID_EDIT_UNDO:
    case ID_EDIT_CUT:
    case ID_EDIT_COPY:
    case ID_EDIT_PASTE:
    case ID_NEXT_PANE:
    case ID_PREV_PANE:
        return false;  // nothing to edit, one pane: their keys do nothing
    default:
        return true;
    }
}

void MainWindow::updateActions()
{
    for (const auto& [id, command] : m_actions)
        command->setEnabled(commandEnabled(id));
    action(ID_VIEW_TOOLBAR)->setChecked(!m_toolBar->isHidden());
    action(ID_VIEW_STATUS_BAR)->setChecked(!statusBar()->isHidden());
}

bool MainWindow::event(QEvent* event)
{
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
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    saveWindowSettings();
    if (m_plot->isRunning())
        m_plot->stopRun();
    QApplication::quit();
}

QRect MainWindow::initialGeometry(const QRect& available)
{
    const QSize size(available.width() * 2 / 3, available.height() * 2 / 3);
    const QPoint corner =
        available.topLeft() + QPoint((available.width() - size.width()) / 2, (available.height() - size.height()) / 2);
    return QRect(corner, size);
}

void MainWindow::restoreWindowSettings()
{
    // The first start, or a kept place that cannot be read: two thirds of
    // the screen, in its middle. (Qt itself moves a kept place that lies off
    // every screen back onto one.)
    const QSettings settings;
    if (!restoreGeometry(settings.value(kGeometryKey).toByteArray())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            setGeometry(initialGeometry(screen->availableGeometry()));
    }
    restoreState(settings.value(kStateKey).toByteArray());
    // saveState keeps the toolbars but not the status bar.
    statusBar()->setVisible(settings.value(kStatusBarKey, true).toBool());
}

void MainWindow::saveWindowSettings() const
{
    QSettings settings;
    settings.setValue(kGeometryKey, saveGeometry());
    settings.setValue(kStateKey, saveState());
    settings.setValue(kStatusBarKey, !statusBar()->isHidden());
}

void MainWindow::showMessage(const QString& text)
{
    m_panes[0]->setText(text);
}

void MainWindow::showIdleMessage()
{
    showMessage(resString(IDS_IDLE_MESSAGE));
}

void MainWindow::showReadout(const QString& x, const QString& n, const QString& a)
{
    // Each pane takes the width of its text, measured in the bar's font.
    const QFontMetrics metrics(m_panes[0]->font());
    const QString texts[3] = {x, n, a};
    for (int i = 0; i < 3; ++i) {
        QLabel* pane = m_panes[i + 1];
        pane->setFixedWidth(metrics.horizontalAdvance(texts[i]) + 2 * pane->frameWidth());
        pane->setText(texts[i]);
        pane->repaint();
    }
}

void MainWindow::showLyapunovReadout(const QString& text)
{
    QLabel* pane = m_panes[kLyapunovPane];
    if (text.isEmpty()) {
        pane->hide();
        return;
    }
    const QFontMetrics metrics(m_panes[0]->font());
    pane->setFixedWidth(metrics.horizontalAdvance(text) + 2 * pane->frameWidth());
    pane->setText(text);
    pane->show();
    pane->repaint();
}

void MainWindow::showProgress(int permille)
{
    if (permille < 0) {
        m_progress->hide();
        return;
    }
    m_progress->setText(QStringLiteral("%1.%2%").arg(permille / 10).arg(permille % 10));
    m_progress->show();
}

void MainWindow::editParameters()
{
    RunParamDialog dialog(m_state.params(), this);
    if (dialog.exec() == QDialog::Accepted)
        m_state.setParams(dialog.params());
}

void MainWindow::editDisplaySettings()
{
    DisplaySettingsDialog dialog(m_plot->displaySettings(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    m_plot->setDisplaySettings(dialog.settings());
    // Kept at once rather than at closing: they are the user's choice, not
    // the window's state, and must survive however the program ends.
    QSettings settings;
    saveDisplaySettings(settings, dialog.settings());
}

void MainWindow::showHelp()
{
    if (!m_helpWindow)
        m_helpWindow = new HelpWindow(this);
    if (!m_helpWindow->showPage(m_helpFilePath))
        showWarning(this, resString(IDS_HELP_LAUNCH_FAILED));
}

void MainWindow::showAbout()
{
    AboutDialog dialog(this);
    dialog.exec();
}

QImage MainWindow::printablePicture() const
{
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
