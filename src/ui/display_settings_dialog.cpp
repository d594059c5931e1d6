#include "ui/display_settings_dialog.h"

#include "engine/numbers/number_text.h"
#include "res/dialog_templates.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

DisplaySettingsDialog::DisplaySettingsDialog(const DisplaySettings& settings, QWidget* parent)
    : TemplateDialog(displaySettingsDialogTemplate(), parent), m_settings(settings), m_skip(control<QLineEdit>("skip")),
      m_points(control<QRadioButton>("points")), m_density(control<QRadioButton>("density")),
      m_period(control<QRadioButton>("period")), m_lyapunov(control<QCheckBox>("lyapunov")),
      m_colorMap(control<QComboBox>("colorMap")), m_densityScale(control<QComboBox>("densityScale")),
      m_clipToPlot(control<QCheckBox>("clipToPlot")), m_roundTicks(control<QCheckBox>("roundTicks")),
      m_redrawAfterResize(control<QCheckBox>("redrawAfterResize")), m_redrawAtOnce(control<QCheckBox>("redrawAtOnce"))
{
    Q_ASSERT(m_skip && m_points && m_density && m_period && m_lyapunov && m_colorMap && m_densityScale);
    Q_ASSERT(m_clipToPlot && m_roundTicks && m_redrawAfterResize && m_redrawAtOnce);
    // The maps in allColorMaps()'s order: grey by its Japanese name, the
    // others by their own.
    for (ColorMap map : allColorMaps()) {
        const QString name = map == ColorMap::Grey ? tr("グレー") : QString::fromLatin1(colorMapName(map).data());
        m_colorMap->addItem(name, static_cast<int>(map));
    }
    m_colorMap->setCurrentIndex(m_colorMap->findData(static_cast<int>(settings.densityLook.map)));
    m_densityScale->addItem(tr("対数"), static_cast<int>(DensityScale::Log));
    m_densityScale->addItem(tr("ヒストグラム平坦化"), static_cast<int>(DensityScale::Equalized));
    m_densityScale->setCurrentIndex(m_densityScale->findData(static_cast<int>(settings.densityLook.scale)));
    m_skip->setText(QString::number(settings.skip));
    switch (settings.shading) {
    case Shading::Points:
        m_points->setChecked(true);
        break;
    case Shading::Density:
        m_density->setChecked(true);
        break;
    case Shading::Period:
        m_period->setChecked(true);
        break;
    }
    m_lyapunov->setChecked(settings.lyapunov);
    m_clipToPlot->setChecked(settings.clipToPlot);
    m_roundTicks->setChecked(settings.roundTicks);
    m_redrawAfterResize->setChecked(settings.redrawAfterResize);
    m_redrawAtOnce->setChecked(settings.redrawAtOnce);
}

void DisplaySettingsDialog::accept()
{
    DisplaySettings read;
    QString message;
    switch (readSkip(m_skip->text().toStdString(), &read.skip)) {
    case SkipCheck::Ok:
        break;
    case SkipCheck::NotAWholeNumber:
        message = tr("整数を入力してください。");
        break;
    case SkipCheck::OutOfRange:
        message =
            QString::fromStdString(formatRangeMessage(tr("%1 から %2 までの整数を入力してください。").toStdString(),
                                                      0.0, static_cast<double>(kMaxSkippedIterates)));
        break;
    }
    if (!message.isEmpty()) {
        showWarning(this, message);
        focusControl(m_skip);
        return;
    }
    read.shading = m_density->isChecked()  ? Shading::Density
                   : m_period->isChecked() ? Shading::Period
                                           : Shading::Points;
    read.lyapunov = m_lyapunov->isChecked();
    read.clipToPlot = m_clipToPlot->isChecked();
    read.roundTicks = m_roundTicks->isChecked();
    read.redrawAfterResize = m_redrawAfterResize->isChecked();
    read.redrawAtOnce = m_redrawAtOnce->isChecked();
    read.densityLook.map = static_cast<ColorMap>(m_colorMap->currentData().toInt());
    read.densityLook.scale = static_cast<DensityScale>(m_densityScale->currentData().toInt());
    m_settings = read;
    TemplateDialog::accept();
}
