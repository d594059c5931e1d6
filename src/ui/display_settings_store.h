#pragma once
// Where the display settings are kept between program starts: the user's
// QSettings, under "display/". A value that is missing or cannot be taken
// as it stands (a hand-edited file, an older program's leftovers) reads as
// that setting's default, so a start never fails or draws oddly because of
// what the file holds.

#include "engine/model/display_settings.h"

class QSettings;

DisplaySettings loadDisplaySettings(const QSettings& settings);
void saveDisplaySettings(QSettings& settings, const DisplaySettings& display);
