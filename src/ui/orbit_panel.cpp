/*
 * Builds the orbit dock, with a status line, three tabbed OrbitViewWidgets, a grid of spin boxes
 * and a scale combo, and a readout line, and feeds an OrbitWorker. followOrbit, setOrbitSettings
 * and readOptions each change one part of m_request, set m_stale and call compute. compute sends
 * the request only when an a has been given, the request is stale and the panel is visible;
 * showEvent and a tab change call it again. The worker's computed signal reaches showOrbit, which
 * hands the shared data to all three views. While m_pinned is set, followOrbit ignores the pointer
 * until unpin clears it.
 */
#include "ui/orbit_panel.h"

#include "ui/orbit_view_widget.h"
#include "ui/orbit_worker.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// Tab i holds kViews[i]. viewWidget indexes m_views by the view's integer value, and compute
// compares the tab index with it, so static_cast<int>(kViews[i]) must equal i.
constexpr OrbitView kViews[3] = {OrbitView::Cobweb, OrbitView::Series, OrbitView::Histogram};

QString numberText(double value)
{
    // Ten significant digits; for example 3.569945671804 shows as 3.569945672.
    return QString::number(value, 'g', 10);
}

}  // namespace

OrbitPanel::OrbitPanel(QWidget* parent) : QDockWidget(parent)
{
    setObjectName(QStringLiteral("orbitPanel"));
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_status = new QLabel(body);
    m_status->setObjectName(QStringLiteral("orbitStatus"));
    // Texts that change with the pointer never resize the panel (and with
    // it the plot, whose canvas a resize whitens).
    m_status->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_status);

    m_tabs = new QTabWidget(body);
    for (int i = 0; i < 3; ++i) {
        m_views[i] = new OrbitViewWidget(kViews[i], m_tabs);
        m_tabs->addTab(m_views[i], QString());
        connect(m_views[i], &OrbitViewWidget::readoutChanged, this,
                [this](const QString& text) { m_readout->setText(text); });
    }
    layout->addWidget(m_tabs, 1);

    // Two rows of choices, so that the panel can be narrow.
    auto* options = new QGridLayout;
    // place counts the fields added. place/2 is the row and 2*(place%2) the label column, so the
    // four fields land at (0,0), (0,2), (1,0) and (1,2), each with its field to the right of its
    // label.
    int place = 0;
    auto addChoice = [&](QLabel* label, QWidget* field) {
        label->setBuddy(field);
        options->addWidget(label, place / 2, 2 * (place % 2));
        options->addWidget(field, place / 2, 2 * (place % 2) + 1);
        ++place;
    };
    auto addSpin = [&](QLabel*& label, QSpinBox*& spin, int lo, int hi, int value) {
        label = new QLabel(body);
        spin = new QSpinBox(body);
        spin->setRange(lo, hi);
        spin->setValue(value);
        addChoice(label, spin);
        // Any spin change rereads all four choices, and readOptions drops the change when the
        // result equals the current options.
        connect(spin, &QSpinBox::valueChanged, this, [this] { readOptions(); });
    };
    const OrbitViewOptions defaults;
    addSpin(m_stepsLabel, m_steps, kMinOrbitSteps, kMaxOrbitSteps, defaults.steps);
    addSpin(m_iterateLabel, m_iterate, kMinIterate, kMaxIterate, defaults.iterate);
    addSpin(m_binsLabel, m_bins, kMinHistogramBins, kMaxHistogramBins, defaults.bins);
    m_scaleLabel = new QLabel(body);
    m_scale = new QComboBox(body);
    // Two blank items whose texts retranslate supplies; index 1 is the log scale in readOptions.
    m_scale->addItems({QString(), QString()});
    addChoice(m_scaleLabel, m_scale);
    options->setColumnStretch(4, 1);
    connect(m_scale, &QComboBox::currentIndexChanged, this, [this] { readOptions(); });
    layout->addLayout(options);

    m_readout = new QLabel(body);
    m_readout->setObjectName(QStringLiteral("orbitReadout"));
    m_readout->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_readout);
    setWidget(body);

    m_worker = new OrbitWorker(this);
    connect(m_worker, &OrbitWorker::computed, this, &OrbitPanel::showOrbit);
    // The histogram is computed only while its tab shows.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this] {
        // Marked stale even though the request is unchanged, because the histogram flag sent to
        // the worker depends on which tab is current.
        m_stale = true;
        compute();
    });
    retranslate();
    updateStatus();
}

OrbitPanel::~OrbitPanel() = default;

OrbitViewWidget* OrbitPanel::viewWidget(OrbitView view) const
{
    return m_views[static_cast<int>(view)];
}

QString OrbitPanel::statusText() const
{
    return m_status->text();
}

void OrbitPanel::retranslate()
{
    setWindowTitle(tr("軌道"));
    // The View menu's item (the title changes it back, so it comes after).
    toggleViewAction()->setText(tr("軌道(&O)"));
    toggleViewAction()->setStatusTip(tr("軌道パネルの表示/非表示"));
    m_tabs->setTabText(0, tr("クモの巣図"));
    m_tabs->setTabText(1, tr("時系列"));
    m_tabs->setTabText(2, tr("ヒストグラム"));
    m_stepsLabel->setText(tr("ステップ数"));
    m_iterateLabel->setText(tr("f^k の k"));
    m_binsLabel->setText(tr("ビン数"));
    m_scaleLabel->setText(tr("度数の目盛"));
    m_scale->setItemText(0, tr("線形"));
    m_scale->setItemText(1, tr("対数"));
    updateStatus();
}

void OrbitPanel::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDockWidget::changeEvent(event);
}

void OrbitPanel::followOrbit(double a, double x0)
{
    if (m_pinned)
        return;
    // The same a and X[0] again sends no request and leaves the status line as it is.
    if (m_hasOrbit && m_request.a == a && m_request.x0 == x0)
        return;
    m_request.a = a;
    m_request.x0 = x0;
    m_hasOrbit = true;
    m_stale = true;
    updateStatus();
    compute();
}

void OrbitPanel::togglePin(double a, double x0)
{
    if (m_pinned) {
        unpin();
        return;
    }
    m_pinned = false;
    followOrbit(a, x0);
    // Set only after followOrbit, so the pinned orbit is the one at the click, even when it
    // differs from the one followed last.
    m_pinned = true;
    updateStatus();
    emit pinnedChanged(true);
}

void OrbitPanel::unpin()
{
    if (!m_pinned)
        return;
    m_pinned = false;
    updateStatus();
    emit pinnedChanged(false);
}

void OrbitPanel::setOrbitSettings(std::uint64_t skip, double nMax)
{
    // An exact match on both values changes nothing and sends no request.
    if (m_request.skip == skip && m_request.nMax == nMax)
        return;
    m_request.skip = skip;
    m_request.nMax = nMax;
    m_stale = true;
    updateStatus();
    compute();
}

void OrbitPanel::readOptions()
{
    OrbitViewOptions options;
    options.steps = m_steps->value();
    options.iterate = m_iterate->value();
    options.bins = m_bins->value();
    options.histogramScale = m_scale->currentIndex() == 1 ? HistogramScale::Log : HistogramScale::Linear;
    if (options == m_request.options)
        return;
    m_request.options = options;
    m_stale = true;
    compute();
}

void OrbitPanel::compute()
{
    // While the panel is hidden the request stays stale, so showEvent computes it later. Clearing
    // m_stale before the request lets any later change mark it again.
    if (!m_hasOrbit || !m_stale || !isVisible())
        return;
    m_stale = false;
    // The second argument asks for the histogram only while its tab is current.
    m_worker->request(m_request, m_tabs->currentIndex() == static_cast<int>(OrbitView::Histogram));
}

void OrbitPanel::showOrbit(const std::shared_ptr<const OrbitData>& data)
{
    // Every view keeps the latest orbit it can draw; the one on show draws
    // at once, the others when they come up.
    for (OrbitViewWidget* view : m_views)
        view->setOrbit(data);
}

void OrbitPanel::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    // Runs after the base showEvent, so isVisible() is already true when compute checks it.
    compute();
}

void OrbitPanel::keyPressEvent(QKeyEvent* event)
{
    // Escape is taken only to unpin; unpinned, the key goes on to the dock widget.
    if (event->key() == Qt::Key_Escape && m_pinned) {
        unpin();
        return;
    }
    QDockWidget::keyPressEvent(event);
}

void OrbitPanel::updateStatus()
{
    QString text;
    if (m_hasOrbit) {
        // For example, a 3.8, X[0] 0.5 and skip 1000 give "a 3.8  X[0] 0.5  K 1000"; the integer
        // skip fills %3 through a second arg call.
        text = tr("a %1  X[0] %2  K %3").arg(numberText(m_request.a), numberText(m_request.x0)).arg(m_request.skip);
        if (m_pinned)
            text += tr("  (固定)");
    } else {
        text = tr("a-Xグラフの上にポインタを置くと、その a の軌道を示します");
    }
    m_status->setText(text);
    // Mirroring the text keeps a screen reader's name for the line equal to what is shown.
    m_status->setAccessibleName(text);
}
