#pragma once
// The language of the program's interface: Japanese, the language its texts
// are written in, or English from the translation built into the program.
//
// The choice is the user's, made in the View menu and kept in the settings
// ("interface/language"); it does not follow the system's locale, so a
// program that was never told otherwise speaks Japanese whatever LANG or
// LANGUAGE say. Qt's own dialogs (file, print, message-box buttons) follow
// the same choice through Qt's translations.
//
// Switching installs the translators into the application, which sends
// every widget a LanguageChange event; windows that show texts rebuild them
// then.

class QSettings;
class QString;

enum class Language { Japanese, English };

// The kept language; Japanese when none is kept or it cannot be read.
Language loadLanguage(const QSettings& settings);
void saveLanguage(QSettings& settings, Language language);

// Puts the program's and Qt's translations for language in place of those
// of the language before. Needs the application object.
void applyLanguage(Language language);

// The language last applied (Japanese before any).
Language currentLanguage();

// The name a help page for language carries, from the Japanese page's
// name: "zarn.HLP" stays for Japanese, "zarn_en.HLP" for English.
QString helpPageFor(const QString& japanesePage, Language language);
