"""The program's spine, end to end: it starts, shows its frame, menus, status bar and
About box, and answers the document and View commands. Each test runs its own program."""

import unittest

from zarn_e2e import ZarnSession, is_checked, is_showing

READY = "ﾚﾃﾞｨ"
FILE_MENU = "ﾌｧｲﾙ(&F)"
QUIT_ITEM = "Zarnの終了(&X)"
SAVE_PROMPT = "表示中の図をPNGﾌｧｲﾙに保存"
COMMAND_MENU = "コマンド(&C)"
VIEW_MENU = "表示(&V)"
TOOLBAR_ITEM = "ﾂｰﾙ ﾊﾞｰ(&T)"
STATUS_BAR_ITEM = "ｽﾃｰﾀｽ ﾊﾞｰ(&S)"
ABOUT_CAPTION = "ﾊﾞｰｼﾞｮﾝ情報(Zarn)"


class SpineTest(unittest.TestCase):

    def session(self):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1])

    def test_start_window_shows_caption_and_idle_status(self):
        with self.session() as s:
            self.assertEqual(s.title(), "Zarn")
            self.assertEqual(s.wait_for(s.status_texts, message="status bar panes"),
                             [READY, "", "", ""])
            s.screenshot("start-window")

    def test_alt_f_opens_file_menu_and_escape_closes_it(self):
        with self.session() as s:
            quit_item = s.menu_item(FILE_MENU, QUIT_ITEM)
            self.assertIsNotNone(quit_item, "the File menu has the quit item")
            self.assertFalse(is_showing(quit_item), "File menu closed at start")
            s.key("alt+f")
            s.wait_for(lambda: _showing(s.menu_item(FILE_MENU, QUIT_ITEM)),
                       message="quit item showing after Alt+F")
            # The menu opens with its first item highlighted, so pane 0 shows
            # that item's prompt: saving the picture comes first.
            s.wait_for(lambda: s.status_texts()[:1] == [SAVE_PROMPT],
                       message="save prompt in pane 0")
            s.screenshot("file-menu-open")
            s.key("Escape")
            s.wait_for(lambda: not _showing(s.menu_item(FILE_MENU, QUIT_ITEM)),
                       message="File menu closed after Escape")

    def test_ctrl_n_titles_the_window_untitled(self):
        with self.session() as s:
            s.key("ctrl+n")
            s.wait_for(lambda: s.title() == "無題 - Zarn",
                       message="caption after Ctrl+N")

    def test_about_box_opens_from_help_menu_and_closes_with_escape(self):
        with self.session() as s:
            s.key("alt+h", "a")
            about = s.dialog(ABOUT_CAPTION)
            self.assertIn("Zarn Version 1.0", about.texts)
            self.assertIn("OK", about.buttons)
            s.screenshot("about-box")
            s.key("Escape")
            s.wait_for(lambda: s.find("dialog", ABOUT_CAPTION, showing=True) is None,
                       message="About box closed after Escape")
            # The main window takes keys again once it has the focus back.
            s.refocus()
            s.key("ctrl+n")
            s.wait_for(lambda: s.title() == "無題 - Zarn",
                       message="caption after Ctrl+N once the About box closed")

    def test_view_menu_hides_toolbar_and_status_bar(self):
        with self.session() as s:
            self.assertIsNotNone(s.find("tool bar", showing=True), "toolbar shown at start")
            self.assertIsNotNone(s.find("status bar", showing=True), "status bar shown at start")
            self.assertEqual(self.view_menu_checks(s), (True, True))
            s.screenshot("bars-shown")

            s.key("alt+v", "t")
            s.wait_for(lambda: s.find("tool bar", showing=True) is None,
                       message="toolbar hidden after Alt+V, T")
            self.assertIsNotNone(s.find("status bar", showing=True), "status bar still shown")
            s.key("alt+v", "s")
            s.wait_for(lambda: s.find("status bar", showing=True) is None,
                       message="status bar hidden after Alt+V, S")
            self.assertEqual(self.view_menu_checks(s), (False, False))
            s.screenshot("bars-hidden")

    @staticmethod
    def view_menu_checks(s):
        """The check marks of the toolbar and status-bar items, read while the View menu
        is open, the only time a person sees them; the menu is closed again afterwards."""
        s.key("alt+v")
        toolbar_item = s.wait_for(lambda: _showing_item(s, VIEW_MENU, TOOLBAR_ITEM),
                                  message="View menu open after Alt+V")
        status_item = s.menu_item(VIEW_MENU, STATUS_BAR_ITEM)
        checks = (is_checked(toolbar_item), is_checked(status_item))
        s.key("Escape", "Escape")
        s.wait_for(lambda: _showing_item(s, VIEW_MENU, TOOLBAR_ITEM) is None,
                   message="View menu closed after Escape")
        return checks

    def test_command_menu_open_on_start_window(self):
        with self.session() as s:
            s.key("alt+c")
            s.wait_for(lambda: _showing(s.menu_item(COMMAND_MENU, "N-Xグラフ'(&N)")),
                       message="Command menu open after Alt+C")
            s.screenshot("command-menu-open")


def _showing(acc):
    return acc is not None and is_showing(acc)


def _showing_item(s, menu_text, item_text):
    item = s.menu_item(menu_text, item_text)
    return item if _showing(item) else None
