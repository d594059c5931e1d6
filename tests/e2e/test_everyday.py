"""Everyday use of the File menu and the window, end to end: saving the picture, printing
it, previewing the print, and the window coming back as it was closed. Sessions that
change the kept window place use a settings folder of their own, so that the other tests
of the run start as on a first start."""

import os
import re
import shutil
import stat
import subprocess
import tempfile
import unittest
import zlib

from test_runs import RUN_TIMEOUT, finished
from zarn_e2e import ZarnSession, extents, is_dark, is_showing, is_white, own_settings

FILE_MENU = "ﾌｧｲﾙ(&F)"
SAVE_ITEM = "名前を付けて保存(&A)..."
PRINT_ITEM = "印刷(&P)..."
PREVIEW_ITEM = "印刷ﾌﾟﾚﾋﾞｭｰ(&V)"
QUIT_ITEM = "Zarnの終了(&X)"
SAVE_PROMPT = "表示中の図をPNGﾌｧｲﾙに保存"
PRINT_PROMPT = "表示中の図を印刷"
PREVIEW_PROMPT = "印刷結果の確認"
SAVE_CAPTION = "名前を付けて保存"
READY = "ﾚﾃﾞｨ"


def _showing(acc):
    return acc is not None and is_showing(acc)


def _multiply(m, n):
    """The PDF matrix product m x n of two (a, b, c, d, e, f) matrices."""
    a, b, c, d, e, f = m
    A, B, C, D, E, F = n
    return (a * A + b * C, a * B + b * D, c * A + d * C, c * B + d * D,
            e * A + f * C + E, e * B + f * D + F)


def _pdf_pages(data):
    """Each page of a PDF written by Qt as (media box, [image boxes]), an image box being
    (left, bottom, right, top) in points where the page draws an image. Qt writes an
    uncompressed object table and Flate-compressed content streams; the image's place is
    the transformation in force at its `Do`, its q/Q nesting and every `cm` taken in."""
    objects = {}
    for m in re.finditer(rb"(\d+) 0 obj(.*?)endobj", data, re.S):
        objects[int(m.group(1))] = m.group(2)

    def stream(body):
        m = re.search(rb"stream\r?\n(.*?)\r?\nendstream", body, re.S)
        if m is None:
            return b""
        raw = m.group(1)
        return zlib.decompress(raw) if b"/FlateDecode" in body else raw

    number = rb"(-?[\d.]+)"
    token = re.compile(rb"\s+".join([number] * 6) + rb"\s+cm|\bq\b|\bQ\b|/\w+\s+Do")
    pages = []
    for body in objects.values():
        if not re.search(rb"/Type\s*/Page\b", body):
            continue
        box = tuple(float(v) for v in re.search(
            rb"/MediaBox\s*\[\s*" + rb"\s+".join([number] * 4), body).groups())
        contents = int(re.search(rb"/Contents\s+(\d+)", body).group(1))
        ctm = (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)
        saved = []
        images = []
        for t in token.finditer(stream(objects[contents])):
            word = t.group(0)
            if word == b"q":
                saved.append(ctm)
            elif word == b"Q":
                ctm = saved.pop()
            elif word.endswith(b"cm"):
                ctm = _multiply(tuple(float(v) for v in t.groups()), ctm)
            else:
                a, b, c, d, e, f = ctm
                xs = (e, e + a, e + c, e + a + c)
                ys = (f, f + b, f + d, f + b + d)
                images.append((min(xs), min(ys), max(xs), max(ys)))
        pages.append((box, images))
    return pages


def _page_in(picture, x, y, w, h):
    """(left, top, right, bottom) of the white page a print preview shows in the screen
    area x, y, w, h, or None. Found along the area's middle column, then along a row
    near the page's foot, which the picture leaves blank."""
    middle = x + w // 2
    white = [r for r in range(y, y + h) if is_white(picture.rgb(middle, r))]
    if len(white) < h // 4:
        return None
    top, bottom = white[0], white[-1] + 1
    row = bottom - 3
    across = [c for c in range(x, x + w) if is_white(picture.rgb(c, row))]
    if not across:
        return None
    return across[0], top, across[-1] + 1, bottom


class EverydayTest(unittest.TestCase):

    def session(self, *args, env=None):
        return ZarnSession(*args, env=env, label=self.id().rsplit(".", 1)[-1])

    def folder(self, prefix):
        path = tempfile.mkdtemp(prefix=prefix)
        self.addCleanup(shutil.rmtree, path, True)
        return path

    def own_settings(self):
        return own_settings(self)

    # ----- the File menu ----------------------------------------------------------

    def test_file_menu_items_in_order_with_their_prompts(self):
        with self.session() as s:
            s.key("alt+f")
            s.wait_for(lambda: _showing(s.menu_item(FILE_MENU, SAVE_ITEM)),
                       message="File menu open with the save item")
            bar = s.find("menu bar")
            menu = s.find("menu item", FILE_MENU, root=bar)
            names = [a.get_name() for a in s.find_all("menu item", root=menu)]
            expected = [SAVE_ITEM, PRINT_ITEM, PREVIEW_ITEM, QUIT_ITEM]
            shown = [n for n in names if n in {e.replace("&", "") for e in expected}]
            self.assertEqual(shown, [e.replace("&", "") for e in expected])
            s.screenshot("everyday-file-menu")
            # The menu opens on its first item; Down walks through the rest.
            for prompt in (SAVE_PROMPT, PRINT_PROMPT, PREVIEW_PROMPT):
                s.wait_for(lambda: s.status_texts()[:1] == [prompt],
                           message=f"prompt {prompt!r} in pane 0")
                s.key("Down")
            s.key("Escape")
            s.wait_for(lambda: s.status_texts()[:1] == [READY], message="idle text back")

    def test_save_item_saves_a_name_without_extension_as_png_with_umask_mode(self):
        folder = self.folder("zarn-save-")
        typed = os.path.join(folder, "orbit")
        old_mask = os.umask(0o022)
        try:
            with self.session() as s:
                s.key("alt+f", "a")
                s.dialog(SAVE_CAPTION)
                s.screenshot("everyday-save-dialog")
                s.type_text(typed)
                s.key("Return")
                s.wait_for(lambda: os.path.exists(typed + ".png"), timeout=10,
                           message="picture saved with .png added")
                s.refocus()
                s.wait_for(lambda: s.title() == "orbit.png - Zarn", message="caption")
        finally:
            os.umask(old_mask)
        self.assertFalse(os.path.exists(typed))
        mode = stat.S_IMODE(os.stat(typed + ".png").st_mode)
        self.assertEqual(oct(mode), oct(0o644))
        with open(typed + ".png", "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        self.assertEqual(sorted(os.listdir(folder)), ["orbit.png"])

    def test_print_item_opens_the_print_dialog(self):
        with self.session() as s:
            before = {a.get_name() for a in s.find_all("dialog", showing=True)}
            s.key("alt+f", "p")
            dialog = s.wait_for(lambda: [a for a in s.find_all("dialog", showing=True)
                                         if a.get_name() not in before],
                                timeout=10, message="print dialog")
            s.screenshot("everyday-print-dialog")
            self.assertTrue(dialog)
            s.key("Escape")
            s.wait_for(lambda: not s.find_all("dialog", showing=True), message="dialog closed")

    def test_preview_item_shows_the_picture_across_the_page_at_the_top(self):
        with self.session() as s:
            s.key("alt+c", "n")
            s.wait_for(lambda: finished(s), RUN_TIMEOUT, message="N-X run finished")
            s.key("alt+f", "v")
            preview = s.wait_for(lambda: s.find("dialog", showing=True), timeout=10,
                                 message="print preview")
            x, y, w, h = extents(preview)
            # The page is drawn once the preview has laid itself out.
            s.wait_for(lambda: _page_in(s.picture("everyday-print-preview"), x, y, w, h),
                       timeout=10, message="a page in the preview")
            picture = s.picture("everyday-print-preview")
            left, top, right, bottom = _page_in(picture, x, y, w, h)
            page_w, page_h = right - left, bottom - top
            # The page's own outline is left out: only what is printed on it counts.
            inner = (left + 2, top + 2, right - 2, bottom - 2)
            dark_columns = [c for c in range(inner[0], inner[2])
                            if picture.count(c, inner[1], c + 1, inner[3], is_dark)]
            dark_rows = [r for r in range(inner[1], inner[3])
                         if picture.count(inner[0], r, inner[2], r + 1, is_dark)]
            self.assertTrue(dark_columns, "the graph shows on the page")
            # Before, the picture sat small in the page's corner; now it spans the
            # printable width (its own white margins aside) and starts at the top margin.
            self.assertLess(dark_columns[0] - left, 0.08 * page_w)
            self.assertLess(right - dark_columns[-1], 0.08 * page_w)
            self.assertLess(dark_rows[0] - top, 0.06 * page_h)
            self.assertLess(dark_rows[-1] - top, 0.8 * page_h, "the rest of the page is blank")
            s.key("Escape")
            s.wait_for(lambda: not s.find_all("dialog", showing=True), message="preview closed")

    # ----- printing from the command line -----------------------------------------

    def test_pt_prints_the_picture_across_the_printable_width_at_the_top(self):
        folder = self.folder("zarn-print-")
        document = os.path.join(folder, "notes.txt")
        with open(document, "w") as f:
            f.write("notes\n")
        pdf = os.path.join(folder, "out.pdf")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", **self.own_settings())
        subprocess.run([os.environ["ZARN_PROGRAM"], "/pt", document, pdf], env=env,
                       check=True, timeout=30, capture_output=True)
        with open(pdf, "rb") as f:
            pages = _pdf_pages(f.read())
        self.assertEqual(len(pages), 1)
        (x0, y0, x1, y1), images = pages[0]
        self.assertEqual(len(images), 1, "one picture on the page")
        left, bottom, right, top = images[0]
        page_w, page_h = x1 - x0, y1 - y0
        # The printable area leaves a margin on every side; the picture spans the width
        # between the margins, centred, and starts at the top margin.
        left_margin, right_margin = left - x0, x1 - right
        self.assertGreater(left_margin, 0)
        self.assertAlmostEqual(left_margin, right_margin, delta=0.5)
        self.assertGreater(right - left, 0.9 * page_w, "the picture fills the printable width")
        self.assertAlmostEqual(y1 - top, left_margin, delta=0.5,
                               msg="the picture starts at the top margin")
        self.assertGreaterEqual(bottom - y0, left_margin - 0.5, "the picture fits the page")
        self.assertLess(top - bottom, page_h)
        # Lossless: a JPEG picture would smear the orbit points.
        with open(pdf, "rb") as f:
            self.assertNotIn(b"/DCTDecode", f.read())

    # ----- the window's place -----------------------------------------------------

    def test_window_comes_back_at_the_size_it_was_closed_at(self):
        env = self.own_settings()
        with self.session(env=env) as s:
            first = s.window_geometry()
            subprocess.run(["xdotool", "windowsize", "--sync", str(s.window), "700", "520"],
                           check=True, timeout=10)
            s.wait_for(lambda: s.window_geometry()[2:] == (700, 520), message="resized")
            s.screenshot("everyday-resized")
        self.assertNotEqual(first[2:], (700, 520))
        with self.session(env=env) as s:
            self.assertEqual(s.window_geometry()[2:], (700, 520))
            s.screenshot("everyday-restored")

    def test_first_start_is_two_thirds_of_the_screen_in_its_middle(self):
        with self.session(env=self.own_settings()) as s:
            root = subprocess.run(["xdotool", "getdisplaygeometry"], check=True,
                                  capture_output=True, text=True, timeout=10).stdout.split()
            screen_w, screen_h = int(root[0]), int(root[1])
            x, y, w, h = s.window_geometry()
            self.assertEqual((w, h), (screen_w * 2 // 3, screen_h * 2 // 3))
            self.assertLessEqual(abs((x + w / 2) - screen_w / 2), 2)
            self.assertLessEqual(abs((y + h / 2) - screen_h / 2), 2)


if __name__ == "__main__":
    unittest.main()
