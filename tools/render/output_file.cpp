#include "render/output_file.h"

#include "engine/exclusive_file.h"

#include <QFileInfo>
#include <QSaveFile>

OutputResult writeOutputFile(const std::string& path, const QByteArray& bytes, bool replace)
{
    if (replace) {
        QSaveFile file(QString::fromStdString(path));
        const bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
        return written ? OutputResult::Written : OutputResult::Failed;
    }
    switch (writeNewFile(path, bytes)) {
    case NewFileResult::Written:
        return OutputResult::Written;
    case NewFileResult::AlreadyExists:
        return OutputResult::AlreadyExists;
    case NewFileResult::Failed:
        break;
    }
    return OutputResult::Failed;
}

bool outputNameTaken(const std::string& path)
{
    const QFileInfo target(QString::fromStdString(path));
    return target.exists() || target.isSymLink();
}
