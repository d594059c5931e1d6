/*
 * Keeps the interface language in QSettings and switches the application's translators between
 * Japanese and English. One process-wide Translators object holds the program's and Qt's
 * translators together with the language last applied. applyLanguage removes whatever it installed
 * before and then installs the new pair. helpPageFor derives the English help file's name from the
 * Japanese one.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QString>
#include <QTranslator>

namespace {

const QString kLanguageKey = QStringLiteral("interface/language");
const QString kJapaneseName = QStringLiteral("ja");
const QString kEnglishName = QStringLiteral("en");

struct Translators {
    QTranslator program;
    QTranslator qt;
    bool programInstalled = false;
    bool qtInstalled = false;
    Language language = Language::Japanese;
};

// One set for the whole program, made when first needed (after the
// application object, which translators need).
Translators& translators()
{
    static Translators* kept = new Translators;  // lives as long as the application may use it
    return *kept;
}

}  // namespace

// Only the exact text "en" selects English; a missing key or any other text reads as Japanese.
Language loadLanguage(const QSettings& settings)
{
    return settings.value(kLanguageKey).toString() == kEnglishName ? Language::English : Language::Japanese;
}

void saveLanguage(QSettings& settings, Language language)
{
    settings.setValue(kLanguageKey, language == Language::English ? kEnglishName : kJapaneseName);
}

void applyLanguage(Language language)
{
    // Installed translators are removed first, so switching back to Japanese leaves none of the
    // English texts active.
    Translators& t = translators();
    if (t.programInstalled)
        QCoreApplication::removeTranslator(&t.program);
    if (t.qtInstalled)
        QCoreApplication::removeTranslator(&t.qt);
    t.programInstalled = false;
    t.qtInstalled = false;
    // Recorded even if loading fails, so currentLanguage reports the choice rather than what
    // loaded.
    t.language = language;

    // The program's texts are Japanese already; only English needs its
    // translation.
    if (language == Language::English && t.program.load(QStringLiteral(":/i18n/zarn_en.qm")))
        t.programInstalled = QCoreApplication::installTranslator(&t.program);
    const QLocale locale(language == Language::English ? QLocale::English : QLocale::Japanese);
    // Qt's own translation is loaded for both languages. When it is not found, nothing is
    // installed and Qt shows its untranslated texts.
    if (t.qt.load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                  QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        t.qtInstalled = QCoreApplication::installTranslator(&t.qt);
}

Language currentLanguage()
{
    return translators().language;
}

QString helpPageFor(const QString& japanesePage, Language language)
{
    if (language == Language::Japanese)
        return japanesePage;
    const qsizetype slash = japanesePage.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = japanesePage.lastIndexOf(QLatin1Char('.'));
    // A dot before the last slash belongs to a folder: "docs.v2/zarn" gives "docs.v2/zarn_en",
    // while "docs/zarn.HLP" gives "docs/zarn_en.HLP".
    const qsizetype end = dot > slash ? dot : japanesePage.size();
    return japanesePage.left(end) + QStringLiteral("_en") + japanesePage.mid(end);
}
