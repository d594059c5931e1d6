#include "ui/display_settings_store.h"

#include <QSettings>

namespace {

const QString kSkipKey = QStringLiteral("display/skip");
const QString kShadingKey = QStringLiteral("display/shading");
const QString kLyapunovKey = QStringLiteral("display/lyapunov");
const QString kColorMapKey = QStringLiteral("display/colorMap");
const QString kDensityScaleKey = QStringLiteral("display/densityScale");
const QString kClipToPlotKey = QStringLiteral("display/clipToPlot");
const QString kRoundTicksKey = QStringLiteral("display/roundTicks");
const QString kRedrawAfterResizeKey = QStringLiteral("display/redrawAfterResize");
const QString kRedrawAtOnceKey = QStringLiteral("display/redrawAtOnce");

// A kept switch: on only for the texts QSettings writes for true.
bool readSwitch(const QSettings& settings, const QString& key)
{
    const QString text = settings.value(key).toString();
    return text == QStringLiteral("true") || text == QStringLiteral("1");
}

const QString kPoints = QStringLiteral("points");
const QString kDensity = QStringLiteral("density");
const QString kPeriod = QStringLiteral("period");

}  // namespace

DisplaySettings loadDisplaySettings(const QSettings& settings)
{
    DisplaySettings display;
    // A kept value the dialog would refuse leaves the default.
    readSkip(settings.value(kSkipKey).toString().toStdString(), &display.skip);
    const QString shading = settings.value(kShadingKey).toString();
    if (shading == kDensity)
        display.shading = Shading::Density;
    else if (shading == kPeriod)
        display.shading = Shading::Period;
    const QString lyapunov = settings.value(kLyapunovKey).toString();
    display.lyapunov = lyapunov == QStringLiteral("true") || lyapunov == QStringLiteral("1");
    // Kept by name; a name no map has leaves the default.
    if (const auto map = colorMapFromName(settings.value(kColorMapKey).toString().toStdString()))
        display.densityLook.map = *map;
    if (const auto scale = densityScaleFromName(settings.value(kDensityScaleKey).toString().toStdString()))
        display.densityLook.scale = *scale;
    display.clipToPlot = readSwitch(settings, kClipToPlotKey);
    display.roundTicks = readSwitch(settings, kRoundTicksKey);
    display.redrawAfterResize = readSwitch(settings, kRedrawAfterResizeKey);
    display.redrawAtOnce = readSwitch(settings, kRedrawAtOnceKey);
    return display;
}

void saveDisplaySettings(QSettings& settings, const DisplaySettings& display)
{
    settings.setValue(kSkipKey, QString::number(display.skip));
    settings.setValue(kShadingKey, display.shading == Shading::Density  ? kDensity
                                   : display.shading == Shading::Period ? kPeriod
                                                                        : kPoints);
    settings.setValue(kLyapunovKey, display.lyapunov);
    settings.setValue(kColorMapKey, QString::fromLatin1(colorMapName(display.densityLook.map).data()));
    settings.setValue(kDensityScaleKey, QString::fromLatin1(densityScaleName(display.densityLook.scale).data()));
    settings.setValue(kClipToPlotKey, display.clipToPlot);
    settings.setValue(kRoundTicksKey, display.roundTicks);
    settings.setValue(kRedrawAfterResizeKey, display.redrawAfterResize);
    settings.setValue(kRedrawAtOnceKey, display.redrawAtOnce);
}
