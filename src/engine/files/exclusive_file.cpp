#include "engine/files/exclusive_file.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

mode_t currentUmask()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0)
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

NewFileResult writeNewFile(const std::string& path, const QByteArray& bytes)
{
    const QFileInfo target(QString::fromStdString(path));
    if (target.exists() || target.isSymLink())
        return NewFileResult::AlreadyExists;
    QTemporaryFile temp(target.absoluteDir().filePath(QStringLiteral(".zarn-save-XXXXXX")));
    if (!temp.open())
        return NewFileResult::Failed;
    // A temporary file is private to its owner; the saved picture gets the
    // mode any new file of the user's gets, and it must have it before the
    // link makes it visible under its name.
    if (::fchmod(temp.handle(), 0666 & ~currentUmask()) != 0)
        return NewFileResult::Failed;
    if (temp.write(bytes) != bytes.size() || !temp.flush() || ::fsync(temp.handle()) != 0)
        return NewFileResult::Failed;  // the temporary file is removed with `temp`
    const QByteArray from = QFile::encodeName(temp.fileName());
    const QByteArray to = QFile::encodeName(target.absoluteFilePath());
    if (::link(from.constData(), to.constData()) != 0)
        return errno == EEXIST ? NewFileResult::AlreadyExists : NewFileResult::Failed;
    return NewFileResult::Written;
}
