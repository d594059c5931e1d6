#pragma once
// ExplorerState: the one owner of what the user explores -- the current
// parameter set and the history of the sets runs started with -- and the one
// place that says when they change.
//
// The dialog, the zoom and back/forward change only the current set; no
// change shows before the next run. A run takes a whole copy of the current
// set when it starts and never looks at the state again, so the set may
// change while a run plots; once the run has started (its worker thread is
// going), recordRun puts that copy in the history. User-interface thread
// only.

#include "engine/model/graph_params.h"
#include "engine/model/param_history.h"

#include <QObject>

class ExplorerState : public QObject {
    Q_OBJECT

public:
    // Starts from the built-in defaults: nothing is remembered from an
    // earlier session.
    explicit ExplorerState(QObject* parent = nullptr);

    const GraphParams& params() const { return m_params; }
    void setParams(const GraphParams& params);

    // A run has started from run (a copy of the current set taken as it
    // started): records it in the history.
    void recordRun(const GraphParams& run);

    // Back and forward through the history: they replace the current set
    // (and say so) when they move; they never start a run.
    bool back();
    bool forward();
    bool canBack() const { return m_history.canBack(); }
    bool canForward() const { return m_history.canForward(); }
    const ParamHistory& history() const { return m_history; }

signals:
    void paramsChanged();
    // The history moved or grew: back and forward may have become possible
    // or impossible.
    void historyChanged();

private:
    bool moveInHistory(bool (ParamHistory::*move)(GraphParams&));

    GraphParams m_params = kDefaultGraphParams;
    ParamHistory m_history;
};
