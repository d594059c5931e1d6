// Zarn: an explorer of the logistic map x[n] = a * x[n-1] * (1 - x[n-1]).

#include "app/application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <clocale>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    // The kept window place lives under these names ($XDG_CONFIG_HOME/Zarn/Zarn.conf).
    QCoreApplication::setOrganizationName(QStringLiteral("Zarn"));
    QCoreApplication::setApplicationName(QStringLiteral("Zarn"));
    // Numbers are written and read with a decimal point whatever the user's
    // locale: the labels, the readout and the dialog all show C-style numbers.
    std::setlocale(LC_NUMERIC, "C");
    // Qt's own dialogs (file, print) speak the program's language.
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Japanese), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    Application zarn(QApplication::arguments());
    return zarn.run();
}
