"""The display settings in the real window: leaving out the first iterates of each orbit,
shading the a-X graph by how often each pixel is visited, and the Lyapunov exponent over
it. The settings are chosen in their dialog from the View menu and are still chosen after
the program starts again."""

import unittest

from test_runs import AX, hover, park, run_graph
from zarn_e2e import ZarnSession, find_plot_axes, is_checked, is_red, own_settings, text_of

DIALOG = "表示設定"
SKIP_FIELD = ("過渡の除去", "初めに除く反復の回数")
DENSITY = "濃淡 (点の数を濃さで表す)(D)"
LYAPUNOV = "リアプノフ指数を重ねて描く (a-Xグラフ)(L)"


def open_display_settings(s):
    """Opens the dialog from the View menu; returns its accessible root."""
    s.key("alt+v", "d")
    return s.dialog(DIALOG).accessible


def close_display_settings(s, key):
    s.key(key)
    s.wait_for(lambda: s.find("dialog", DIALOG, showing=True) is None,
               message=f"display settings closed by {key}")
    s.refocus()


def greys(picture, box):
    """The distinct grey levels strictly between black and white inside box."""
    x0, y0, x1, y1 = box
    levels = set()
    for y in range(y0, y1):
        for x in range(x0, x1):
            r, g, b = picture.rgb(x, y)
            if r == g == b and 0 < r < 255:
                levels.add(r)
    return levels


class DisplayTest(unittest.TestCase):

    def session(self, env):
        return ZarnSession(env=env, label=self.id().rsplit(".", 1)[-1])

    def own_settings(self):
        return own_settings(self)

    def test_density_shows_graded_greys_and_the_settings_survive_a_restart(self):
        env = self.own_settings()
        with self.session(env) as s:
            view = s.central_area()
            run_graph(s, AX)
            points = s.picture("display-points")
            axes = find_plot_axes(points, view)
            box = (axes.left + 1, axes.top, axes.right, axes.bottom)
            self.assertEqual(greys(points, box), set(), "points are black on white")

            dialog = open_display_settings(s)
            fields = s.labelled_fields(dialog)
            self.assertEqual(text_of(fields[SKIP_FIELD]), "0")
            s.click_accessible(fields[SKIP_FIELD])
            s.key("ctrl+a")
            s.type_text("500")
            s.click_accessible(s.find("radio button", DENSITY, root=dialog))
            close_display_settings(s, "Return")

            run_graph(s, AX)
            park(s)
            density = s.picture("display-density")
            self.assertEqual(find_plot_axes(density, view), axes, "the axes stay where they were")
            levels = greys(density, box)
            self.assertGreaterEqual(len(levels), 8, f"graded greys, saw {sorted(levels)}")

        with self.session(env) as s:
            dialog = open_display_settings(s)
            self.assertEqual(text_of(s.labelled_fields(dialog)[SKIP_FIELD]), "500")
            self.assertTrue(is_checked(s.find("radio button", DENSITY, root=dialog)))
            self.assertFalse(is_checked(s.find("check box", LYAPUNOV, root=dialog)))
            s.screenshot("display-dialog-after-restart")
            close_display_settings(s, "Escape")

    def test_lyapunov_curve_in_red_and_its_readout_in_a_fourth_pane(self):
        with self.session(self.own_settings()) as s:
            view = s.central_area()
            dialog = open_display_settings(s)
            s.click_accessible(s.find("check box", LYAPUNOV, root=dialog))
            close_display_settings(s, "Return")
            run_graph(s, AX)
            picture = s.picture("display-lyapunov")
            axes = find_plot_axes(picture, view)
            red = picture.count(axes.left, axes.top, axes.right + 1, axes.bottom + 1, is_red)
            self.assertGreater(red, (axes.right - axes.left) // 2, "a red curve across the plot")

            texts = hover(s, axes.column(0.5), axes.row(0.5))
            panes = s.status_texts()
            self.assertTrue(any(t.startswith("λ ") for t in panes), f"a λ pane among {panes}")
            self.assertEqual(texts[2].split()[0], "a")


if __name__ == "__main__":
    unittest.main()
