/*
 * Writes bytes to a path only if nothing is there yet: the data go to a temporary file in the same
 * directory, are flushed and synced, then hard-linked to the target, so a file created meanwhile
 * makes link fail with EEXIST instead of being overwritten.
 */
#include "engine/exclusive_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <unistd.h>

NewFileResult writeNewFile(const std::string& path, const QByteArray& bytes)
{
    const QFileInfo target(QString::fromStdString(path));
    if (target.exists() || target.isSymLink())
        return NewFileResult::AlreadyExists;
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".zarn-save-XXXXXX")));
    if (!temp.open())
        return NewFileResult::Failed;
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return NewFileResult::Failed;  // the temporary file is removed with `temp`
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? NewFileResult::AlreadyExists : NewFileResult::Failed;
    return NewFileResult::Written;
}
