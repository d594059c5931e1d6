/*
 * Reads the whole file as UTF-8 HTML before touching any window, so an unreadable file returns
 * false and leaves an open viewer as it was; otherwise one shared QTextBrowser window is filled,
 * titled and raised.
 */
#include "platform/help_viewer.h"

#include <QFile>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>

bool ShowHelpFile(const std::string& path, QWidget* owner)
{
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QString html = QString::fromUtf8(file.readAll());
    // One viewer window for the program's life, raised again when asked twice.
    static QPointer<QTextBrowser> viewer;
    // The QPointer turns null once a closed window deletes itself (WA_DeleteOnClose), so the next
    // call builds a fresh viewer.
    if (!viewer) {
        viewer = new QTextBrowser(owner);
        viewer->setWindowFlag(Qt::Window);
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setObjectName(QStringLiteral("helpViewer"));
        viewer->setOpenExternalLinks(false);
        viewer->resize(640, 560);
    }
    viewer->setHtml(html);
    viewer->setWindowTitle(viewer->documentTitle());
    viewer->show();
    viewer->raise();
    return true;
}
