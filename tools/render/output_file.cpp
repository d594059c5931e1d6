#include "render/output_file.h"

#include "engine/files/exclusive_file.h"
#include "render/temp_files.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

std::string reason(int error)
{
    return std::strerror(error);
}

const char* kindOf(mode_t mode)
{
    if (S_ISLNK(mode))
        return "a symbolic link";
    if (S_ISDIR(mode))
        return "a folder";
    if (S_ISFIFO(mode))
        return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return "a device";
    if (S_ISSOCK(mode))
        return "a socket";
    return "not a regular file";
}

// One file on its way: its temporary file and, with --force, the old file
// kept under a second temporary name until every file has its name.
struct Pending {
    const OutputFile* file = nullptr;
    std::string temp;
    std::string kept;     // the old file's second name; empty when none
    bool hadOld = false;  // a file had the name before
    bool named = false;   // the new file has its final name
};

std::string folderOf(const std::string& path)
{
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return folder.empty() ? std::string(".") : folder.string();
}

// Writes bytes whole into a new temporary file in path's folder with the
// given mode. Empty on success, else the system's reason.
std::string writeTemporary(const std::string& path, const QByteArray& bytes, mode_t mode, std::string* temp)
{
    int fd = -1;
    if (std::string problem = createTemporary(path, &fd, temp); !problem.empty())
        return problem;
    int error = 0;
    if (::fchmod(fd, mode) != 0)
        error = errno;
    if (error == 0)
        error = writeWhole(fd, bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (error == 0 && ::fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error == 0 ? std::string() : reason(error);
}

// Puts every target back as it was and removes every temporary file.
void undo(std::vector<Pending>& pending)
{
    for (Pending& p : pending) {
        if (p.named) {
            if (!p.kept.empty()) {
                if (::rename(p.kept.c_str(), p.file->path.c_str()) == 0)
                    p.kept.clear();
            } else if (!p.hadOld) {
                ::unlink(p.file->path.c_str());
            }
        }
        if (!p.temp.empty())
            removeTemporary(p.temp);
        if (!p.kept.empty())
            removeTemporary(p.kept);
    }
}

}  // namespace

int writeWhole(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? errno : ENOSPC;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return 0;
}

std::string createTemporary(const std::string& path, int* fd, std::string* temp)
{
    std::string name = folderOf(path) + "/.zarn-save-XXXXXX";
    // The file and its record for a signal come together.
    const SignalHold hold;
    *fd = ::mkstemp(name.data());
    if (*fd < 0)
        return reason(errno);
    rememberTemporary(name);
    *temp = name;
    return {};
}

void removeTemporary(const std::string& temp)
{
    ::unlink(temp.c_str());
    forgetTemporary(temp);
}

std::string outputTargetProblem(const std::string& path, bool replace)
{
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno == ENOENT)
            return {};  // a missing folder is told when the file is written
        return "could not check " + path + ": " + reason(errno);
    }
    if (!S_ISREG(info.st_mode))
        return path + " is " + kindOf(info.st_mode) + ", not a regular file; it is left alone";
    if (!replace)
        return path + " exists; --force replaces it";
    return {};
}

std::string writeOutputs(const std::vector<OutputFile>& files, bool replace)
{
    const mode_t newMode = 0666 & ~currentUmask();
    std::vector<Pending> pending(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        Pending& p = pending[i];
        p.file = &files[i];
        if (std::string problem = outputTargetProblem(p.file->path, replace); !problem.empty()) {
            undo(pending);
            return problem;
        }
        // A replaced file keeps its mode; a new one gets the user's usual.
        struct stat old {};
        const mode_t mode = ::lstat(p.file->path.c_str(), &old) == 0 ? (old.st_mode & 07777) : newMode;
        if (!p.file->written.empty()) {
            p.temp = p.file->written;
            if (::chmod(p.temp.c_str(), mode) != 0) {
                const int error = errno;
                undo(pending);
                return "could not write " + p.file->path + ": " + reason(error);
            }
            continue;
        }
        if (std::string problem = writeTemporary(p.file->path, p.file->bytes, mode, &p.temp); !problem.empty()) {
            undo(pending);
            return "could not write " + p.file->path + ": " + problem;
        }
    }

    // The files take their names all together: a signal waits till then.
    const SignalHold hold;
    for (Pending& p : pending) {
        const char* target = p.file->path.c_str();
        if (!replace) {
            if (::link(p.temp.c_str(), target) != 0) {
                const int error = errno;
                undo(pending);
                return error == EEXIST ? p.file->path + " exists; --force replaces it"
                                       : "could not write " + p.file->path + ": " + reason(error);
            }
            p.named = true;
            continue;
        }
        // Looked at once more just before it goes: a name that has turned
        // into a link, FIFO or device meanwhile is still left alone.
        if (std::string problem = outputTargetProblem(p.file->path, true); !problem.empty()) {
            undo(pending);
            return problem;
        }
        struct stat old {};
        if (::lstat(target, &old) == 0) {
            p.hadOld = true;
            // A file system without hard links keeps no second name: that
            // old file cannot come back if a later rename fails.
            p.kept = p.temp + ".old";
            if (::link(target, p.kept.c_str()) != 0)
                p.kept.clear();
            else
                rememberTemporary(p.kept);
        }
        if (::rename(p.temp.c_str(), target) != 0) {
            const int error = errno;
            undo(pending);
            return "could not write " + p.file->path + ": " + reason(error);
        }
        forgetTemporary(p.temp);
        p.temp.clear();
        p.named = true;
    }
    // Every file has its name: the temporary and old names go.
    for (Pending& p : pending) {
        if (!p.temp.empty())
            removeTemporary(p.temp);
        if (!p.kept.empty())
            removeTemporary(p.kept);
    }
    return {};
}
