#include "ui/status_panes.h"

#include <QCoreApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QStatusBar>

namespace {

// Room for the text of a readout pane before the first readout.
constexpr int kInitialReadoutWidth = 20;

}  // namespace

StatusPanes::StatusPanes(QStatusBar* bar)
{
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
    // So does the period's, while the graph on show is an a-X run.
    m_panes[kPeriodPane]->hide();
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

void StatusPanes::showMessage(const QString& text)
{
    m_panes[0]->setText(text);
}

void StatusPanes::showFitted(QLabel* pane, const QString& text, const QFontMetrics& metrics)
{
    pane->setFixedWidth(metrics.horizontalAdvance(text) + 2 * pane->frameWidth());
    pane->setText(text);
    pane->repaint();
}

void StatusPanes::showReadout(const QString& x, const QString& n, const QString& a)
{
    // Each pane takes the width of its text, measured in the bar's font.
    const QFontMetrics metrics(m_panes[0]->font());
    const QString texts[3] = {x, n, a};
    for (int i = 0; i < 3; ++i) {
        showFitted(m_panes[i + 1], texts[i], metrics);
    }
}

void StatusPanes::showLyapunovReadout(const QString& text)
{
    m_lyapunovShown = text;
    QLabel* pane = m_panes[kLyapunovPane];
    if (!pane)
        return;
    if (text.isEmpty()) {
        pane->hide();
        return;
    }
    // The readout is a number, or the engine's word (marked for the
    // translator in readout.cpp) for an orbit without one.
    const QString shown = QCoreApplication::translate("Readout", text.toUtf8().constData());
    pane->show();
    showFitted(pane, shown, QFontMetrics(m_panes[0]->font()));
}

void StatusPanes::showPeriodReadout(qint64 period)
{
    m_periodShown = period;
    QLabel* pane = m_panes[kPeriodPane];
    if (!pane)
        return;
    if (period < 0) {
        pane->hide();
        return;
    }
    const QString shown = period > 0 ? QCoreApplication::translate("MainWindow", "周期 %1").arg(period)
                                     : QCoreApplication::translate("MainWindow", "周期 —");
    pane->show();
    showFitted(pane, shown, QFontMetrics(m_panes[0]->font()));
}

void StatusPanes::showProgress(int permille)
{
    if (permille < 0) {
        m_progress->hide();
        return;
    }
    m_progress->setText(QStringLiteral("%1.%2%").arg(permille / 10).arg(permille % 10));
    m_progress->show();
}

void StatusPanes::retranslate()
{
    showPeriodReadout(m_periodShown);
    showLyapunovReadout(m_lyapunovShown);
}
