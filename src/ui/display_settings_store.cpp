/*
 * Reads and writes the display settings and the window's switches in QSettings, each field under
 * its own "display/" key. Values are written as text or bool and read back through the same names
 * or parsing rules that wrote them. Each reader starts from a default-constructed settings object
 * and overwrites a field only when its kept value is recognised.
 */
#include "ui/display_settings_store.h"

#include <QSettings>

#include <span>

namespace {

const QString kSkipKey = QStringLiteral("display/skip");
const QString kShadingKey = QStringLiteral("display/shading");
const QString kColorMapKey = QStringLiteral("display/colorMap");
const QString kDensityScaleKey = QStringLiteral("display/densityScale");

// A switch's key is its table name under "display/", so renaming a switch loses its kept value.
QString switchKey(const char* name)
{
    return QStringLiteral("display/") + QLatin1String(name);
}

// A kept switch reads as the texts QSettings writes for true and false;
// anything else leaves the field's default.
template <typename Settings>
void loadSwitches(const QSettings& settings, std::span<const SwitchRow<Settings>> rows, Settings* read)
{
    for (const SwitchRow<Settings>& row : rows) {
        // A bool kept by QSettings may come back as "true"/"false" or as "1"/"0", so both
        // spellings are accepted.
        const QString text = settings.value(switchKey(row.name)).toString();
        if (text == QStringLiteral("true") || text == QStringLiteral("1"))
            (*read).*row.member = true;
        else if (text == QStringLiteral("false") || text == QStringLiteral("0"))
            (*read).*row.member = false;
    }
}

template <typename Settings>
void saveSwitches(QSettings& settings, std::span<const SwitchRow<Settings>> rows, const Settings& kept)
{
    for (const SwitchRow<Settings>& row : rows)
        settings.setValue(switchKey(row.name), kept.*row.member);
}

// Shading is kept by these names. saveDisplaySettings writes "points" for any shading that is
// neither Density nor Period.
const QString kPoints = QStringLiteral("points");
const QString kDensity = QStringLiteral("density");
const QString kPeriod = QStringLiteral("period");

}  // namespace

DisplaySettings loadDisplaySettings(const QSettings& settings)
{
    DisplaySettings display;
    // A kept value the dialog would refuse leaves the default.
    readSkip(settings.value(kSkipKey).toString().toStdString(), &display.skip);
    // Only "density" and "period" change the shading. "points", a missing key or any other text
    // keeps the default.
    const QString shading = settings.value(kShadingKey).toString();
    if (shading == kDensity)
        display.shading = Shading::Density;
    else if (shading == kPeriod)
        display.shading = Shading::Period;
    // Kept by name; a name no map has leaves the default.
    if (const auto map = colorMapFromName(settings.value(kColorMapKey).toString().toStdString()))
        display.densityLook.map = *map;
    if (const auto scale = densityScaleFromName(settings.value(kDensityScaleKey).toString().toStdString()))
        display.densityLook.scale = *scale;
    loadSwitches<DisplaySettings>(settings, kDisplaySwitches, &display);
    return display;
}

void saveDisplaySettings(QSettings& settings, const DisplaySettings& display)
{
    // Written as text so that readSkip, which takes text, reads it back on load.
    settings.setValue(kSkipKey, QString::number(display.skip));
    settings.setValue(kShadingKey, display.shading == Shading::Density  ? kDensity
                                   : display.shading == Shading::Period ? kPeriod
                                                                        : kPoints);
    // Maps and scales are kept by name, which colorMapFromName and densityScaleFromName turn back
    // into values.
    settings.setValue(kColorMapKey, QString::fromLatin1(colorMapName(display.densityLook.map).data()));
    settings.setValue(kDensityScaleKey, QString::fromLatin1(densityScaleName(display.densityLook.scale).data()));
    saveSwitches<DisplaySettings>(settings, kDisplaySwitches, display);
}

// The window's settings consist of its switches alone.
WindowDisplaySettings loadWindowDisplaySettings(const QSettings& settings)
{
    WindowDisplaySettings window;
    loadSwitches<WindowDisplaySettings>(settings, kWindowSwitches, &window);
    return window;
}

void saveWindowDisplaySettings(QSettings& settings, const WindowDisplaySettings& window)
{
    saveSwitches<WindowDisplaySettings>(settings, kWindowSwitches, window);
}
