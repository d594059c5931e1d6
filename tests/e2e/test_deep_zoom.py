"""Zooming with the wheel far below what doubles resolve, in the real window: an a-X graph
of the default width centred on the onset of chaos, seventy wheel notches (a factor of
2^70) into it, the pointer put back on the onset's column every five notches as the
readout shows it. Then the status bar's readout tells neighbouring pixels apart with more
than twenty significant digits, the onset's own."""

import unittest
from decimal import Decimal, getcontext

from test_explore import A_MAX, A_MIN
from test_runs import AX, edit_parameters, finished, hover, park, run_graph
from zarn_e2e import ZarnSession, find_plot_axes

ONSET = Decimal("3.5699456718709449018420051513864989367638369115148323781079755")
WIDTH = Decimal("0.44")
NOTCHES = 70
# Notches sent about one pointer place before it is put back on the onset.
BATCH = 5


def a_at(s, x, y):
    """The a the readout shows for a screen pixel, as its text. The pointer leaves the
    plot area first, so that the readout is read anew even where it already was."""
    park(s)
    return hover(s, x, y)[2].split(" ", 1)[1]


def significant_digits(text):
    return len(text.replace("-", "").replace(".", "").lstrip("0"))


class DeepZoomTest(unittest.TestCase):

    def onset_pixel(self, s, name, width):
        """The pixel of the plot area whose a is nearest the onset, from the readout at
        the middle column and the width of a column of the a range."""
        axes = find_plot_axes(s.picture(name), s.central_area())
        columns = axes.right - axes.left
        middle, row = axes.column(0.5), axes.row(0.5)
        offset = int(((ONSET - Decimal(a_at(s, middle, row))) / (width / columns)).to_integral_value())
        column = middle + offset
        self.assertTrue(axes.left <= column < axes.right, (name, offset))
        return column, row, columns

    def test_seventy_wheel_notches_into_the_onset_read_apart_pixels(self):
        getcontext().prec = 80
        with ZarnSession(label="deep-zoom") as s:
            # a 0.44 wide about the onset's first 17 digits.
            middle = Decimal("3.5699456718709449")
            edit_parameters(s, {A_MIN: str(middle - WIDTH / 2), A_MAX: str(middle + WIDTH / 2)})
            run_graph(s, AX)

            width = WIDTH
            for sent in range(0, NOTCHES, BATCH):
                px, py, _ = self.onset_pixel(s, f"deep-{sent}", width)
                for _ in range(BATCH):
                    s.click(*s.to_window(px, py), button=4)
                s.wait_for(lambda: finished(s), 60.0, message=f"run after {sent + BATCH} notches")
                width /= 2 ** BATCH
                self.assertNotIn("これ以上拡大できません", s.status_texts()[0])

            # 0.44 * 2^-70 over the plot area: pixels about 1e-24 apart, and the readout
            # has the digits to show them.
            px, py, columns = self.onset_pixel(s, "deep-70-notches", width)
            here = a_at(s, px, py)
            right = a_at(s, px + 1, py)
            self.assertGreater(significant_digits(here), 20, here)
            self.assertNotEqual(here, right)
            pixel = width / columns
            step = Decimal(right) - Decimal(here)
            self.assertGreater(step, pixel / 2, (here, right))
            self.assertLess(step, pixel * 2, (here, right))
            # The onset's column reads the onset to a few pixels: its first twenty
            # digits, worked out from its decimal expansion.
            self.assertLess(abs(Decimal(here) - ONSET), 4 * pixel, here)
            self.assertTrue(here.startswith("3.5699456718709449018"), here)
            # X's range halved seventy times too: its readout has the digits as well.
            park(s)
            x_text = hover(s, px, py)[0].split(" ", 1)[1]
            self.assertGreater(significant_digits(x_text), 20, x_text)


if __name__ == "__main__":
    unittest.main()
