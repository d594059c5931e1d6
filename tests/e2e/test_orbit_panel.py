"""The orbit panel in the real window: shown from the View menu, it follows the a under
the pointer over the a-X graph, a click pins it to one a and a second click or Escape lets
it follow again; the a-X graph's context menu runs the N-X graph with the a of its column."""

import re
import unittest

from test_runs import AX, finished, park, readout, run_graph
from zarn_e2e import ZarnSession, find_plot_axes, is_showing

PANEL_ITEM = ("alt+v", "o")
PINNED = "(固定)"
STATUS = re.compile(r"^a (\S+)  X\[0\] (\S+)  K (\d+)")


def panel_status(s):
    """The panel's top line ("a 3.71  X[0] 0.5  K 0"), or None while none shows."""
    for label in s.find_all("label", showing=True):
        name = label.get_name()
        if STATUS.match(name or ""):
            return name
    return None


def status_a(text):
    return float(STATUS.match(text).group(1))


class OrbitPanelTest(unittest.TestCase):

    def session(self):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1])

    def test_panel_follows_pins_and_runs_the_nx_graph_at_a_column(self):
        with self.session() as s:
            self.assertIsNone(panel_status(s), "the panel is hidden at a first start")
            s.key(*PANEL_ITEM)
            s.wait_for(lambda: any(is_showing(t) for t in s.find_all("page tab")),
                       message="the panel's tabs show")
            run_graph(s, AX)
            view = s.central_area()
            axes = find_plot_axes(s.picture("orbit-ax"), view)
            row = axes.row(0.5)
            left, right = axes.column(0.3), axes.column(0.8)
            frame_x = view[0] + view[2]  # the panel lies right of the plot

            s.move(*s.to_window(left, row))
            first = s.wait_for(lambda: panel_status(s), message="the panel follows the pointer")
            before = s.picture("orbit-panel-left")
            s.move(*s.to_window(right, row))
            second = s.wait_for(lambda: (t := panel_status(s)) != first and t,
                                message="the panel follows the pointer to another a")
            self.assertLess(status_a(first), status_a(second))
            # The a-X graph's a runs from 3.5 to 3.94 across the plot.
            self.assertAlmostEqual(status_a(first), 3.5 + 0.3 * 0.44, delta=0.01)
            self.assertAlmostEqual(status_a(second), 3.5 + 0.8 * 0.44, delta=0.01)
            # The cobweb's picture on the right of the plot changes with the a.
            box = (frame_x, view[1], before.width, view[1] + view[3])
            s.wait_for(lambda: s.picture("orbit-panel-right").block(*box) != before.block(*box),
                       message="the cobweb changes with the a")

            # A click pins; the pointer no longer moves the panel; a second click frees it.
            s.click(*s.to_window(left, row))
            pinned = s.wait_for(lambda: (t := panel_status(s)) and PINNED in t and t,
                                message="a click pins the panel")
            self.assertAlmostEqual(status_a(pinned), status_a(first), delta=1e-9)
            s.move(*s.to_window(right, row))
            s.move(*s.to_window(right - 3, row))
            self.assertEqual(panel_status(s), pinned, "a pinned panel stays")
            s.click(*s.to_window(right, row))
            s.move(*s.to_window(right + 2, row))
            s.wait_for(lambda: (t := panel_status(s)) and PINNED not in t and
                       status_a(t) > status_a(first) + 0.1, message="a second click unpins")

            # Escape unpins too.
            s.click(*s.to_window(left, row))
            s.wait_for(lambda: PINNED in (panel_status(s) or ""), message="pinned again")
            s.key("Escape")
            s.wait_for(lambda: PINNED not in (panel_status(s) or PINNED), message="Escape unpins")

            # The context menu runs the N-X graph with the column's a.
            s.move(*s.to_window(right, row))
            a_there = s.wait_for(lambda: (t := readout(s)[2]) and t.startswith("a ") and t,
                                 message="the readout's a")
            s.click(*s.to_window(right, row), button=3)
            s.screenshot("orbit-context-menu")
            s.key("Down", "Return")  # the menu's one item
            park(s)
            s.wait_for(lambda: finished(s), 20.0, message="the N-X run ends")
            nx_axes = find_plot_axes(s.picture("orbit-nx"), s.central_area())
            s.move(*s.to_window(nx_axes.column(0.5), nx_axes.row(0.5)))
            nx_a = s.wait_for(lambda: (t := readout(s)[2]) and t.startswith("a ") and t,
                              message="the N-X graph's a in the readout")
            self.assertAlmostEqual(float(nx_a.split()[1]), float(a_there.split()[1]), delta=1e-3)
            self.assertNotAlmostEqual(float(nx_a.split()[1]), 3.9, delta=1e-3)


if __name__ == "__main__":
    unittest.main()
