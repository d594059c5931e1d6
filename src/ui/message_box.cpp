/*
 * Routes the program's warnings to a box, to standard error, or both: setWarningsToStandardError
 * sets a file-level flag that showWarning reads on every call. With the flag on, the text goes to
 * standard error with a "zarn:" prefix and is flushed at once; on a platform with no screen the
 * call ends there.
 */
#include "ui/message_box.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace {

bool warningsToStandardError = false;

bool hasScreen()
{
    const QString platform = QGuiApplication::platformName();
    return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

}  // namespace

void setWarningsToStandardError(bool on)
{
    warningsToStandardError = on;
}

QString applicationTitle()
{
    return QCoreApplication::translate("Zarn", "Zarn");
}

void showWarning(QWidget* owner, const QString& text)
{
    if (warningsToStandardError) {
        std::fprintf(stderr, "zarn: %s\n", text.toLocal8Bit().constData());
        std::fflush(stderr);
        if (!hasScreen())
            return;
    }
    // An open modal dialog takes precedence over the owner passed in, so the box stacks above the
    // dialog that holds input.
    if (QWidget* modal = QApplication::activeModalWidget())
        owner = modal;
    else if (!owner)
        owner = QApplication::activeWindow();
    QMessageBox box(owner);
    box.setWindowTitle(applicationTitle());
    box.setText(text);
    box.setIcon(QMessageBox::Warning);
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
}
