#include "ui/help_window.h"

#include <QFile>

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpViewer"));
    setOpenExternalLinks(false);
    resize(640, 560);
}

bool HelpWindow::showPage(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    setHtml(QString::fromUtf8(file.readAll()));
    setWindowTitle(documentTitle());
    show();
    raise();
    return true;
}

QString HelpWindow::fileFor(const QString& programPath)
{
    const qsizetype slash = programPath.lastIndexOf(QLatin1Char('/'));
    const qsizetype dot = programPath.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0 && dot > slash)
        return programPath.left(dot) + QStringLiteral(".HLP");
    return programPath + QStringLiteral(".HLP");
}
