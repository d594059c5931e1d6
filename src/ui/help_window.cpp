#include "ui/help_window.h"

#include <QAction>
#include <QFile>
#include <QKeyEvent>
#include <QKeySequence>

HelpWindow::HelpWindow(QWidget* parent) : QTextBrowser(parent)
{
    setWindowFlag(Qt::Window);
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("helpViewer"));
    setOpenExternalLinks(false);
    resize(640, 560);
    // A window of its own with no menu: Escape and Ctrl+W are the keys that
    // close such a reader. The text view claims Escape for itself before any
    // shortcut sees it, so Escape is taken in keyPressEvent.
    auto* closeKeys = new QAction(this);
    closeKeys->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    closeKeys->setShortcutContext(Qt::WindowShortcut);
    connect(closeKeys, &QAction::triggered, this, &QWidget::close);
    addAction(closeKeys);
}

void HelpWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QTextBrowser::keyPressEvent(event);
}

bool HelpWindow::showPage(const QString& path)
{
    if (!loadPage(path))
        return false;
    show();
    raise();
    return true;
}

bool HelpWindow::loadPage(const QString& path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return false;
    setHtml(QString::fromUtf8(file.readAll()));
    setWindowTitle(documentTitle());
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
