/*
 * Builds the display-settings dialog from a template that gets one check box per switch, fills its
 * controls from the settings it is given and, on OK, reads them back into fresh settings objects.
 * The template is built once by dialogTemplate(). The constructor looks each control up by name,
 * so the names used here and in the switch tables must match the template's. accept() checks the
 * skip field first and stores nothing unless it passes; only then are the radio buttons, check
 * boxes and combo boxes read, and both settings are replaced together.
 */
#include "ui/display_settings_dialog.h"

#include "engine/numbers/number_text.h"
#include "res/dialog_templates.h"
#include "ui/message_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <span>
#include <vector>

namespace {

// Each switch's check box shows its setting; readSwitches() reads them back.
template <typename Settings>
void showSwitches(const TemplateDialog& dialog, std::span<const SwitchRow<Settings>> rows, const Settings& settings)
{
    // Every row's name must match a check box that the template made for it, because the lookup is
    // by name.
    for (const SwitchRow<Settings>& row : rows) {
        QCheckBox* box = dialog.control<QCheckBox>(row.name);
        Q_ASSERT(box);
        // row.member is a pointer to a bool member of Settings, so one loop serves both settings
        // types.
        box->setChecked(settings.*row.member);
    }
}

template <typename Settings>
void readSwitches(const TemplateDialog& dialog, std::span<const SwitchRow<Settings>> rows, Settings* settings)
{
    for (const SwitchRow<Settings>& row : rows)
        (*settings).*row.member = dialog.control<QCheckBox>(row.name)->isChecked();
}

}  // namespace

const DialogTemplateRes& DisplaySettingsDialog::dialogTemplate()
{
    // Static like layout: displaySettingsDialogTemplate fills it through the pointer, and it stays
    // alive as long as the template may be used.
    static std::vector<DialogControlRes> controls;
    // Made on the first call only. The switch check boxes follow table order, display switches
    // before window switches.
    static const DialogTemplateRes layout = [] {
        std::vector<DialogSwitchRes> switches;
        for (const DisplaySwitch& row : kDisplaySwitches)
            switches.push_back({row.name, row.label});
        for (const WindowSwitch& row : kWindowSwitches)
            switches.push_back({row.name, row.label});
        return displaySettingsDialogTemplate(switches, &controls);
    }();
    return layout;
}

DisplaySettingsDialog::DisplaySettingsDialog(const DisplaySettings& settings, const WindowDisplaySettings& window,
                                             QWidget* parent)
    : TemplateDialog(dialogTemplate(), parent), m_settings(settings), m_window(window),
      m_skip(control<QLineEdit>("skip")), m_points(control<QRadioButton>("points")),
      m_density(control<QRadioButton>("density")), m_period(control<QRadioButton>("period")),
      m_colorMap(control<QComboBox>("colorMap")), m_densityScale(control<QComboBox>("densityScale"))
{
    Q_ASSERT(m_skip && m_points && m_density && m_period && m_colorMap && m_densityScale);
    // The maps in allColorMaps()'s order: grey by its Japanese name, the
    // others by their own.
    for (ColorMap map : allColorMaps()) {
        const QString name = map == ColorMap::Grey ? tr("グレー") : QString::fromLatin1(colorMapName(map).data());
        m_colorMap->addItem(name, static_cast<int>(map));
    }
    // Items carry the enum value as data, so the current map is found by value rather than by
    // position.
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
    showSwitches<DisplaySettings>(*this, kDisplaySwitches, settings);
    showSwitches<WindowDisplaySettings>(*this, kWindowSwitches, window);
}

void DisplaySettingsDialog::accept()
{
    DisplaySettings read;
    QString message;
    // readSkip both checks the text and writes the number into read.skip.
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
    // When neither density nor period is checked, Points is chosen.
    read.shading = m_density->isChecked()  ? Shading::Density
                   : m_period->isChecked() ? Shading::Period
                                           : Shading::Points;
    readSwitches<DisplaySettings>(*this, kDisplaySwitches, &read);
    WindowDisplaySettings window;
    readSwitches<WindowDisplaySettings>(*this, kWindowSwitches, &window);
    read.densityLook.map = static_cast<ColorMap>(m_colorMap->currentData().toInt());
    read.densityLook.scale = static_cast<DensityScale>(m_densityScale->currentData().toInt());
    // Both members change only here, after every control has been read, so a refused skip keeps
    // the settings the dialog opened with.
    m_settings = read;
    m_window = window;
    TemplateDialog::accept();
}
