#pragma once
// StatusPanes: the main window's status bar. Pane 0 is the message line;
// panes 1 to 3 read X, n and a under the pointer, each exactly as wide as its
// text; pane 4 the Lyapunov exponent and pane 5 the period of the orbit under
// the pointer, each shown only while the graph on show has one; the run's
// progress sits beside them while a run goes.

#include <QString>
#include <QtGlobal>

class QFontMetrics;
class QLabel;
class QStatusBar;

class StatusPanes {
public:
    // Puts the panes into bar.
    explicit StatusPanes(QStatusBar* bar);

    void showMessage(const QString& text);
    void showReadout(const QString& x, const QString& n, const QString& a);
    // An empty text hides the pane.
    void showLyapunovReadout(const QString& text);
    // The period of the orbit under the pointer in the a-X graph: "周期 4",
    // "周期 —" for none (0); -1 hides the pane.
    void showPeriodReadout(qint64 period);
    // Thousandths done; -1 hides the progress.
    void showProgress(int permille);
    // Puts the readouts that hold words up again in the language in use.
    void retranslate();

private:
    // Puts text in pane, the pane as wide as the text in metrics, and
    // paints it at once rather than at the next paint event.
    static void showFitted(QLabel* pane, const QString& text, const QFontMetrics& metrics);

    static constexpr int kPaneCount = 6;
    static constexpr int kLyapunovPane = 4;
    static constexpr int kPeriodPane = 5;
    QLabel* m_panes[kPaneCount] = {};
    qint64 m_periodShown = -1;  // what the period's pane shows
    QString m_lyapunovShown;    // the λ readout as the plot gave it, untranslated
    QLabel* m_progress = nullptr;
};
