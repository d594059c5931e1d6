#pragma once
// OrbitPanel: the dockable panel "軌道" that shows one orbit three ways --
// the cobweb, the time series and the histogram (orbit_views.h) -- in tabs,
// with the choices of steps (10 to 10^4), the k of the f^k curve (1 to 8),
// the histogram's bins and its count scale.
//
// Which orbit. The window tells the panel the a under the pointer and the
// X[0] of the graph it points at (followOrbit); a click pins the panel to an
// a, after which the pointer no longer moves it, and a second click or
// Escape lets it follow again (togglePin, unpin). The iterates left out and
// the histogram's n max come from the display settings and the N-X graph's
// parameters (setOrbitSettings). The panel computes only while it shows,
// and the histogram only while its tab shows.
//
// The computing is done by an OrbitWorker, off the user-interface thread,
// latest request first. The line at the top says which orbit is shown (its
// text is also its accessible name); the line at the bottom reads the
// coordinates under the pointer in the view.

#include "engine/orbit/orbit_views.h"

#include <QDockWidget>

#include <cstdint>
#include <memory>

class OrbitViewWidget;
class OrbitWorker;
class QComboBox;
class QLabel;
class QSpinBox;
class QTabWidget;

class OrbitPanel : public QDockWidget {
    Q_OBJECT

public:
    explicit OrbitPanel(QWidget* parent = nullptr);
    ~OrbitPanel() override;

    bool isPinned() const { return m_pinned; }
    // The orbit asked for last.
    const OrbitRequest& request() const { return m_request; }
    OrbitViewWidget* viewWidget(OrbitView view) const;
    // The line that says which orbit shows.
    QString statusText() const;

public slots:
    // The a under the pointer and its graph's X[0]; ignored while pinned.
    void followOrbit(double a, double x0);
    // Pins the panel to a (from x0), or, when pinned, lets it follow again.
    void togglePin(double a, double x0);
    void unpin();
    void setOrbitSettings(std::uint64_t skip, double nMax);

signals:
    void pinnedChanged(bool pinned);

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslate();
    void readOptions();
    // Asks the worker for the orbit of m_request (when the panel shows).
    void compute();
    void showOrbit(const std::shared_ptr<const OrbitData>& data);
    void updateStatus();

    OrbitRequest m_request;
    bool m_hasOrbit = false;  // an a has been given
    bool m_pinned = false;
    bool m_stale = true;  // m_request has not been computed for what shows

    QLabel* m_status = nullptr;
    QTabWidget* m_tabs = nullptr;
    OrbitViewWidget* m_views[3] = {};
    QLabel* m_stepsLabel = nullptr;
    QSpinBox* m_steps = nullptr;
    QLabel* m_iterateLabel = nullptr;
    QSpinBox* m_iterate = nullptr;
    QLabel* m_binsLabel = nullptr;
    QSpinBox* m_bins = nullptr;
    QLabel* m_scaleLabel = nullptr;
    QComboBox* m_scale = nullptr;
    QLabel* m_readout = nullptr;
    OrbitWorker* m_worker = nullptr;
};
