#pragma once
// Application: the running program -- the explored state, the document and
// the main window -- and its start from the command line.
//
// It wires the document commands (New, Open, Save) to the window's actions
// and keeps the caption "<document title> - Zarn" after each of them. At
// start the caption is the program's name alone, whatever the command line
// opened.
//
// Start (start()): with no file the window shows with a new document; with a
// file the window shows and the file is opened, and when it cannot be the
// program ends after saying so. A print switch prints the file's document --
// the picture of the never-shown window, which is blank -- and the program
// ends.

#include <QObject>
#include <QStringList>

#include <memory>

class Document;
class ExplorerState;
class MainWindow;

class Application : public QObject {
    Q_OBJECT

public:
    // arguments as QCoreApplication::arguments() gives them, the program first.
    explicit Application(const QStringList& arguments, QObject* parent = nullptr);
    ~Application() override;

    // Carries out the command line. True when the window is up and the
    // program goes on; false when it is to end now (printed, or the file
    // named could not be opened).
    bool start();
    // start(), then the event loop while the window is open. The exit code:
    // after printing from the command line 0 when the page was printed and
    // 1 when the file could not be opened or the page not printed.
    int run();
    // The exit code of a start that ended the program (0 unless printing failed).
    int exitCode() const { return m_exitCode; }

    ExplorerState& state() const { return *m_state; }
    MainWindow& mainWindow() const { return *m_window; }
    Document& document() const { return *m_document; }

private:
    void connectDocumentCommands();
    void showCaption();

    QStringList m_arguments;
    int m_exitCode = 0;
    // Declared in the order they need each other; they go in reverse, the
    // window (whose plot widget waits for its run) before the state it reads.
    std::unique_ptr<ExplorerState> m_state;
    std::unique_ptr<MainWindow> m_window;
    std::unique_ptr<Document> m_document;
};
