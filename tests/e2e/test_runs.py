"""Graph runs in the real window: the a-X and N-X pictures, stopping a long run, and going
back through the parameter sets of earlier runs. Each test runs its own program.

The steps a person takes over and over (start a graph, wait for it, change or read the
parameter dialog) are module functions, which test_explore uses too."""

import time
import unittest

from zarn_e2e import ZarnSession, find_plot_axes, is_dark, is_enabled, is_white, text_of

COMMAND_MENU = "コマンド(&C)"
VIEW_MENU = "表示(&V)"
NX = "N-Xグラフ'(&N)"
AX = "a-Xグラフ(&A)"
STOP = "中断(&S)"
REDRAW = "再描画(&R)"
BACK = "前の設定に戻る(&B)"
FORWARD = "次の設定に進む(&F)"
DIALOG = "実行パラメータの設定"
NX_GROUP = "N-Xグラフ"
AX_GROUP = "a-Xグラフ"

# The default a-X graph ends in well under a second; a slow machine gets some room.
RUN_TIMEOUT = 20.0


# ----- steps shared with test_explore -----------------------------------------------

def button(s, text):
    return s.find("push button", text)


def press(s, text):
    """Clicks the toolbar button of a command, then moves the pointer off the toolbar so
    that no tooltip covers the picture."""
    s.click_accessible(button(s, text))
    park(s)


def park(s):
    """Rests the pointer in the view's bottom-right corner, outside the plot area."""
    x, y, w, h = s.central_area()
    s.move(*s.to_window(x + w - 3, y + h - 3))


def progress(s):
    """The run's progress as the status bar shows it ("12.3%"), or None."""
    return next((t for t in s.status_texts()[4:] if t.endswith("%")), None)


def finished(s):
    """A graph has been drawn and no run is active: only then is redraw enabled."""
    return is_enabled(button(s, REDRAW))


def run_graph(s, text, timeout=RUN_TIMEOUT):
    """Starts a graph with its toolbar button and waits for the run to end. press()
    gives the program two settle periods to take the click, so an enabled redraw seen
    afterwards is this run's end, not the previous one's."""
    press(s, text)
    s.wait_for(lambda: finished(s), timeout, message=f"{text} run finished")


def open_parameters(s):
    """Opens the parameter dialog from the menu; returns its fields by (group, label)."""
    s.key("alt+c", "p")
    dialog = s.dialog(DIALOG)
    return s.labelled_fields(dialog.accessible)


def close_parameters(s, key):
    s.key(key)
    s.wait_for(lambda: s.find("dialog", DIALOG, showing=True) is None,
               message=f"parameter dialog closed by {key}")
    s.refocus()


def type_into(s, field, text):
    """Replaces a field's text the way a person does: click, select all, type."""
    s.click_accessible(field)
    s.key("ctrl+a")
    s.type_text(text)


def edit_parameters(s, values):
    """Types each (group, label) -> text of values into the dialog and presses OK."""
    fields = open_parameters(s)
    for key, text in values.items():
        type_into(s, fields[key], text)
    close_parameters(s, "Return")


def read_parameters(s):
    """The dialog's texts by (group, label), read and then cancelled."""
    fields = open_parameters(s)
    texts = {key: text_of(field) for key, field in fields.items()}
    close_parameters(s, "Escape")
    return texts


def readout(s):
    """Panes 1 to 3 of the status bar: the X, N and a readout."""
    return s.status_texts()[1:4]


def hover(s, x, y):
    """Puts the pointer on a screen pixel and returns the readout shown then."""
    s.move(*s.to_window(x, y))
    return readout(s)


def plot_box(axes):
    """The plot area as (x0, y0, x1, y1) with exclusive ends, for Picture.count."""
    return axes.left, axes.top, axes.right + 1, axes.bottom + 1


def command_states(s):
    return {text: s.menu_item_enabled(COMMAND_MENU, text) for text in (NX, AX, STOP)} | {
        REDRAW: s.menu_item_enabled(VIEW_MENU, REDRAW)}


IDLE_AFTER_RUN = {NX: True, AX: True, STOP: False, REDRAW: True}
WHILE_RUNNING = {NX: False, AX: False, STOP: True, REDRAW: False}


class RunsTest(unittest.TestCase):

    def session(self):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1])

    def test_ax_button_draws_bifurcation_diagram(self):
        with self.session() as s:
            view = s.central_area()
            x, y, w, h = view
            blank = s.picture("ax-before-run")
            self.assertEqual(blank.count(x, y, x + w, y + h, lambda p: not is_white(p)), 0,
                             "the view is blank before the first run")

            run_graph(s, AX)
            picture = s.picture("ax-diagram")
            self.assertEqual(command_states(s), IDLE_AFTER_RUN)
            axes = find_plot_axes(picture, view)

            # At a = 3.5 (the left edge) every orbit settles on the 4-cycle of the map,
            # worked out by hand: 0.3828, 0.5009, 0.8269, 0.8750 (the start 0.5 lies on it).
            cycle = (0.3828, 0.5009, 0.8269, 0.8750)
            tolerance = 3 / (axes.bottom - axes.top)
            seen = [axes.fraction_up(row) for row in range(axes.top, axes.bottom + 1)
                    if is_dark(picture.rgb(axes.left, row))]
            for value in seen:
                self.assertTrue(any(abs(value - c) <= tolerance for c in cycle),
                                f"point X={value:.4f} at a=3.5 is off the 4-cycle {cycle}")
            for c in cycle:
                self.assertTrue(any(abs(value - c) <= tolerance for value in seen),
                                f"the 4-cycle value {c} is missing at a=3.5 (seen {seen})")

            # No orbit exceeds a/4 <= 3.94/4 = 0.985: the top rows stay white.
            left, top, right, _ = plot_box(axes)
            above = axes.row(0.99)
            self.assertEqual(picture.count(left, top, right, above, is_dark), 0,
                             "points above X = 0.99")

            # Left tenth (a up to 3.544): a few period-4 and period-8 curves; right half
            # (a from 3.72): the chaotic band, dense with points.
            left_tenth = picture.count(left, top, axes.column(0.1), axes.bottom, is_dark)
            tenth_area = (axes.column(0.1) - left) * (axes.bottom - top)
            self.assertLess(left_tenth / tenth_area, 0.05)
            band_top, band_bottom = axes.row(0.9), axes.row(0.1)
            right_half = picture.count(axes.column(0.5), band_top, right, band_bottom, is_dark)
            half_area = (right - axes.column(0.5)) * (band_bottom - band_top)
            self.assertGreater(right_half / half_area, 0.3)

    def test_nx_from_menu_draws_orbit(self):
        with self.session() as s:
            view = s.central_area()
            s.key("alt+c", "n")
            s.wait_for(lambda: finished(s), RUN_TIMEOUT, message="N-X run finished")
            picture = s.picture("nx-orbit")
            self.assertEqual(command_states(s), IDLE_AFTER_RUN)
            axes = find_plot_axes(picture, view)
            left, top, right, bottom = plot_box(axes)

            # 10000 points over some 700 columns: every column holds some of them.
            empty = [col for col in range(left, right - 1)
                     if picture.count(col, top, col + 1, bottom, is_dark) == 0]
            self.assertLessEqual(len(empty), (right - left) // 100,
                                 f"columns without a point: {empty[:20]}")

            # With a = 3.9 the orbit stays between f(a/4) = 0.0951 and a/4 = 0.975,
            # and comes close to both ends.
            pixel = 1 / (axes.bottom - axes.top)
            dark_rows = [row for row in range(top, bottom)
                         if picture.count(left, row, right, row + 1, is_dark)]
            highest = axes.fraction_up(min(dark_rows))
            lowest = axes.fraction_up(max(dark_rows))
            self.assertLessEqual(highest, 0.975 + 2 * pixel)
            self.assertGreater(highest, 0.96)
            self.assertGreaterEqual(lowest, 0.0951 - 2 * pixel)
            self.assertLess(lowest, 0.11)
            # The first point is the start value itself: (0, 0.5).
            self.assertTrue(any(is_dark(picture.rgb(left, axes.row(0.5) + d))
                                for d in (-1, 0, 1)), "no point at n = 0, X = 0.5")

    def test_stop_ends_a_long_run_and_the_picture_stays(self):
        with self.session() as s:
            # 1e10 points: minutes of drawing, growing a column every few tenths of a second.
            edit_parameters(s, {(NX_GROUP, "nの最大値"): "1e10"})
            view = s.central_area()
            x, y, w, h = view
            press(s, NX)
            s.wait_for(lambda: is_enabled(button(s, STOP)), message="stop enabled")
            self.assertEqual(command_states(s), WHILE_RUNNING)
            s.wait_for(lambda: progress(s), message="progress shown while running")

            first = s.picture("stop-running-1").block(x, y, x + w, y + h)
            s.wait_for(lambda: s.picture("stop-running-2").block(x, y, x + w, y + h) != first,
                       timeout=10, message="the picture grows while the run goes on")

            press(s, STOP)
            s.wait_for(lambda: not is_enabled(button(s, STOP)), message="stop disabled again")
            self.assertEqual(command_states(s), IDLE_AFTER_RUN)
            self.assertIsNone(progress(s), "progress hidden after the stop")

            stopped = s.picture("stop-stopped-1")
            time.sleep(1.0)
            later = s.picture("stop-stopped-2")
            self.assertEqual(stopped.block(x, y, x + w, y + h), later.block(x, y, x + w, y + h),
                             "the picture changed after the stop")
            axes = find_plot_axes(stopped, view)
            drawn = stopped.count(*plot_box(axes), is_dark)
            self.assertGreater(drawn, 0, "the run drew before it was stopped")

    def test_alt_left_and_right_walk_the_sets_of_earlier_runs(self):
        n_max = (AX_GROUP, "nの最大値")
        with self.session() as s:
            run_graph(s, AX)
            edit_parameters(s, {n_max: "200"})
            run_graph(s, AX)
            view_x, view_y, w, h = s.central_area()
            self.assertEqual(hover(s, view_x + w // 2, view_y + h // 2)[1], "N 200",
                             "the second run uses the n max typed in the dialog")
            edit_parameters(s, {n_max: "300"})

            # The first step back undoes the change since the last run, the second
            # reaches the run before; forward comes back. With two sets recorded, forward
            # is offered only from the first one.
            steps = [("alt+Left", "200", True, False), ("alt+Left", "1000", False, True),
                     ("alt+Right", "200", True, False)]
            for keys, shown, back, forward in steps:
                with self.subTest(keys=keys, shown=shown):
                    s.key(keys)
                    self.assertEqual(read_parameters(s)[n_max], shown)
                    self.assertEqual((is_enabled(button(s, BACK)), is_enabled(button(s, FORWARD))),
                                     (back, forward))
            s.screenshot("history-walked")


if __name__ == "__main__":
    unittest.main()
