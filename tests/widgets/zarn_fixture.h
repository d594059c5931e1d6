#pragma once
// A started Zarn for window tests: the application object, its document,
// main frame and view, as InitInstance leaves them, at a known client size.

#include "app/zarn_app.h"
#include "frame/main_frame.h"
#include "engine/graph_params.h"
#include "engine/param_history.h"
#include "view/zarn_view.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

class ZarnFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_curParams = GraphParams{};
        m_app = std::make_unique<CZarnApp>();
        m_app->m_argc = 1;
        m_app->m_argv = m_argv;
        ASSERT_TRUE(m_app->InitInstance());
        m_frame = dynamic_cast<CMainFrame*>(m_app->m_pMainWnd);
        ASSERT_NE(m_frame, nullptr);
        m_view = dynamic_cast<CZarnView*>(m_frame->GetActiveView());
        ASSERT_NE(m_view, nullptr);
        SetClientSize(640, 480);
    }

    void TearDown() override
    {
        if (m_app)
            m_app->ExitInstance();
        m_app.reset();
        g_curParams = GraphParams{};
    }

    // Resizes the main window until the view's client area is w x h, and
    // lets the resize and its repaint happen.
    void SetClientSize(int w, int h)
    {
        QMainWindow* window = m_frame->MainWindow();
        QWidget* client = m_view->Widget();
        window->show();
        for (int i = 0; i < 3 && (client->width() != w || client->height() != h); ++i) {
            window->resize(window->width() + w - client->width(), window->height() + h - client->height());
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        m_view->UpdateWindow();
    }

    // Sends a command as the menu or toolbar would (refused when disabled).
    bool Send(UINT id) { return m_frame->SendCommand(id) != FALSE; }
    bool Enabled(UINT id) { return m_frame->QueryCommand(id).m_bEnabled != FALSE; }

    // Waits for the running graph to end and its completion to be handled.
    bool WaitForRunEnd(int timeoutMs = 20000)
    {
        return QTest::qWaitFor([this] { return m_view->m_bRunning == FALSE; }, timeoutMs);
    }

    char m_arg0[8] = "zarn";
    char* m_argv[2] = {m_arg0, nullptr};
    std::unique_ptr<CZarnApp> m_app;
    CMainFrame* m_frame = nullptr;
    CZarnView* m_view = nullptr;
};
