"""Exploring the graph in the real window: a wrong value in the parameter dialog, the
zoom by a dragged rectangle and the way back, and the readout under the pointer. Each
test runs its own program."""

import re
import unittest

from test_runs import (AX, AX_GROUP, DIALOG, close_parameters, hover, open_parameters,
                       park, plot_box, read_parameters, run_graph, type_into)
from zarn_e2e import ZarnSession, extents, find_plot_axes, is_dark, is_red, text_of

A_MIN = (AX_GROUP, "aの最小値")
A_MAX = (AX_GROUP, "aの最大値")
A_STEP = (AX_GROUP, "aの刻みはば")
X_MAX = (AX_GROUP, "X最大表示用")
X_MIN = (AX_GROUP, "X最小表示用")

# The readout formats of the default a-X graph: X with three decimals, a with four.
X_TEXT = re.compile(r"^X \d\.\d{3}$")
A_TEXT = re.compile(r"^a \d\.\d{4}$")


def is_cyan(rgb):
    r, g, b = rgb
    return r < 60 and g > 200 and b > 200


def on_outline(x, y, x0, y0, x1, y1, slack=1):
    """Whether (x, y) lies on the outline of the rectangle with corners (x0, y0) and
    (x1, y1), give or take slack pixels."""
    left, right = min(x0, x1), max(x0, x1)
    top, bottom = min(y0, y1), max(y0, y1)

    def near(v, *edges):
        return any(abs(v - edge) <= slack for edge in edges)

    def between(v, lo, hi):
        return lo - slack <= v <= hi + slack

    return (near(x, left, right) and between(y, top, bottom)) or \
        (near(y, top, bottom) and between(x, left, right))


def values(texts):
    """The numbers in readout texts ("X 0.539", "N 1000", "a 3.7200")."""
    if len(texts) != 3 or not all(" " in t for t in texts):
        raise AssertionError(f"no readout in the status bar: {texts!r}")
    return tuple(float(t.split(" ", 1)[1]) for t in texts)


class ExploreTest(unittest.TestCase):

    def session(self):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1])

    def test_wrong_values_are_refused_until_corrected(self):
        with self.session() as s:
            fields = open_parameters(s)
            # Each wrong value: OK, the warning, Enter; the field has the focus again with
            # its whole text selected, so typing replaces it.
            cases = [(A_MIN, "abc", "数値を入力してください。", "3.7"),
                     (A_MAX, "5", "0 から 4 までの数値を入力してください。", "3.9")]
            for key, wrong, warning, right in cases:
                with self.subTest(field=key[1], typed=wrong):
                    type_into(s, fields[key], wrong)
                    s.key("Return")
                    alert = s.alert()
                    self.assertEqual(alert.name, "Zarn")
                    self.assertEqual(alert.texts, [warning])
                    s.screenshot(f"warning-{key[1]}")
                    s.key("Return")
                    s.wait_for(lambda: s.find("alert", showing=True) is None,
                               message="warning closed by Enter")
                    self.assertIsNotNone(s.find("dialog", DIALOG, showing=True),
                                         "the dialog stays open")
                    s.refocus()
                    s.type_text(right)
                    self.assertEqual(text_of(fields[key]), right)
            close_parameters(s, "Return")

            run_graph(s, AX)
            view = s.central_area()
            picture = s.picture("corrected-range")
            axes = find_plot_axes(picture, view)
            self.assertGreater(picture.count(*plot_box(axes), is_dark), 0, "no picture")
            # The plot area's edges give the range typed in.
            _, _, a_left = values(hover(s, axes.left, axes.row(0.5)))
            _, _, a_right = values(hover(s, axes.right, axes.row(0.5)))
            self.assertEqual(a_left, 3.7)
            self.assertAlmostEqual(a_right, 3.9, delta=0.001)

    def test_dragged_rectangle_zooms_next_run_and_alt_left_goes_back(self):
        with self.session() as s:
            view = s.central_area()
            run_graph(s, AX)
            default = s.picture("zoom-default")
            axes = find_plot_axes(default, view)

            # Down to X = 0.05, below every point of this a range, so that the zoomed
            # graph plots nothing over the a axis's labels.
            x0, y0 = axes.column(0.6), axes.row(0.7)
            x1, y1 = axes.column(0.8), axes.row(0.05)
            corner0, corner1 = hover(s, x0, y0), hover(s, x1, y1)
            s.move(*s.to_window(x0, y0))
            s.mouse_down()
            for i in range(1, 6):
                s.move(*s.to_window(x0 + (x1 - x0) * i // 5, y0 + (y1 - y0) * i // 5))
            self.assertBandShown(s.picture("zoom-dragging"), x0, y0, x1, y1)
            s.mouse_up()
            self.assertBandShown(s.picture("zoom-released"), x0, y0, x1, y1)

            # The new ranges are what the readout showed at the corners; the a step gives
            # one value of a per pixel column of the plot area.
            zoom = {key: float(text) for key, text in read_parameters(s).items()
                    if key in (A_MIN, A_MAX, A_STEP, X_MAX, X_MIN)}
            x_top, _, a_left = values(corner0)
            x_bottom, _, a_right = values(corner1)
            self.assertAlmostEqual(zoom[A_MIN], a_left, delta=0.00006)
            self.assertAlmostEqual(zoom[A_MAX], a_right, delta=0.00006)
            self.assertAlmostEqual(zoom[X_MAX], x_top, delta=0.0006)
            self.assertAlmostEqual(zoom[X_MIN], x_bottom, delta=0.0006)
            columns = axes.right - axes.left
            self.assertAlmostEqual(zoom[A_STEP] * columns / (zoom[A_MAX] - zoom[A_MIN]), 1,
                                   delta=2 / columns)

            run_graph(s, AX)
            zoomed = s.picture("zoom-run")
            x, y, w, h = view
            self.assertEqual(zoomed.count(x, y, x + w, y + h, is_red), 0,
                             "the run start wiped the band")
            labels = (axes.left - 20, axes.axis_row + 1, axes.right + 20, y + h)
            self.assertNotEqual(zoomed.block(*labels), default.block(*labels),
                                "the a axis is labelled anew")
            middle_x, _, middle_a = values(hover(s, x + w // 2, y + h // 2))
            self.assertTrue(zoom[A_MIN] <= middle_a <= zoom[A_MAX], middle_a)
            self.assertTrue(zoom[X_MIN] <= middle_x <= zoom[X_MAX], middle_x)

            # Back once restores the set of the run just made (the zoom), twice the first.
            s.key("alt+Left")
            self.assertEqual(float(read_parameters(s)[A_MIN]), zoom[A_MIN])
            s.key("alt+Left")
            texts = read_parameters(s)
            self.assertEqual([texts[k] for k in (A_MIN, A_MAX, A_STEP, X_MAX, X_MIN)],
                             ["3.5", "3.94", "0.001", "1", "0"])
            run_graph(s, AX)
            park(s)
            again = s.picture("zoom-back-to-default")
            self.assertEqual(again.block(x, y, x + w, y + h), default.block(x, y, x + w, y + h),
                             "the default picture again")

    def assertBandShown(self, picture, x0, y0, x1, y1):
        """The rubber band: its outline red over white and cyan over black points, and
        nothing red anywhere else."""
        left, right = min(x0, x1), max(x0, x1)
        top, bottom = min(y0, y1), max(y0, y1)
        outline = 2 * (right - left + bottom - top)
        inverted = picture.count(left - 1, top - 1, right + 2, bottom + 2,
                                 lambda p: is_red(p) or is_cyan(p))
        self.assertGreater(inverted, 0.9 * outline, f"band in {picture.path}")
        stray = [(x, y) for y in range(top - 10, bottom + 10) for x in range(left - 10, right + 10)
                 if is_red(picture.rgb(x, y)) and not on_outline(x, y, x0, y0, x1, y1)]
        self.assertEqual(stray, [], f"red off the band in {picture.path}")

    def test_readout_follows_pointer_over_plot_area(self):
        with self.session() as s:
            view = s.central_area()
            run_graph(s, AX)
            axes = find_plot_axes(s.picture("readout-diagram"), view)

            texts = hover(s, axes.column(0.5), axes.row(0.25))
            self.assertRegex(texts[0], X_TEXT)
            self.assertEqual(texts[1], "N 1000")
            self.assertRegex(texts[2], A_TEXT)
            x, _, a = values(texts)
            pixel_x = 1 / (axes.bottom - axes.top)
            pixel_a = 0.44 / (axes.right - axes.left)
            self.assertAlmostEqual(x, 0.25, delta=2 * pixel_x)
            self.assertAlmostEqual(a, 3.72, delta=2 * pixel_a)

            # The plot area's lower-left corner is the lower end of both ranges, exactly;
            # one pixel outside it the panes keep what they show.
            corner = hover(s, axes.left, axes.bottom)
            self.assertEqual(corner, ["X 0.000", "N 1000", "a 3.5000"])
            self.assertEqual(hover(s, axes.left - 1, axes.row(0.5)), corner)
            self.assertEqual(hover(s, axes.column(0.5), axes.bottom + 1), corner)

            # Further right and up, a and X are where the axes put them.
            x2, _, a2 = values(hover(s, axes.column(0.75), axes.row(0.75)))
            self.assertAlmostEqual(x2, 0.75, delta=2 * pixel_x)
            self.assertAlmostEqual(a2, 3.83, delta=2 * pixel_a)
            s.screenshot("readout")

    def test_readout_shows_its_last_digit_whole(self):
        """Each readout pane is sized to its text; a person must still see the text
        whole. "N 1000" ends in the same digit as the one before it, so both must be
        drawn equally wide, the last not cut by the pane's edge."""
        with self.session() as s:
            view = s.central_area()
            run_graph(s, AX)
            x, y, w, h = view
            self.assertEqual(hover(s, x + w // 2, y + h // 2)[1], "N 1000")
            picture = s.picture("readout-pane")
            pane = next(label for label in s.find_all("label", root=s.status_bar())
                        if label.get_name() == "N 1000")
            glyphs = glyph_widths(picture, pane)
            self.assertEqual(len(glyphs), 5, f"N, 1, 0, 0, 0 in {picture.path}: {glyphs}")
            self.assertGreaterEqual(glyphs[-1], glyphs[-2] - 1,
                                    f"last 0 cut in {picture.path}: widths {glyphs}")


def glyph_widths(picture, label):
    """Widths in columns of the runs of inked columns inside a status-bar pane's frame,
    left to right: one per character, spaces skipped."""
    lx, ly, lw, lh = extents(label)
    background = picture.rgb(lx + lw // 2, ly + 1)

    def inked(col):
        return any(max(abs(a - b) for a, b in zip(picture.rgb(col, row), background)) > 60
                   for row in range(ly + 1, ly + lh - 1))

    widths, run = [], 0
    for col in range(lx + 1, lx + lw - 1):
        if inked(col):
            run += 1
        elif run:
            widths.append(run)
            run = 0
    if run:
        widths.append(run)
    return widths


if __name__ == "__main__":
    unittest.main()
