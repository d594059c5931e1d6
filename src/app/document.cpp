#include "app/document.h"

#include "engine/exclusive_file.h"
#include "res/resource.h"
#include "res/resource_tables.h"
#include "ui/message_box.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>

namespace {

QString resString(unsigned id)
{
    return QString::fromUtf8(loadResString(id));
}

// The save dialog lists only pictures: a PNG file is all Save writes.
QString pngFilter()
{
    return resString(IDS_PNG_FILTER);
}

}  // namespace

Document::Document(QWidget* window, QObject* parent) : QObject(parent), m_window(window) {}

void Document::setTitle(const QString& title)
{
    m_title = title;
    emit titleChanged(m_title);
}

void Document::setPath(const QString& path)
{
    m_path = path;
    setTitle(QFileInfo(path).fileName());
}

void Document::newDocument()
{
    m_path.clear();
    setTitle(resString(IDS_UNTITLED));
}

bool Document::openDocument(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showWarning(m_window, resString(IDS_FILE_OPEN_FAILED) + QLatin1Char('\n') + path);
        return false;
    }
    setPath(path);
    return true;
}

bool Document::savePicture(const QString& path, const QImage& picture)
{
    NewFileResult result = NewFileResult::Failed;
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (picture.save(&buffer, "PNG"))
            result = writeNewFile(path.toStdString(), bytes);
    }
    if (result == NewFileResult::Written) {
        setPath(path);
        return true;
    }
    const unsigned message = result == NewFileResult::AlreadyExists ? IDS_FILE_ALREADY_EXISTS : IDS_PICTURE_SAVE_FAILED;
    showWarning(m_window, resString(message) + QLatin1Char('\n') + path);
    return false;
}

QString Document::askOpenPath() const
{
    return askPath(true);
}

QString Document::askSavePath() const
{
    const QString path = askPath(false);
    return path.isEmpty() ? path : withPngExtension(path);
}

QString Document::withPngExtension(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (path.indexOf(QLatin1Char('.'), slash + 1) >= 0)
        return path;  // an extension the user typed stays as typed
    return path + QStringLiteral(".png");
}

QString Document::askPath(bool open) const
{
    QFileDialog dialog(m_window, resString(open ? IDS_OPEN_FILE : IDS_SAVE_FILE));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setNameFilter(open ? resString(IDS_ALL_FILTER) : pngFilter());
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    }
    dialog.setObjectName(open ? QStringLiteral("openDialog") : QStringLiteral("saveDialog"));
    // The open filter keeps its old text, but "*.*" here matches only names
    // with a dot; it stands for every file, so the list shows every file.
    if (open)
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({QStringLiteral("*")});
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().front();
}
