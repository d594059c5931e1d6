"""Exploring with the wheel and the keys in the real window: a wheel notch over the plot
area zooms in about the pointer and runs again, the keys pan and zoom the graph a run
from the toolbar just drew, and Alt+Left goes back through those runs like through any
others. Each test runs its own program."""

import unittest

from test_runs import (AX, finished, hover, park, read_parameters, run_graph)
from test_explore import A_MAX, A_MIN, A_STEP, X_MAX, X_MIN, values
from zarn_e2e import ZarnSession, find_plot_axes

RANGES = (A_MIN, A_MAX, A_STEP, X_MAX, X_MIN)
DEFAULT_TEXTS = ["3.5", "3.94", "0.001", "1", "0"]


def wait_run_end(s):
    """The run a wheel notch or a key started has ended (the redraw command is enabled
    again)."""
    s.wait_for(lambda: finished(s), 20.0, message="run after wheel or key finished")


def ranges(s):
    return {key: float(text) for key, text in read_parameters(s).items() if key in RANGES}


class WheelTest(unittest.TestCase):

    def session(self):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1])

    def test_wheel_notch_zooms_about_pointer_and_alt_left_twice_goes_back(self):
        with self.session() as s:
            view = s.central_area()
            run_graph(s, AX)
            default = s.picture("wheel-default")
            axes = find_plot_axes(default, view)
            columns = axes.right - axes.left
            rows = axes.bottom - axes.top

            # The world point under the pointer, from its place in the plot area of the
            # default ranges a 3.5 .. 3.94 and X 0 .. 1.
            px, py = axes.column(0.3), axes.row(0.6)
            a_at = 3.5 + 0.44 * (px - axes.left) / columns
            x_at = (axes.bottom - py) / rows
            before = values(hover(s, px, py))
            s.click(*s.to_window(px, py), button=4)  # one notch forward
            wait_run_end(s)
            zoomed_picture = s.picture("wheel-zoomed")

            # Both ranges halve about the pointer: each end half as far from it.
            zoom = ranges(s)
            pixel_a, pixel_x = 0.44 / columns, 1 / rows
            self.assertAlmostEqual(zoom[A_MIN], a_at - (a_at - 3.5) / 2, delta=2 * pixel_a)
            self.assertAlmostEqual(zoom[A_MAX], a_at + (3.94 - a_at) / 2, delta=2 * pixel_a)
            self.assertAlmostEqual(zoom[A_MAX] - zoom[A_MIN], 0.22, delta=1e-9)
            self.assertAlmostEqual(zoom[X_MIN], x_at / 2, delta=2 * pixel_x)
            self.assertAlmostEqual(zoom[X_MAX], x_at + (1 - x_at) / 2, delta=2 * pixel_x)
            self.assertAlmostEqual(zoom[X_MAX] - zoom[X_MIN], 0.5, delta=1e-9)
            # One a per pixel column of the plot area.
            self.assertAlmostEqual(zoom[A_STEP] * columns / (zoom[A_MAX] - zoom[A_MIN]), 1,
                                   delta=2 / columns)

            # The graph was drawn anew: the a axis has new labels, and the pixel under
            # the pointer still reads the point it read before, to a pixel of the new
            # scale and the readout's last digit.
            x, y, w, h = view
            labels = (axes.left - 20, axes.axis_row + 1, axes.right + 20, y + h)
            self.assertNotEqual(zoomed_picture.block(*labels), default.block(*labels),
                                "the a axis is labelled anew")
            x_now, _, a_now = values(hover(s, px, py))
            self.assertAlmostEqual(a_now, before[2], delta=2 * 0.22 / columns + 0.0001)
            self.assertAlmostEqual(x_now, before[0], delta=2 * 0.5 / rows + 0.001)

            # The first back restores the set of the run just made (the zoom), the
            # second the defaults the first run used.
            park(s)
            s.key("alt+Left")
            self.assertEqual(ranges(s), zoom)
            s.key("alt+Left")
            texts = read_parameters(s)
            self.assertEqual([texts[k] for k in RANGES], DEFAULT_TEXTS)

    def test_keys_pan_and_zoom_after_a_run_from_the_toolbar(self):
        with self.session() as s:
            run_graph(s, AX)
            # The toolbar took the click; the keys still reach the plot area. + halves
            # both ranges about their middles (a 3.72, X 0.5).
            s.key("plus")
            wait_run_end(s)
            zoom = ranges(s)
            self.assertAlmostEqual(zoom[A_MIN], 3.61, delta=1e-9)
            self.assertAlmostEqual(zoom[A_MAX], 3.83, delta=1e-9)
            self.assertEqual((zoom[X_MIN], zoom[X_MAX]), (0.25, 0.75))
            s.screenshot("keys-plus")

            # Down moves X by a quarter of its 0.5, Left a by a quarter of its 0.22;
            # a pan keeps the a step.
            s.key("Down")
            wait_run_end(s)
            s.key("Left")
            wait_run_end(s)
            pan = ranges(s)
            self.assertEqual((pan[X_MIN], pan[X_MAX]), (0.125, 0.625))
            self.assertAlmostEqual(pan[A_MIN], 3.555, delta=1e-9)
            self.assertAlmostEqual(pan[A_MAX], 3.775, delta=1e-9)
            self.assertEqual(pan[A_STEP], zoom[A_STEP])
            s.screenshot("keys-pan")

            # - doubles about the middle 0.375: X -0.125 .. 0.875 is held at 0.
            s.key("minus")
            wait_run_end(s)
            out = ranges(s)
            self.assertEqual((out[X_MIN], out[X_MAX]), (0.0, 0.875))


if __name__ == "__main__":
    unittest.main()
