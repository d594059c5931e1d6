"""The interface's language, end to end: Japanese whatever the locale says, English
from the View menu's language submenu at once, and English again at the next start."""

import unittest

from zarn_e2e import ZarnSession, is_checked, own_settings

READY_JA = "ﾚﾃﾞｨ"
READY_EN = "Ready"
VIEW_MENU_JA = "表示(&V)"
VIEW_MENU_EN = "&View"
LANGUAGE_MENU = "言語 / &Language"


class LanguageTest(unittest.TestCase):

    def session(self, **kwargs):
        return ZarnSession(label=self.id().rsplit(".", 1)[-1], **kwargs)

    def test_an_english_locale_still_gives_japanese(self):
        with self.session(lang="en_US.UTF-8", env={"LANGUAGE": "en_US:en"}) as s:
            self.assertEqual(s.wait_for(lambda: s.status_texts()[:1], message="pane 0")[0], READY_JA)
            self.assertIsNotNone(s.menu_item("ﾌｧｲﾙ(&F)", "Zarnの終了(&X)"))
            self.assertIsNone(s.menu_item("&File", "E&xit"))

    def test_english_from_the_view_menu_at_once_and_at_the_next_start(self):
        settings = own_settings(self)
        with self.session(env=settings) as s:
            s.wait_for(lambda: s.status_texts()[:1] == [READY_JA], message="Japanese at the first start")
            s.key("alt+v", "l", "e")
            s.wait_for(lambda: s.status_texts()[:1] == [READY_EN], message="English status bar after the switch")
            self.assertIsNotNone(s.menu_item("&File", "E&xit"), "English File menu")
            self.assertIsNotNone(s.menu_item("&Command", "&a-X Graph"), "English Command menu")
            self.assertIsNone(s.menu_item("ﾌｧｲﾙ(&F)", "Zarnの終了(&X)"))
            s.screenshot("english-window")
            # A prompt in the message pane while a menu item is highlighted.
            s.key("alt+f")
            s.wait_for(lambda: s.status_texts()[:1] == ["Save the picture shown as a PNG file"],
                       message="English prompt of the first File item")
            s.key("Escape")

        with self.session(env=settings) as s:
            s.wait_for(lambda: s.status_texts()[:1] == [READY_EN], message="English at the next start")
            english = s.menu_item(VIEW_MENU_EN, LANGUAGE_MENU)
            self.assertIsNotNone(english, "the language submenu under its own name")
            item = s.find("menu item", "&English", root=english)
            self.assertIsNotNone(item)
            self.assertTrue(is_checked(item), "English checked")


if __name__ == "__main__":
    unittest.main()
