// The display settings as kept between starts: what is saved comes back, and
// whatever else a settings file holds reads as the defaults.

#include "ui/display_settings_store.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QTemporaryDir>

namespace {

// Each test gets its own fixture and so a fresh QTemporaryDir, which is removed with it. The tests
// therefore start with no settings file, and no values carry over from one test to the next.
class DisplaySettingsStoreTest : public ::testing::Test {
protected:
    // Each call builds a new QSettings on zarn.ini in the fixture's folder, in INI format. A
    // QSettings saved through one call is read back through another, so the values have to pass
    // through the file itself.
    QSettings file() const { return QSettings(m_dir.filePath(QStringLiteral("zarn.ini")), QSettings::IniFormat); }

    QTemporaryDir m_dir;
};

TEST_F(DisplaySettingsStoreTest, WhatIsSavedComesBack)
{
    // Each case pairs run settings with window settings. The cases go from all defaults to every
    // field set, and they include kMaxSkippedIterates as the largest skip and 0 and 1 as the
    // smallest.
    const struct {
        DisplaySettings display;
        WindowDisplaySettings window;
    } cases[] = {
        {{}, {}},
        {{500, Shading::Density, true}, {}},
        {{kMaxSkippedIterates, Shading::Points, true}, {}},
        {{1, Shading::Density, false}, {}},
        {{500, Shading::Density, true, {ColorMap::Viridis, DensityScale::Equalized}}, {}},
        {{0, Shading::Points, false, {ColorMap::Cividis, DensityScale::Log}}, {}},
        {{0, Shading::Density, false, {ColorMap::Grey, DensityScale::Equalized}}, {}},
        // The four plotting switches, each alone and all together.
        {{0, Shading::Points, false, {}, true, false}, {false, false}},
        {{0, Shading::Points, false, {}, false, true}, {false, false}},
        {{0, Shading::Points, false, {}, false, false}, {true, false}},
        {{0, Shading::Points, false, {}, false, false}, {false, true}},
        {{7, Shading::Density, true, {ColorMap::Magma, DensityScale::Log}, true, true}, {true, true}},
    };
    // Every case writes to the same file, one after another.
    for (const auto& saved : cases) {
        // Failures are labelled with the case's skip value. Several cases share skip 0, so the
        // label alone does not always name the case.
        SCOPED_TRACE(saved.display.skip);
        {
            // The settings object lives only in this block, so its destructor writes the values to
            // disk before the loads below open their own QSettings.
            QSettings settings = file();
            saveDisplaySettings(settings, saved.display);
            saveWindowDisplaySettings(settings, saved.window);
        }
        // The expected value is the struct that was saved, so every field has to survive the round
        // trip, nested color map and density scale included.
        EXPECT_EQ(loadDisplaySettings(file()), saved.display);
        EXPECT_EQ(loadWindowDisplaySettings(file()), saved.window);
    }
}

TEST_F(DisplaySettingsStoreTest, NothingKeptOrOddValuesReadAsTheDefaults)
{
    // The fixture's folder is new, so no file exists yet. A load that finds nothing must give the
    // defaults.
    EXPECT_EQ(loadDisplaySettings(file()), DisplaySettings{});
    EXPECT_EQ(loadWindowDisplaySettings(file()), WindowDisplaySettings{});
    // Each row holds raw text for the five display keys. The lyapunov text is also written under
    // the four switch keys in the loop below.
    const struct {
        const char* skip;
        const char* shading;
        const char* lyapunov;
        const char* colorMap;
        const char* densityScale;
    } odd[] = {
        {"-5", "dots", "maybe", "jet", "linear"},
        {"1000000001", "", "", "", ""},
        {"1e3", "DENSITY", "2", "Viridis", "EQ"},
        {"99999999999999999999999", "points ", "yes", "viridis ", "log "},
    };
    // The rows test a negative number, 1000000001, exponent form, a number too large for 64 bits,
    // the wrong letter case, trailing spaces, and empty strings.
    for (const auto& values : odd) {
        SCOPED_TRACE(values.skip);
        {
            QSettings settings = file();
            // The values are stored as strings, as they would appear in a hand-edited INI file,
            // not as the typed values that the save functions write.
            settings.setValue(QStringLiteral("display/skip"), QString::fromUtf8(values.skip));
            settings.setValue(QStringLiteral("display/shading"), QString::fromUtf8(values.shading));
            settings.setValue(QStringLiteral("display/lyapunov"), QString::fromUtf8(values.lyapunov));
            settings.setValue(QStringLiteral("display/colorMap"), QString::fromUtf8(values.colorMap));
            settings.setValue(QStringLiteral("display/densityScale"), QString::fromUtf8(values.densityScale));
            // The four switch keys get the same odd text as lyapunov ("maybe", "", "2", "yes"),
            // and none of them may read as on.
            for (const char* key : {"clipToPlot", "roundTicks", "redrawAfterResize", "redrawAtOnce"})
                settings.setValue(QStringLiteral("display/") + QLatin1String(key), QString::fromUtf8(values.lyapunov));
        }
        // The whole struct must equal the defaults, so an odd value in one key must not change any
        // other field.
        EXPECT_EQ(loadDisplaySettings(file()), DisplaySettings{});
        EXPECT_EQ(loadWindowDisplaySettings(file()), WindowDisplaySettings{});
    }
}

}  // namespace
