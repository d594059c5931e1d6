#pragma once
// A started Zarn for the main-window and document tests: the application as
// start() leaves it with no arguments, its window shown with the plot at a
// known size; and the helpers that answer the modal dialogs and message
// boxes a command brings up.

#include "app/application.h"
#include "app/document.h"
#include "engine/model/explorer_state.h"
#include "res/commands.h"
#include "ui/main_window.h"
#include "ui/plot_widget.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

// Commands print as their number in test messages.
inline std::ostream& operator<<(std::ostream& out, Command command)
{
    return out << "command " << static_cast<int>(command);
}

inline std::string utf8(const QString& s)
{
    return s.toStdString();
}

// Calls act on the first modal dialog of type D that opens while context
// lives. Past the time limit it rejects whatever modal dialog is open, so a
// dialog the test did not expect cannot hang it.
template <class D>
void whenModalOpens(QObject* context, std::function<void(D*)> act, int limitMs = 20000)
{
    auto* poll = new QTimer(context);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(poll, &QTimer::timeout, context, [poll, clock, act, limitMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<D*>(modal)) {
            poll->stop();
            act(dialog);
        } else if (clock.elapsed() > limitMs) {
            poll->stop();
            if (auto* other = qobject_cast<QDialog*>(modal))
                other->reject();
        }
    });
    poll->start(10);
}

// What a message box said; shown stays false when none came up.
struct SeenMessage {
    bool shown = false;
    std::string title;
    std::string text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
};

inline void recordAndCloseMessageBox(QObject* context, SeenMessage& seen)
{
    whenModalOpens<QMessageBox>(context, [&seen](QMessageBox* box) {
        seen.shown = true;
        seen.title = utf8(box->windowTitle());
        seen.text = utf8(box->text());
        seen.icon = box->icon();
        box->accept();
    });
}

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_app = std::make_unique<Application>(QStringList{QStringLiteral("zarn")});
        ASSERT_TRUE(m_app->start());
        m_window = &m_app->mainWindow();
        m_plot = m_window->plotWidget();
        setPlotSize(640, 480);
    }

    void TearDown() override { m_app.reset(); }

    // Resizes the window until the plot is w x h, and lets the resize and
    // its repaint happen.
    void setPlotSize(int w, int h)
    {
        m_window->show();
        for (int i = 0; i < 3 && (m_plot->width() != w || m_plot->height() != h); ++i) {
            m_window->resize(m_window->width() + w - m_plot->width(), m_window->height() + h - m_plot->height());
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
    }

    // Triggers a command as its menu item, button or key would; false when
    // it is disabled (and so refused).
    bool send(Command id)
    {
        QAction* command = m_window->action(id);
        if (!command || !command->isEnabled())
            return false;
        command->trigger();
        return true;
    }

    bool enabled(Command id) const { return m_window->action(id)->isEnabled(); }

    // Waits for the running graph to end and its completion to be handled.
    bool waitForRunEnd(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([this] { return !m_plot->isRunning(); }, timeoutMs);
    }

    // Starts a graph by its command and waits for it to end.
    bool runToEnd(Command id) { return send(id) && waitForRunEnd(); }

    std::unique_ptr<Application> m_app;
    MainWindow* m_window = nullptr;
    PlotWidget* m_plot = nullptr;
};
