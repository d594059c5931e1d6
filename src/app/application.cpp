#include "app/application.h"

#include "app/command_line.h"
#include "app/document.h"
#include "engine/model/explorer_state.h"
#include "res/commands.h"
#include "ui/help_window.h"
#include "ui/main_window.h"
#include "ui/message_box.h"

#include <QAction>
#include <QApplication>

#include <cstdio>

Application::Application(const QStringList& arguments, QObject* parent)
    : QObject(parent), m_arguments(arguments), m_state(std::make_unique<ExplorerState>()),
      m_window(std::make_unique<MainWindow>(*m_state)), m_document(std::make_unique<Document>(m_window.get()))
{
    // The help file sits beside the program file itself, wherever it was
    // started from.
    m_window->setHelpFilePath(HelpWindow::fileFor(QCoreApplication::applicationFilePath()));
    connect(m_document.get(), &Document::titleChanged, this, &Application::showCaption);
    connectDocumentCommands();
}

Application::~Application() = default;

void Application::connectDocumentCommands()
{
    MainWindow* window = m_window.get();
    Document* document = m_document.get();
    // New and Open repaint the picture from the canvas, as a new document's
    // view is drawn afresh (which also takes away a zoom band).
    connect(window->action(Command::FileNew), &QAction::triggered, this, [window, document] {
        document->newDocument();
        window->redraw();
    });
    connect(window->action(Command::FileOpen), &QAction::triggered, this, [window, document] {
        const QString path = document->askOpenPath();
        if (!path.isEmpty() && document->openDocument(path))
            window->redraw();
    });
    // The picture is taken once a name is chosen: a run may have drawn on
    // while the dialog was open.
    connect(window->action(Command::FileSave), &QAction::triggered, this, [window, document] {
        document->saveAs(Document::pictureNameFor(window->graphKind(), window->runParams()),
                         [window] { return window->picture(); });
    });
}

void Application::showCaption()
{
    m_window->setWindowTitle(m_document->title() + QStringLiteral(" - ") + applicationTitle());
}

bool Application::start()
{
    const CommandLine line = CommandLine::parse(m_arguments);
    switch (line.action) {
    case CommandLine::Action::New:
        m_window->show();
        m_document->newDocument();
        break;
    case CommandLine::Action::Open:
        m_window->show();
        if (!m_document->openDocument(line.file))
            return false;
        break;
    case CommandLine::Action::Print:
    case CommandLine::Action::PrintTo: {
        // A script waits for the answer: why printing failed goes to
        // standard error too, and the exit status says whether it did.
        setWarningsToStandardError(true);
        m_window->layOutHidden();
        const bool printed = m_document->openDocument(line.file) && m_window->printTo(line.printer);
        setWarningsToStandardError(false);
        m_exitCode = printed ? 0 : 1;
        return false;  // printed or not: the program ends
    }
    case CommandLine::Action::Help:
    case CommandLine::Action::Version: {
        const QString text = line.action == CommandLine::Action::Help ? CommandLine::usage() : CommandLine::version();
        std::fputs(text.toLocal8Bit().constData(), stdout);
        std::fflush(stdout);
        return false;
    }
    }
    m_window->setWindowTitle(applicationTitle());
    return true;
}

int Application::run()
{
    if (!start())
        return m_exitCode;
    return QApplication::exec();
}
