/*
 * Keeps the document's path and title and runs the open and save dialogs, emitting titleChanged
 * whenever the title is set. Opening only checks that the file can be read and then takes its
 * name. Saving encodes the picture as PNG in memory and hands the bytes to writeNewFile, which
 * reports a name that already exists. saveAs uses that report, through m_lastSaveNameTaken, to ask
 * for another name. The folder of the last successful save is stored in QSettings and opens the
 * next save dialog.
 */
#include "app/document.h"

#include "engine/files/exclusive_file.h"
#include "engine/numbers/number_text.h"
#include "ui/message_box.h"

#include <QBuffer>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QImage>
#include <QLineEdit>
#include <QSettings>
#include <QStandardPaths>

namespace {

const QString kSaveFolderKey = QStringLiteral("save/folder");

// Qt's own dialog reads a typed name holding double quotes as a list of
// names ("a" "b") and hands back one of them, which may lie in another
// folder. Such a name is taken here as typed, quotes and all, in the
// dialog's folder.
class SaveDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // The name typed with quotes, or empty when Qt's reading stands.
    const QString& typedPath() const { return m_typedPath; }

    void accept() override
    {
        // The edit is found only in Qt's own widget dialog; without it, typed is empty and Qt's
        // reading stands.
        const auto* edit = findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (acceptMode() == AcceptSave && typed.contains(QLatin1Char('"'))) {
            // A relative name joins the dialog's folder: typing a"b in /home/u gives /home/u/a"b.
            m_typedPath = QDir(directory()).absoluteFilePath(typed);
            // This skips QFileDialog's own reading of the name but still ends the dialog as
            // Accepted.
            QDialog::accept();
            return;
        }
        QFileDialog::accept();
    }

private:
    QString m_typedPath;
};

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
    // The title is only the last part of the path, without its folders.
    setTitle(QFileInfo(path).fileName());
}

void Document::newDocument()
{
    m_path.clear();
    setTitle(tr("無題"));
}

bool Document::openDocument(const QString& path)
{
    // The file is opened only to prove it can be read. Nothing is read from it, and it closes when
    // the QFile goes out of scope.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        showWarning(m_window, tr("ﾌｧｲﾙを開けませんでした。ﾌｧｲﾙ名と読み取りの権限を確かめてください。") +
                                  QLatin1Char('\n') + path);
        return false;
    }
    setPath(path);
    return true;
}

bool Document::savePicture(const QString& path, const QImage& picture)
{
    // The result stays Failed when the picture is null or PNG encoding fails, so no file is
    // written then.
    NewFileResult result = NewFileResult::Failed;
    if (!picture.isNull()) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        if (picture.save(&buffer, "PNG"))
            result = writeNewFile(path.toStdString(), bytes);
    }
    // This is set on every call, and saveAs reads it right after the call.
    m_lastSaveNameTaken = result == NewFileResult::AlreadyExists;
    if (result == NewFileResult::Written) {
        setPath(path);
        // The folder is stored only after a successful write.
        QSettings().setValue(kSaveFolderKey, QFileInfo(path).absolutePath());
        return true;
    }
    const QString message = result == NewFileResult::AlreadyExists
                                ? tr("同じ名前のﾌｧｲﾙが既にあります。別の名前を指定してください。")
                                : tr("画像を保存できませんでした。保存先のﾌｫﾙﾀﾞと空き容量を確かめてください。");
    showWarning(m_window, message + QLatin1Char('\n') + path);
    return false;
}

QString Document::askOpenPath() const
{
    return askPath(true);
}

bool Document::saveAs(const QString& suggestedName, const std::function<QImage()>& picture)
{
    // A cancelled dialog returns false. A taken name has already been warned about and reopens the
    // dialog with the same suggestion. Any other failure ends the loop.
    for (;;) {
        const QString path = askSavePath(suggestedName);
        if (path.isEmpty())
            return false;
        // picture() is called anew each round, after the dialog has closed.
        if (savePicture(path, picture()))
            return true;
        if (!m_lastSaveNameTaken)
            return false;
    }
}

QString Document::pictureNameFor(GraphKind kind, const GraphParams& params)
{
    auto number = [](DeepNumber value) { return QString::fromStdString(showDeepNumber(value)); };
    switch (kind) {
    case GraphKind::Ax:
        return QStringLiteral("zarn-ax-%1-%2.png").arg(number(params.axAMin), number(params.axAMax));
    case GraphKind::Nx:
        return QStringLiteral("zarn-nx-%1.png").arg(number(params.nxA));
    case GraphKind::None:
        break;
    }
    return QStringLiteral("zarn.png");
}

QString Document::saveFolder()
{
    // A stored folder that no longer exists is skipped, and the pictures folder is tried next,
    // then the home folder.
    const QString kept = QSettings().value(kSaveFolderKey).toString();
    if (!kept.isEmpty() && QFileInfo(kept).isDir())
        return kept;
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (!pictures.isEmpty() && QFileInfo(pictures).isDir())
        return pictures;
    return QDir::homePath();
}

QString Document::askSavePath(const QString& suggestedName) const
{
    const QString path = askPath(false, suggestedName);
    return path.isEmpty() ? path : withPngExtension(path);
}

QString Document::withPngExtension(const QString& path)
{
    // With no slash, lastIndexOf gives -1 and the search starts at 0. "/tmp/pic" becomes
    // "/tmp/pic.png", "/tmp/a.b/pic" gets ".png" because the dot in the folder is ignored, and
    // "/tmp/pic.jpg" is kept.
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (path.indexOf(QLatin1Char('.'), slash + 1) >= 0)
        return path;  // an extension the user typed stays as typed
    return path + QStringLiteral(".png");
}

QString Document::askPath(bool open, const QString& suggestedName) const
{
    // The SaveDialog class also serves for opening, where its accept override falls through to
    // QFileDialog::accept.
    SaveDialog dialog(m_window, open ? tr("開く") : tr("名前を付けて保存"));
    // The widget dialog is needed so the fileNameEdit and QFileSystemModel children looked up
    // later exist.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    // The save dialog lists only pictures: a PNG file is all Save writes.
    dialog.setNameFilter(open ? tr("すべてのﾌｧｲﾙ (*.*)") : tr("PNG ﾌｧｲﾙ (*.png)"));
    if (open) {
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
    } else {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // No overwrite question is asked; an existing name is caught when writeNewFile reports it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setDirectory(saveFolder());
        if (!suggestedName.isEmpty())
            dialog.selectFile(suggestedName);
    }
    dialog.setObjectName(open ? QStringLiteral("openDialog") : QStringLiteral("saveDialog"));
    // The open filter keeps its old text, but "*.*" here matches only names
    // with a dot; it stands for every file, so the list shows every file.
    if (open)
        if (auto* model = dialog.findChild<QFileSystemModel*>())
            model->setNameFilters({QStringLiteral("*")});
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // A name typed with quotes takes precedence over Qt's selection.
    if (!dialog.typedPath().isEmpty())
        return dialog.typedPath();
    return dialog.selectedFiles().isEmpty() ? QString() : dialog.selectedFiles().front();
}
