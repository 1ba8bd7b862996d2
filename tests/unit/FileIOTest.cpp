/*
 * Tests the os file helpers in a fresh temporary folder per test. The helpers read a whole file
 * only when it is regular, tell whether a path is a writable folder, and replace a file's
 * contents. Replacement is checked for the new file's mode under the umask, keeping an existing
 * file's mode, writing through a symbolic link, leaving no temporary file behind, and its error
 * text. The permission cases give each path a mode through HandOver and then run the write through
 * AsUnprivilegedUser; when that yields no result, the test is skipped.
 */
#include "platform/os/FileIO.h"

#include "Unprivileged.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

using testing_unprivileged::AsUnprivilegedUser;
using testing_unprivileged::HandOver;

namespace {

class FileIOTest : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }

    void Put(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QByteArray Content(const QString& name) const {
        QFile file(Path(name));
        // "<missing>" tells a missing file apart from an empty one in failure messages.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    mode_t Mode(const QString& name) const {
        struct stat info {};
        ::stat(QFile::encodeName(Path(name)).constData(), &info);
        // 07777 keeps the permission bits plus the setuid, setgid and sticky bits, and drops the
        // file type.
        return info.st_mode & 07777;
    }

    QTemporaryDir dir_;
};

TEST_F(FileIOTest, ReadsRegularFilesOnly) {
    // The length is given explicitly because the content holds a NUL, and the CR LF and FF bytes
    // show the content is read without change.
    const QByteArray bytes("a\0b\r\nc\xff", 7);
    Put("file", bytes);
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    // Opening a fifo for reading would wait for a writer, so ReadWholeFile must turn it down
    // before it opens it.
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);

    EXPECT_EQ(os::ReadWholeFile(Path("file")), bytes);
    EXPECT_EQ(os::ReadWholeFile(Path("missing")), std::nullopt);
    EXPECT_EQ(os::ReadWholeFile(Path("folder")), std::nullopt);
    EXPECT_EQ(os::ReadWholeFile(Path("fifo")), std::nullopt);  // and does not block
}

TEST_F(FileIOTest, TellsWritableDirectories) {
    Put("file", "x");
    EXPECT_TRUE(os::IsWritableDirectory(dir_.path()));
    EXPECT_FALSE(os::IsWritableDirectory(Path("file")));
    EXPECT_FALSE(os::IsWritableDirectory(Path("missing")));
}

TEST_F(FileIOTest, CreatesAMissingFileWithTheUsualMode) {
    // umask can only be read by setting it, so it is set to 0 and put straight back.
    const mode_t mask = ::umask(0);
    ::umask(mask);

    ASSERT_TRUE(os::ReplaceFileContents(Path("new"), "fresh", nullptr));
    EXPECT_EQ(Content("new"), "fresh");
    // For example, a mask of 022 gives a mode of 0644.
    EXPECT_EQ(Mode("new"), 0666 & ~mask);
}

TEST_F(FileIOTest, ReplacesContentsKeepingModeAndLeavesNoTemporaryFile) {
    // The old content is longer than the new, so any leftover tail of it would show in the file.
    Put("settings", "a much longer old content");
    ::chmod(QFile::encodeName(Path("settings")).constData(), 0640);

    ASSERT_TRUE(os::ReplaceFileContents(Path("settings"), "new", nullptr));
    EXPECT_EQ(Content("settings"), "new");
    EXPECT_EQ(Mode("settings"), 0640u);
    // The listing includes hidden entries, so a leftover temporary file would appear here.
    EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              QStringList{"settings"});
}

TEST_F(FileIOTest, WritesThroughASymbolicLink) {
    Put("target", "old");
    ASSERT_TRUE(QFile::link(Path("target"), Path("link")));

    ASSERT_TRUE(os::ReplaceFileContents(Path("link"), "new", nullptr));
    // The link itself stays a link, and only its target gets the new bytes.
    EXPECT_TRUE(QFileInfo(Path("link")).isSymLink());
    EXPECT_EQ(Content("target"), "new");
}

TEST_F(FileIOTest, ReportsWhatEvenRootCannotWrite) {
    Put("file", "x");
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));

    QString error;
    // A path below a regular file fails with ENOTDIR, and the error text ends with the system's
    // message for it.
    EXPECT_FALSE(os::ReplaceFileContents(Path("file/below"), "y", &error));
    EXPECT_TRUE(error.endsWith(QString::fromLocal8Bit(strerror(ENOTDIR)))) << error.toStdString();
    // A folder cannot be replaced by file contents, and the failure must still come with a
    // message.
    EXPECT_FALSE(os::ReplaceFileContents(Path("folder"), "y", &error));
    EXPECT_FALSE(error.isEmpty());
}

// Permissions as a user sees them: a read-only file refuses, a writable file in a read-only
// folder is rewritten in place, nothing new can be created in a read-only folder.
TEST_F(FileIOTest, FollowsFilePermissions) {
    struct Case {
        mode_t folderMode;
        // fileMode is also the switch for whether a file is created at all.
        mode_t fileMode;  // 0: no file
        bool written;
    };
    // In order: a read-only file is refused, also in a read-only folder; a writable file in a
    // read-only folder is rewritten; no new file in a read-only folder; and a new file in a
    // writable folder.
    const Case cases[] = {
        {0755, 0444, false}, {0555, 0444, false}, {0555, 0644, true},
        {0555, 0, false},    {0755, 0, true},
    };
    for (const Case& c : cases) {
        QTemporaryDir parent;
        const QString folder = parent.filePath("folder");
        const QString file = folder + "/settings";
        ASSERT_TRUE(QDir().mkdir(folder));
        // The parent gets 0755 so the unprivileged user can reach the folder below it.
        HandOver(parent.path(), 0755);
        if (c.fileMode) {
            QFile f(file);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("old");
            f.close();
            HandOver(file, c.fileMode);
        }
        HandOver(folder, c.folderMode);

        const auto written =
            AsUnprivilegedUser([&] { return os::ReplaceFileContents(file, "new", nullptr); });
        // An empty result means no unprivileged user was available, so the case cannot be judged.
        if (!written) GTEST_SKIP() << "no unprivileged user to run as";
        EXPECT_EQ(*written, c.written) << std::oct << c.folderMode << " " << c.fileMode;
        // A file that was never created reads as empty, because the open below fails.
        const QByteArray expected = c.written ? "new" : (c.fileMode ? "old" : "");
        QFile f(file);
        EXPECT_EQ(f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray(), expected);
        ::chmod(QFile::encodeName(folder).constData(), 0755);
    }
}

}  // namespace
