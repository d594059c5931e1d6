// Every display switch, from its row alone: kept and read back under its
// key, shown as the dialog's check box of its name, and taken by zarn-render
// as its option when it is the runs' (for its graph) and refused when it is
// the window's.

#include "render/render_args.h"
#include "ui/display_settings_dialog.h"
#include "ui/display_settings_store.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <span>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// Each of the switches of one table on its own, in the store and the dialog.
template <typename Settings>
void checkStoreAndDialog(std::span<const SwitchRow<Settings>> rows, Settings (*load)(const QSettings&),
                         void (*save)(QSettings&, const Settings&), Settings (DisplaySettingsDialog::*read)() const)
{
    // A single INI file in this folder is reused for every row of the table.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("zarn.ini"));
    // Each row's name is both its settings key and the object name of its check box. Its label is
    // the check box text before translation, and member points at the bool field that the row
    // controls.
    for (const SwitchRow<Settings>& row : rows) {
        SCOPED_TRACE(row.name);
        // Only this row's field is set; every other field keeps its default.
        Settings on;
        on.*row.member = true;
        // If a switch were already on by default, setting it would change nothing, and the round
        // trip below would prove nothing.
        ASSERT_FALSE(on == Settings{}) << "the switch is off by default";
        {
            // The settings object is destroyed at the end of this block, which writes the file
            // before it is read back.
            QSettings settings(path, QSettings::IniFormat);
            save(settings, on);
        }
        const QSettings settings(path, QSettings::IniFormat);
        // The raw stored text is checked, independently of the loader: each switch is kept as
        // "true" under display/<name>.
        EXPECT_EQ(settings.value(QStringLiteral("display/") + QLatin1String(row.name)).toString(),
                  QStringLiteral("true"));
        EXPECT_EQ(load(settings), on);

        DisplaySettings display;
        WindowDisplaySettings window;
        // Only the settings type under test carries the switch. The other type stays at its
        // defaults, so the dialog shows only this one box checked.
        if constexpr (std::is_same_v<Settings, DisplaySettings>)
            display = on;
        else
            window = on;
        DisplaySettingsDialog dialog(display, window);
        // The check box is looked up by its object name, which must equal the row's name.
        auto* box = dialog.findChild<QCheckBox*>(QString::fromLatin1(row.name));
        ASSERT_NE(box, nullptr);
        // The label is translated in the "DisplaySettingsDialog" context, so the expected text
        // follows whatever translation is loaded.
        EXPECT_EQ(box->text(), QCoreApplication::translate("DisplaySettingsDialog", row.label));
        EXPECT_TRUE(box->isChecked());
        // Unchecking the box and accepting must give back all defaults. This shows the box
        // controls this field and no other.
        box->setChecked(false);
        dialog.accept();
        EXPECT_EQ((dialog.*read)(), Settings{});
    }
}

TEST(DisplaySwitches, EachIsKeptAndHasItsCheckBox)
{
    // Each table is checked with its own load and save functions and with the dialog getter for
    // that settings type.
    checkStoreAndDialog<DisplaySettings>(kDisplaySwitches, loadDisplaySettings, saveDisplaySettings,
                                         &DisplaySettingsDialog::settings);
    checkStoreAndDialog<WindowDisplaySettings>(kWindowSwitches, loadWindowDisplaySettings, saveWindowDisplaySettings,
                                               &DisplaySettingsDialog::windowDisplaySettings);
}

// A full command line is built: graph name, size, output file, then the one option under test. A
// returned problem text of "" means the line was accepted.
std::string parse(const char* graph, const std::string& option, RenderArgs* args)
{
    return parseRenderArgs({graph, "--size", "8x8", "--out", "x.png", option}, args);
}

TEST(DisplaySwitches, ZarnRenderTakesTheRunsSwitchesOnly)
{
    const std::string help = renderHelp();
    // A run switch whose graph is GraphKind::None is accepted with both nx and ax. Any other
    // switch is accepted only with its own graph.
    for (const DisplaySwitch& row : kDisplaySwitches) {
        const std::string option = switchOption(row.name);
        SCOPED_TRACE(option);
        for (GraphKind graph : {GraphKind::Nx, GraphKind::Ax}) {
            RenderArgs args;
            const std::string problem = parse(graph == GraphKind::Nx ? "nx" : "ax", option, &args);
            if (row.graph == GraphKind::None || row.graph == graph) {
                EXPECT_EQ(problem, "");
                // When the option is accepted, it must set its own field in the parsed display
                // settings.
                EXPECT_TRUE(args.display.*row.member);
            } else {
                EXPECT_NE(problem, "") << "refused with the other graph";
            }
        }
        // In the help text, each option starts an indented line and is followed by a space. Its
        // row.help text must appear somewhere in the help, and the usage line shows the option in
        // square brackets.
        EXPECT_NE(help.find("\n  " + option + " "), std::string::npos);
        EXPECT_NE(help.find(row.help), std::string::npos);
        EXPECT_NE(renderUsage().find("[" + option + "]"), std::string::npos);
    }
    // Window switches are not zarn-render options. They are refused with the exact unknown-option
    // message and do not appear in the help at all.
    for (const WindowSwitch& row : kWindowSwitches) {
        const std::string option = switchOption(row.name);
        SCOPED_TRACE(option);
        RenderArgs args;
        EXPECT_EQ(parse("ax", option, &args), "unknown option \"" + option + "\"");
        EXPECT_EQ(help.find(option), std::string::npos);
    }
}

TEST(DisplaySwitches, OptionsAreTheNamesSpeltWithDashes)
{
    // A camelCase name becomes lower-case words joined by dashes, after a leading "--"; a one-word
    // name simply gains the "--".
    EXPECT_EQ(switchOption("clipToPlot"), "--clip-to-plot");
    EXPECT_EQ(switchOption("roundTicks"), "--round-ticks");
    EXPECT_EQ(switchOption("lyapunov"), "--lyapunov");
    EXPECT_EQ(switchOption("redrawAfterResize"), "--redraw-after-resize");
}

}  // namespace
