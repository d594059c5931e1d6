#pragma once
// The program itself, started without a screen, for tools that want its
// pictures and their cost: the application object with its document, main
// frame and view, the view's client area at an exact size, and whole graph
// runs sent as the toolbar sends them.
//
// Nothing here computes or draws on its own: a run goes through the same
// command, worker, PlotPoint and canvas as in the window, so what a tool
// measures or saves is what the program does.
//
// Needs a QApplication (on the offscreen platform, or any other) and runs on
// its thread. One instance at a time: the application object is a singleton.

#include "engine/graph_params.h"
#include "platform/afx_types.h"

#include <QImage>
#include <memory>
#include <string>

class CZarnApp;
class CMainFrame;
class CZarnView;

// Drops the offscreen platform's note, at every window resize, that it
// cannot pass size hints on (there is no window manager to pass them to);
// every other message goes where it went before.
void SilenceOffscreenSizeHintNotes();

struct RunOutcome {
    long long points = 0;   // points the worker passed to PlotPoint
    double elapsedMs = 0.0; // from the command to its completion handled
};

class OffscreenZarn {
public:
    // Starts the program with a client area of exactly width x height.
    // Null, with a reason in *error, when that fails.
    static std::unique_ptr<OffscreenZarn> Start(int width, int height, std::string* error);
    ~OffscreenZarn();
    OffscreenZarn(const OffscreenZarn&) = delete;
    OffscreenZarn& operator=(const OffscreenZarn&) = delete;

    // Puts params into the current set and runs ID_GRAPH_NX or ID_GRAPH_AX
    // to its end: clearing, geometry, axes, the worker's points and the
    // handled completion. False if the command was refused. A run whose
    // parameters never end it (an a step of 0) does not return.
    bool Run(UINT command, const GraphParams& params, RunOutcome* outcome);

    // Starts the run as Run does and returns at once; Running() tells when
    // its completion has been handled (events must be processed meanwhile).
    bool StartRun(UINT command, const GraphParams& params);
    bool Running() const;

    // A copy of the canvas as the last run left it.
    QImage Canvas() const;
    CZarnView& View() const { return *m_view; }
    CMainFrame& Frame() const { return *m_frame; }

private:
    OffscreenZarn() = default;
    bool SizeClientArea(int width, int height);

    std::unique_ptr<CZarnApp> m_app;
    CMainFrame* m_frame = nullptr;
    CZarnView* m_view = nullptr;
};
