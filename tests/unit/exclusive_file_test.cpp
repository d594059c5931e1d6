/*
 * Checks that writeNewFile creates a new file holding the given bytes with the permission bits
 * that the process umask leaves on a new file, and that it refuses a path that already exists.
 * When it refuses, it leaves the old file's contents and mode as they were and adds no other file
 * to the directory. ScopedUmask sets the process-wide umask for one case, and modeOf reads back
 * the permission bits through stat.
 */
#include "engine/files/exclusive_file.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <string>
#include <sys/stat.h>

namespace {

// Sets the process umask for one test and puts the old one back.
class ScopedUmask {
public:
    // umask returns the mask it replaces, so the old mask is kept here and put back by the
    // destructor; the mask is process-wide and applies to every file created while this object
    // lives.
    explicit ScopedUmask(mode_t mask) : m_old(::umask(mask)) {}
    ~ScopedUmask() { ::umask(m_old); }

private:
    mode_t m_old;
};

mode_t modeOf(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 07777;  // no file: a mode no case expects
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits of st_mode.
    return info.st_mode & 07777;
}

struct UmaskCase {
    mode_t umask;
    mode_t expectedMode;
};

TEST(WriteNewFile, TakesTheModeTheUmaskGivesANewFile)
{
    // Each expected mode is 0666 with the umask's bits cleared, e.g. umask 027 clears group write
    // and all bits for others, leaving 0640.
    const UmaskCase cases[] = {
        {022, 0644}, {077, 0600}, {002, 0664}, {0, 0666}, {027, 0640},
    };
    for (const UmaskCase& c : cases) {
        SCOPED_TRACE("umask " + std::to_string(c.umask));
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        ScopedUmask mask(c.umask);
        ASSERT_EQ(writeNewFile(path.toStdString(), QByteArray("bytes")), NewFileResult::Written);
        EXPECT_EQ(modeOf(path), c.expectedMode);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("bytes"));
    }
}

TEST(WriteNewFile, LeavesAnExistingFileAndNoTemporaryFileBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("picture.png"));
    {
        QFile first(path);
        ASSERT_TRUE(first.open(QIODevice::WriteOnly));
        first.write("old");
    }
    ::chmod(QFile::encodeName(path).constData(), 0600);
    // Under umask 0 a freshly created file would get 0666, so a mode still at 0600 afterwards
    // shows the existing file was not replaced.
    ScopedUmask mask(0);
    EXPECT_EQ(writeNewFile(path.toStdString(), QByteArray("new")), NewFileResult::AlreadyExists);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("old"));
    EXPECT_EQ(modeOf(path), mode_t(0600));
    // Hidden and System widen the listing to dot files and special entries, so a temporary file
    // left beside the target would appear here.
    const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden | QDir::System);
    EXPECT_EQ(left, QStringList{QStringLiteral("picture.png")});
}

}  // namespace
