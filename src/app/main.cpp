// Zarn: an explorer of the logistic map x[n] = a * x[n-1] * (1 - x[n-1]).

#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The kept window place lives under these names ($XDG_CONFIG_HOME/Zarn/Zarn.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarn"));
    // Qt's own dialogs (file, print) speak the program's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    Application zarn(QApplication::arguments());
    return zarn.run();
}
