#pragma once
// Where the display settings are kept between program starts: the user's
// QSettings, under "display/", the runs' own and the window's side by side.
// A value that is missing or cannot be taken as it stands (a hand-edited
// file, an older program's leftovers) reads as that setting's default, so a
// start never fails or draws oddly because of what the file holds.

#include "engine/model/display_settings.h"
#include "ui/window_display_settings.h"

class QSettings;

DisplaySettings loadDisplaySettings(const QSettings& settings);
void saveDisplaySettings(QSettings& settings, const DisplaySettings& display);

WindowDisplaySettings loadWindowDisplaySettings(const QSettings& settings);
void saveWindowDisplaySettings(QSettings& settings, const WindowDisplaySettings& window);
