"""Drives the real Zarn window the way a person would, and reads back what it shows.

Keys, clicks and drags go through xdotool (XTEST), so the program sees ordinary input;
texts (caption, status-bar panes, dialog and message-box texts, menu-item states) are read
through the accessibility bus, and pictures are taken from the X server with ImageMagick.

The display, the session bus and the accessibility bus are prepared by run_e2e.sh, which
also passes the program in ZARN_PROGRAM and the screenshot folder in ZARN_SHOTS.

Things worth knowing when writing a test:
- There is no window manager. When a dialog closes, keyboard focus falls back to the root
  window and every later key is lost: call refocus() after closing a dialog.
- Without a window manager Alt+F4 does nothing; a session ends the program through the
  File menu's quit item and terminates it only when that does not work.
- Pressing a menu item through accessibility blocks when the item opens a modal dialog,
  so everything that acts on the program goes through the keyboard or the mouse, and
  accessibility is only read.
- Accessibility names carry menu texts with the mnemonic ampersand removed; every helper
  that takes a menu text strips it, so tests can pass the texts exactly as the menus spell
  them ("ﾌｧｲﾙ(&F)").
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from collections import deque
from dataclasses import dataclass, field

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

Atspi.init()
# A hung program must fail a test within seconds instead of stalling on the default 25 s.
Atspi.set_timeout(3000, -1)

XDOTOOL = "xdotool"
IMPORT = "/usr/bin/import"
CONVERT = "/usr/bin/convert"

# Time the program gets to handle one key or pointer action before the next one is sent.
SETTLE_SECONDS = 0.15


class ProgramCrashed(AssertionError):
    """The program ended on its own with a signal or a non-zero exit code."""


def strip_mnemonic(text):
    """"ﾌｧｲﾙ(&F)" -> "ﾌｧｲﾙ(F)", "A && B" -> "A & B": the form accessibility reports."""
    out = []
    i = 0
    while i < len(text):
        if text[i] == "&":
            i += 1
            if i < len(text):
                out.append(text[i])
        else:
            out.append(text[i])
        i += 1
    return "".join(out)


def wait_for(predicate, timeout=5.0, interval=0.05, message=None):
    """Polls predicate until it returns something truthy and returns that value.

    Fails the test with message (or a generic one) when the timeout runs out; the last
    value seen is added so the failure shows what the program did instead."""
    deadline = time.monotonic() + timeout
    last = None
    while True:
        last = predicate()
        if last:
            return last
        if time.monotonic() >= deadline:
            raise AssertionError(
                f"{message or 'condition not met'} within {timeout} s (last value: {last!r})")
        time.sleep(interval)


@dataclass
class WindowTexts:
    """A dialog or message box as the accessibility bus shows it."""

    name: str
    texts: list = field(default_factory=list)
    buttons: list = field(default_factory=list)
    accessible: object = None


def _states(acc):
    try:
        return acc.get_state_set()
    except GLib.Error:
        return None


def is_showing(acc):
    states = _states(acc)
    return bool(states and states.contains(Atspi.StateType.SHOWING))


def is_enabled(acc):
    states = _states(acc)
    return bool(states and states.contains(Atspi.StateType.ENABLED))


def is_checked(acc):
    states = _states(acc)
    return bool(states and states.contains(Atspi.StateType.CHECKED))


def _children(acc):
    try:
        return [acc.get_child_at_index(i) for i in range(acc.get_child_count())]
    except GLib.Error:
        return []


def _descendants(root):
    """Everything under root (root itself excluded), breadth first: menus, items and
    panes come in the program's order."""
    queue = deque(c for c in _children(root) if c is not None)
    while queue:
        acc = queue.popleft()
        yield acc
        queue.extend(c for c in _children(acc) if c is not None)


def _left_edge(acc):
    try:
        return acc.get_extents(Atspi.CoordType.SCREEN).x
    except GLib.Error:
        return 0


def extents(acc):
    """(x, y, width, height) of an accessible on the screen."""
    e = acc.get_extents(Atspi.CoordType.SCREEN)
    return e.x, e.y, e.width, e.height


def text_of(acc):
    """The whole text of an editable or text-bearing accessible (a line edit's contents)."""
    return Atspi.Text.get_text(acc, 0, Atspi.Text.get_character_count(acc))


class Picture:
    """A screenshot's pixels, read through ImageMagick (no imaging module is needed).

    Coordinates are screen pixels; rgb(x, y) gives a (red, green, blue) tuple of 0..255."""

    def __init__(self, path):
        data = subprocess.run([CONVERT, path, "-depth", "8", "ppm:-"], check=True,
                              capture_output=True, timeout=30).stdout
        # "P6 <width> <height> <maxval>" separated by single white space, then the samples.
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            start = pos
            while not data[pos:pos + 1].isspace():
                pos += 1
            fields.append(data[start:pos])
        if fields[0] != b"P6" or fields[3] != b"255":
            raise AssertionError(f"{path}: not an 8-bit picture ({fields!r})")
        self.path = path
        self.width = int(fields[1])
        self.height = int(fields[2])
        self._data = data[pos + 1:]

    def rgb(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self._data[i:i + 3])

    def count(self, x0, y0, x1, y1, wanted):
        """How many pixels of the block x0 <= x < x1, y0 <= y < y1 satisfy wanted(rgb)."""
        n = 0
        for y in range(y0, y1):
            row = (y * self.width) * 3
            for x in range(x0, x1):
                i = row + x * 3
                if wanted(tuple(self._data[i:i + 3])):
                    n += 1
        return n

    def block(self, x0, y0, x1, y1):
        """The raw samples of a block, for comparing two pictures of the same place."""
        return b"".join(self._data[(y * self.width + x0) * 3:(y * self.width + x1) * 3]
                        for y in range(y0, y1))


@dataclass
class PlotAxes:
    """Where a graph's axes lie in a screenshot, in screen pixels.

    The horizontal axis line runs from the column of the horizontal range's lower end
    (left) to that of its upper end (right, the line's end point not drawn); the vertical
    axis line from the row of the vertical range's lower end (bottom) up to that of its
    upper end (top, likewise not drawn). Those four numbers bound the plot area."""

    left: int
    right: int
    bottom: int
    top: int
    axis_col: int
    axis_row: int

    def column(self, fraction):
        """The column a given share of the way along the horizontal range."""
        return self.left + round(fraction * (self.right - self.left))

    def row(self, fraction):
        """The row a given share of the way up the vertical range."""
        return self.bottom - round(fraction * (self.bottom - self.top))

    def fraction_up(self, row):
        """Share of the vertical range at a row: 0 at the bottom, 1 at the top."""
        return (self.bottom - row) / (self.bottom - self.top)


def _longest_dark_run(values):
    best_start, best_len, start = 0, 0, None
    for i, rgb in enumerate(values + [(255, 255, 255)]):
        if is_dark(rgb):
            if start is None:
                start = i
        elif start is not None:
            if i - start > best_len:
                best_start, best_len = start, i - start
            start = None
    return best_start, best_len


def find_plot_axes(picture, client, min_line=100):
    """The axes of the graph in the view whose client area is client (x, y, width, height
    on the screen): the vertical axis is the leftmost column, and the horizontal axis the
    lowest row, that hold an unbroken dark line of at least min_line pixels. Labels never
    form such lines; plotted points stay above the horizontal axis as long as the vertical
    range holds them all, so use this on graphs whose X range is not zoomed in."""
    cx, cy, cw, ch = client
    vertical = None
    for x in range(cx, cx + cw // 2):
        start, length = _longest_dark_run([picture.rgb(x, y) for y in range(cy, cy + ch)])
        if length >= min_line:
            vertical = (x, cy + start, length)
            break
    horizontal = None
    for y in range(cy + ch - 1, cy + ch // 2, -1):
        start, length = _longest_dark_run([picture.rgb(x, y) for x in range(cx, cx + cw)])
        if length >= min_line:
            horizontal = (y, cx + start, length)
            break
    if vertical is None or horizontal is None:
        raise AssertionError(f"no axes in {picture.path} (vertical {vertical}, "
                             f"horizontal {horizontal})")
    axis_col, v_start, v_len = vertical
    axis_row, h_start, h_len = horizontal
    return PlotAxes(left=h_start, right=h_start + h_len, bottom=v_start + v_len - 1,
                    top=v_start - 1, axis_col=axis_col, axis_row=axis_row)


def is_dark(rgb):
    return max(rgb) < 96


def is_white(rgb):
    return min(rgb) > 240


def is_red(rgb):
    r, g, b = rgb
    return r > 200 and g < 60 and b < 60


def own_settings(test):
    """An environment entry giving the program a settings folder of test's own, removed
    when the test ends: sessions that share it carry their settings from one to the next."""
    path = tempfile.mkdtemp(prefix="zarn-config-")
    test.addCleanup(shutil.rmtree, path, True)
    return {"XDG_CONFIG_HOME": path}


def _run(*args, timeout=10):
    return subprocess.run(args, check=True, capture_output=True, text=True,
                          timeout=timeout).stdout


class ZarnSession:
    """One run of the program, from start to exit, as a context manager.

    with ZarnSession() as s:
        s.key("ctrl+n")
        s.wait_for(lambda: s.title() == "無題 - Zarn")

    args are passed on the command line; env entries are added to the program's
    environment. On leaving, the program is closed; if it ended with a signal or a
    non-zero code on its own, ProgramCrashed is raised with the tail of its output."""

    def __init__(self, *args, program=None, env=None, lang=None, label=None,
                 start_timeout=20.0):
        self.program = program or os.environ["ZARN_PROGRAM"]
        self.args = list(args)
        self.extra_env = dict(env or {})
        self.lang = lang or _default_lang()
        self.shots = os.environ.get("ZARN_SHOTS") or tempfile.mkdtemp(prefix="zarn-shots-")
        os.makedirs(self.shots, exist_ok=True)
        self.label = label or f"zarn-{os.getpid()}-{int(time.time() * 1000)}"
        self.start_timeout = start_timeout
        self.proc = None
        self.window = None
        self.log_path = os.path.join(self.shots, f"{self.label}.log")
        self._app = None
        self._terminated_by_us = False
        self._config = tempfile.mkdtemp(prefix="zarn-config-")

    # ----- lifetime -------------------------------------------------------------------

    def __enter__(self):
        env = dict(os.environ)
        env.update({
            "QT_QPA_PLATFORM": "xcb",
            "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1",
            "LANG": self.lang,
            "LC_ALL": self.lang,
            # The program keeps its window place and bars in its settings: every
            # session starts as a first start unless a test passes a folder of its
            # own to carry them from one session to the next.
            "XDG_CONFIG_HOME": self._config,
        })
        env.update(self.extra_env)
        try:
            self.window = self._start_program(env)
            self.focus(self.window)
            self._app = wait_for(self._find_app, self.start_timeout,
                                 message="program on the accessibility bus")
            wait_for(lambda: self._frame() is not None, self.start_timeout,
                     message="main frame on the accessibility bus")
        except BaseException:
            self._stop()
            self._log.close()
            raise
        return self

    def _start_program(self, env):
        # Now and then the X server refuses a client's very first connection
        # ("could not connect to display") while other servers come and go on
        # the machine. That is the test bed's fault, not the program's: start
        # it again, a few times at most; any other early end is a crash.
        for attempt in range(3):
            self._log = open(self.log_path, "wb")
            self.proc = subprocess.Popen([self.program, *self.args], env=env,
                                         stdin=subprocess.DEVNULL, stdout=self._log,
                                         stderr=subprocess.STDOUT)
            try:
                return self._wait_main_window()
            except ProgramCrashed:
                self._log.close()
                with open(self.log_path, "rb") as log:
                    refused = b"could not connect to display" in log.read()
                if not refused or attempt == 2:
                    self._log = open(self.log_path, "ab")
                    raise
                time.sleep(0.5)
        raise AssertionError("unreachable")

    def __exit__(self, exc_type, exc, tb):
        crashed = self._close()
        shutil.rmtree(self._config, ignore_errors=True)
        if crashed:
            if exc_type is None:
                raise ProgramCrashed(crashed)
            print(f"\n{crashed}", file=sys.stderr)
        elif exc_type is None:
            os.remove(self.log_path)  # kept only when something went wrong
        return False

    def _wait_main_window(self):
        # Polls instead of `xdotool search --sync` so that a program that dies during
        # start-up is reported at once instead of being waited for forever.
        deadline = time.monotonic() + self.start_timeout
        while time.monotonic() < deadline:
            if self.proc.poll() is not None:
                raise ProgramCrashed(self._exit_report("ended during start-up"))
            windows = self.visible_windows()
            if windows:
                return max(windows, key=lambda w: self._area(w))
            time.sleep(0.1)
        raise AssertionError(f"no visible window within {self.start_timeout} s")

    def _area(self, window):
        _, _, w, h = self.window_geometry(window)
        return w * h

    def _close(self):
        """Ends the program; returns a crash report, or None when it ended cleanly."""
        if self.proc is None:
            return None
        if self.proc.poll() is None:
            self._quit_through_menu()
        if self.proc.poll() is None:
            print(f"\n{self.label}: the program did not quit through the File menu; "
                  "terminated", file=sys.stderr)
            self._stop()
        self._log.close()
        code = self.proc.returncode
        if code == 0 or (self._terminated_by_us and code in (-signal.SIGTERM, -signal.SIGKILL)):
            return None
        return self._exit_report("ended abnormally")

    def _quit_through_menu(self):
        try:
            # Escape closes an open menu or a dialog left open by the test.
            for _ in range(2):
                self.refocus()
                self.key("Escape")
            self.refocus()
            self.key("alt+f", "x")
            self.wait_exit(5.0)
        except (subprocess.SubprocessError, AssertionError, OSError):
            pass

    def _stop(self):
        if self.proc.poll() is not None:
            return
        self._terminated_by_us = True
        self.proc.terminate()
        try:
            self.proc.wait(5)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait(5)

    def wait_exit(self, timeout=5.0):
        """Waits for the program to end by itself and returns its exit code."""
        try:
            return self.proc.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"program still running after {timeout} s") from None

    def _exit_report(self, what):
        code = self.proc.returncode
        how = (f"signal {signal.Signals(-code).name}" if code is not None and code < 0
               else f"exit code {code}")
        if not self._log.closed:
            self._log.flush()
        with open(self.log_path, "rb") as f:
            tail = f.read().decode("utf-8", "replace")[-3000:]
        return f"program {what} ({how}); its output ({self.log_path}):\n{tail}"

    # ----- windows and input ----------------------------------------------------------

    def visible_windows(self):
        result = subprocess.run([XDOTOOL, "search", "--onlyvisible", "--pid", str(self.proc.pid)],
                                capture_output=True, text=True, timeout=10)
        return [int(w) for w in result.stdout.split()]

    def window_geometry(self, window=None):
        """(x, y, width, height) of the main window (or the given one) on the screen."""
        out = _run(XDOTOOL, "getwindowgeometry", "--shell", str(window or self.window))
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return tuple(int(values[k]) for k in ("X", "Y", "WIDTH", "HEIGHT"))

    def focus(self, window):
        _run(XDOTOOL, "windowfocus", "--sync", str(window))
        time.sleep(SETTLE_SECONDS)

    def refocus(self):
        """Gives keyboard focus back to the program after a dialog closed."""
        windows = self.visible_windows()
        if windows:
            self.focus(windows[-1])

    def key(self, *keys):
        """Presses each key chord in turn ("alt+f", "Escape", "ctrl+n")."""
        for k in keys:
            _run(XDOTOOL, "key", k)
            time.sleep(SETTLE_SECONDS)

    def type_text(self, text):
        _run(XDOTOOL, "type", "--delay", "20", text, timeout=60)
        time.sleep(SETTLE_SECONDS)

    def move(self, x, y):
        """Moves the pointer to (x, y) in main-window coordinates."""
        # --sync waits until the pointer has moved: forever when it is there already.
        if self.pointer() != self.to_screen(x, y):
            _run(XDOTOOL, "mousemove", "--window", str(self.window), "--sync", str(x), str(y))
        time.sleep(SETTLE_SECONDS)

    def pointer(self):
        """Where the pointer is, in screen coordinates."""
        out = _run(XDOTOOL, "getmouselocation", "--shell")
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return int(values["X"]), int(values["Y"])

    def to_screen(self, x, y):
        """Main-window coordinates to screen coordinates."""
        wx, wy, _, _ = self.window_geometry()
        return x + wx, y + wy

    def click(self, x, y, button=1):
        """Clicks at (x, y) in main-window coordinates."""
        self.move(x, y)
        _run(XDOTOOL, "click", str(button))
        time.sleep(SETTLE_SECONDS)

    def drag(self, x0, y0, x1, y1, steps=8, button=1):
        """Drags from (x0, y0) to (x1, y1) in main-window coordinates, through
        intermediate points so the program sees the pointer move while pressed."""
        self.move(x0, y0)
        _run(XDOTOOL, "mousedown", str(button))
        time.sleep(SETTLE_SECONDS)
        for i in range(1, steps + 1):
            self.move(x0 + (x1 - x0) * i // steps, y0 + (y1 - y0) * i // steps)
        _run(XDOTOOL, "mouseup", str(button))
        time.sleep(SETTLE_SECONDS)

    def mouse_down(self, button=1):
        _run(XDOTOOL, "mousedown", str(button))
        time.sleep(SETTLE_SECONDS)

    def mouse_up(self, button=1):
        _run(XDOTOOL, "mouseup", str(button))
        time.sleep(SETTLE_SECONDS)

    def to_window(self, x, y):
        """Screen coordinates to main-window coordinates."""
        wx, wy, _, _ = self.window_geometry()
        return x - wx, y - wy

    def click_accessible(self, acc):
        """Clicks the middle of a button, field or other accessible, wherever it is."""
        x, y, w, h = extents(acc)
        self.click(*self.to_window(x + w // 2, y + h // 2))

    def screenshot(self, name):
        """The whole screen, open popup menus included, saved as ZARN_SHOTS/name.png."""
        path = os.path.join(self.shots, f"{name}.png")
        _run(IMPORT, "-window", "root", path, timeout=30)
        return path

    def picture(self, name):
        """A screenshot (kept as ZARN_SHOTS/name.png) with its pixels loaded."""
        return Picture(self.screenshot(name))

    # ----- accessibility --------------------------------------------------------------

    def _find_app(self):
        desktop = Atspi.get_desktop(0)
        for app in _children(desktop):
            try:
                if app is not None and app.get_process_id() == self.proc.pid:
                    # The program's texts change under us; cached values would be stale.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    return app
            except GLib.Error:
                continue  # an application that went away while we looked
        return None

    def _frame(self):
        frames = [c for c in _children(self._app) if c.get_role_name() == "frame"]
        showing = [f for f in frames if is_showing(f)]
        return (showing or frames or [None])[0]

    def find_all(self, role, name=None, showing=None, root=None):
        """Accessibles of the given role name ("menu item", "dialog", "label"...) under root
        (default: the whole program), optionally with the given name (mnemonic & stripped)
        and showing state."""
        wanted = strip_mnemonic(name) if name is not None else None
        found = []
        for acc in _descendants(root or self._app):
            try:
                if acc.get_role_name() != role:
                    continue
                if wanted is not None and acc.get_name() != wanted:
                    continue
            except GLib.Error:
                continue
            if showing is not None and is_showing(acc) != showing:
                continue
            found.append(acc)
        return found

    def find(self, role, name=None, showing=None, root=None):
        """The first match of find_all, or None."""
        matches = self.find_all(role, name, showing, root)
        return matches[0] if matches else None

    def title(self):
        """The main window's caption."""
        frame = self._frame()
        return frame.get_name() if frame is not None else None

    def status_bar(self):
        return self.find("status bar")

    def status_texts(self):
        """The status bar's pane texts from left to right; [] when there is no status bar.

        A temporary message that Qt paints over the normal panes is reported by the bar
        itself, not by a label: when there is one it comes first, in place of pane 0."""
        bar = self.status_bar()
        if bar is None:
            return []
        labels = [c for c in _children(bar) if c.get_role_name() == "label" and is_showing(c)]
        texts = [c.get_name() for c in sorted(labels, key=_left_edge)]
        message = bar.get_name()
        if message:
            texts.insert(0, message)
        return texts

    def _window_texts(self, acc):
        texts = [a.get_name() for a in self.find_all("label", root=acc) if a.get_name()]
        buttons = [a.get_name() for a in self.find_all("push button", root=acc)]
        return WindowTexts(acc.get_name(), texts, buttons, acc)

    def dialog(self, name, timeout=5.0):
        """Waits for a showing dialog with that caption and returns its texts."""
        acc = wait_for(lambda: self.find("dialog", name, showing=True), timeout,
                       message=f"dialog {name!r}")
        return self._window_texts(acc)

    def alert(self, timeout=5.0):
        """Waits for a showing message box and returns its caption and texts."""
        acc = wait_for(lambda: self.find("alert", showing=True), timeout,
                       message="message box")
        return self._window_texts(acc)

    def labelled_fields(self, root):
        """The text fields under root by what a person reads beside them: a dict from
        (group box title, label text) to the field. A field belongs to the label on its
        left whose middle is nearest its own, and to the group box that encloses it
        ("" outside every box); labels and fields need not be buddies."""
        panels = [(p.get_name(), extents(p)) for p in self.find_all("panel", root=root)]
        labels = [(a.get_name(), extents(a)) for a in self.find_all("label", root=root)]

        def group(box):
            x, y, _, _ = box
            for name, (px, py, pw, ph) in panels:
                if px <= x < px + pw and py <= y < py + ph:
                    return name
            return ""

        fields = {}
        for acc in self.find_all("text", root=root):
            box = extents(acc)
            middle = box[1] + box[3] / 2
            beside = [(abs(ly + lh / 2 - middle), name)
                      for name, (lx, ly, lw, lh) in labels
                      if lx + lw <= box[0] and group((lx, ly, lw, lh)) == group(box)]
            if not beside:
                continue
            key = (group(box), min(beside)[1])
            if key in fields:
                raise AssertionError(f"two fields labelled {key!r}")
            fields[key] = acc
        return fields

    def central_area(self):
        """(x, y, width, height) on the screen of the frame's client widget, the area
        between the bars where the view draws."""
        fillers = [extents(f) for f in self.find_all("filler", root=self._frame())]
        if not fillers:
            raise AssertionError("the main window shows no client area")
        return max(fillers, key=lambda e: e[2] * e[3])

    def menu_item(self, menu_text, item_text):
        """The item item_text in the menu-bar menu menu_text, or None."""
        bar = self.find("menu bar")
        menu = self.find("menu item", menu_text, root=bar) if bar is not None else None
        if menu is None:
            return None
        return self.find("menu item", item_text, root=menu)

    def menu_item_enabled(self, menu_text, item_text):
        item = self.menu_item(menu_text, item_text)
        if item is None:
            raise AssertionError(f"no menu item {item_text!r} in menu {menu_text!r}")
        return is_enabled(item)

    def wait_for(self, predicate, timeout=5.0, message=None):
        """wait_for that also fails at once, with the program's output, if it dies."""
        def checked():
            if self.proc.poll() is not None:
                raise ProgramCrashed(self._exit_report("ended while a test waited"))
            return predicate()
        return wait_for(checked, timeout, message=message)


def _default_lang():
    """Japanese if this machine has the locale, otherwise a plain UTF-8 one: the program's
    texts are its own either way, only Qt's built-in dialogs depend on it."""
    try:
        locales = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout
    except OSError:
        return "C.UTF-8"
    names = {line.strip().lower().replace("-", "") for line in locales.split()}
    return "ja_JP.UTF-8" if "ja_jp.utf8" in names else "C.UTF-8"
