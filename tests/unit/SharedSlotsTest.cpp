// The slots and the private runtime folder that copies of the program share, as found on disk.

#include "kpcl/kpcl_MemoryMappedFile.h"
#include "platform/os/RuntimeDirectory.h"
#include "platform/os/SharedSlots.h"

#include "Unprivileged.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

using testing_unprivileged::kNobody;

namespace {

// Takes a literal's bytes without its closing NUL, so NULs inside the literal stay part of the
// payload.
template <size_t N>
QByteArray B(const char (&bytes)[N]) {
    return QByteArray(bytes, N - 1);
}

// Reads a file whole, and "<missing>" marks one that could not be opened.
QByteArray Content(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

void Put(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// lstat describes a link itself rather than its target, and a failed call leaves the zeroed
// struct.
struct stat Stat(const QString& path) {
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info;
}

// Hands the file to the unprivileged user; this works only as root, and false lets the test skip.
bool GiveAway(const QString& path) {
    return ::geteuid() == 0 && ::lchown(QFile::encodeName(path).constData(), kNobody, kNobody) == 0;
}

// Sets an environment variable for the object's lifetime, then on destruction puts back the old
// value or unsets the variable if it had none.
class TEnvironment {
  public:
    TEnvironment(const char* name, const QString& value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        had_ = std::getenv(name) != nullptr;
        setenv(name, QFile::encodeName(value).constData(), 1);
    }
    ~TEnvironment() { had_ ? setenv(name_, old_.c_str(), 1) : unsetenv(name_); }

  private:
    const char* name_;
    std::string old_;
    bool had_ = false;
};

class SlotFileTest : public ::testing::Test {
  protected:
    QString Path(const QString& name) const { return dir_.filePath(name); }
    QTemporaryDir dir_;
};

}  // namespace

// A slot file holds a 4-byte little-endian length, then the payload, and is readable only by its
// owner. "/home/jörg/a b.txt" is 19 bytes, 0x13, because 'ö' takes two bytes in UTF-8.
TEST_F(SlotFileTest, LengthLittleEndianThenPayloadPrivateToTheUser) {
    const QString slot = Path("slot");
    ASSERT_TRUE(os::WriteSlotFile(slot, B("/home/jörg/a b.txt")));
    EXPECT_EQ(Content(slot), B("\x13\0\0\0/home/jörg/a b.txt"));
    EXPECT_EQ(Stat(slot).st_mode & 07777, 0600u);
    EXPECT_EQ(os::ReadSlotFile(slot), B("/home/jörg/a b.txt"));

    // A shorter payload leaves nothing of the longer one behind.
    ASSERT_TRUE(os::WriteSlotFile(slot, B("\0x")));
    // The file is cut to the new size, 4 + 2 bytes, and the NUL at the start of the payload is
    // kept.
    EXPECT_EQ(Content(slot), B("\x02\0\0\0\0x"));
    ASSERT_TRUE(os::WriteSlotFile(slot, QByteArray()));
    EXPECT_EQ(Content(slot), B("\0\0\0\0"));
    EXPECT_EQ(os::ReadSlotFile(slot), QByteArray());
}

// The length is capped at the bytes actually present. 0xFFFFFFFF over 10 bytes reads the 10, 16
// over 3 reads 3, and 2 over 3 reads only the first 2. A header shorter than 4 bytes, or an empty
// file, reads as an empty payload rather than nullopt.
TEST_F(SlotFileTest, LengthFieldIsNeverTrustedBeyondTheFile) {
    const struct {
        QByteArray file;
        QByteArray payload;
    } cases[] = {
        {B("\xff\xff\xff\xff/tmp/a.txt"), B("/tmp/a.txt")},
        {B("\x10\0\0\0abc"), B("abc")},
        {B("\x02\0\0\0abc"), B("ab")},
        {B("\x05\0"), B("")},  // header cut short
        {B(""), B("")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file.toHex().toStdString());
        Put(Path("slot"), c.file);
        EXPECT_EQ(os::ReadSlotFile(Path("slot")), c.payload);
    }
}

// A missing path, a FIFO and a folder all read as nullopt, and writing to the FIFO fails.
TEST_F(SlotFileTest, NoSlotToTrust) {
    EXPECT_EQ(os::ReadSlotFile(Path("missing")), std::nullopt);
    ASSERT_EQ(::mkfifo(QFile::encodeName(Path("fifo")).constData(), 0600), 0);
    EXPECT_EQ(os::ReadSlotFile(Path("fifo")), std::nullopt);  // and does not block
    EXPECT_FALSE(os::WriteSlotFile(Path("fifo"), "x"));
    ASSERT_TRUE(QDir(dir_.path()).mkdir("folder"));
    EXPECT_EQ(os::ReadSlotFile(Path("folder")), std::nullopt);
}

// Through a symbolic link, reading gives nullopt and writing fails, and the target's bytes stay as
// they were.
TEST_F(SlotFileTest, LinkIsNeitherFollowedNorWrittenThrough) {
    const QByteArray planted = B("\x03\0\0\0abc");
    Put(Path("target"), planted);
    ASSERT_TRUE(QFile::link(Path("target"), Path("slot")));
    EXPECT_EQ(os::ReadSlotFile(Path("slot")), std::nullopt);
    EXPECT_FALSE(os::WriteSlotFile(Path("slot"), "/etc/passwd"));
    EXPECT_EQ(Content(Path("target")), planted);
}

TEST_F(SlotFileTest, AnotherUsersSlotIsNeitherReadNorWritten) {
    const QByteArray planted = B("\x03\0\0\0abc");
    Put(Path("slot"), planted);
    if (!GiveAway(Path("slot"))) GTEST_SKIP() << "needs root to plant another user's file";
    EXPECT_EQ(os::ReadSlotFile(Path("slot")), std::nullopt);
    EXPECT_FALSE(os::WriteSlotFile(Path("slot"), "x"));
    EXPECT_EQ(Content(Path("slot")), planted);
}

// Named slots are files called "<name>.<display tag>" in XDG_RUNTIME_DIR; DISPLAY ":7.0" gives the
// tag ":7", because an empty WAYLAND_DISPLAY leaves the X display in charge.
TEST_F(SlotFileTest, NamedSlotsLiveInTheRuntimeFolderPerDisplay) {
    const TEnvironment runtime("XDG_RUNTIME_DIR", dir_.path());
    const TEnvironment display("DISPLAY", ":7.0");
    const TEnvironment wayland("WAYLAND_DISPLAY", "");
    ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);

    QByteArray result = "kept";
    kpMemoryMappedFile::ReadString("nameMMF", result);
    EXPECT_EQ(result, "kept");  // no slot yet

    kpMemoryMappedFile::WriteString("nameMMF", "/a/b");
    EXPECT_EQ(Content(Path("nameMMF.:7")), B("\x04\0\0\0/a/b"));
    kpMemoryMappedFile::ReadString("nameMMF", result);
    EXPECT_EQ(result, "/a/b");
    kpMemoryMappedFile::WriteString("nameMMF", "");
    kpMemoryMappedFile::ReadString("nameMMF", result);
    EXPECT_EQ(result, "");  // an empty slot is read as empty, unlike a missing one
}

// A private XDG folder (0700) is used as it is, and the fallback is not created. A folder open to
// others, a relative or empty path, or a missing folder all lead to the fallback under the
// temporary folder, named with the effective user id and made 0700.
TEST(RuntimeDirectory, OwnPrivateXdgFolderElseAFallbackUnderTmp) {
    QTemporaryDir tmp;
    const QString xdg = tmp.filePath("xdg");
    ASSERT_TRUE(QDir().mkdir(xdg));
    ::chmod(QFile::encodeName(xdg).constData(), 0700);
    const QString fallback = tmp.path() + "/kestrapad-" + QString::number(::geteuid());

    EXPECT_EQ(os::ChooseRuntimeDirectory(QFile::encodeName(xdg), tmp.path()), xdg);
    EXPECT_FALSE(QFile::exists(fallback));

    ::chmod(QFile::encodeName(xdg).constData(), 0755);
    for (const QByteArray& unusable : {QFile::encodeName(xdg), QByteArray("relative"),
                                       QByteArray(""), QFile::encodeName(tmp.filePath("no"))}) {
        SCOPED_TRACE(unusable.toStdString());
        EXPECT_EQ(os::ChooseRuntimeDirectory(unusable, tmp.path()), fallback);
        EXPECT_EQ(Stat(fallback).st_mode & 07777, 0700u);
    }
}

// A fallback that is a symbolic link, is open to everyone (0777), or belongs to another user gives
// an empty result.
TEST(RuntimeDirectory, PlantedFallbackIsRefused) {
    QTemporaryDir tmp;
    const QString fallback = tmp.path() + "/kestrapad-" + QString::number(::geteuid());
    const QString elsewhere = tmp.filePath("elsewhere");
    ASSERT_TRUE(QDir().mkdir(elsewhere));
    ::chmod(QFile::encodeName(elsewhere).constData(), 0700);

    ASSERT_TRUE(QFile::link(elsewhere, fallback));
    EXPECT_EQ(os::ChooseRuntimeDirectory("", tmp.path()), QString());
    ASSERT_TRUE(QFile::remove(fallback));

    ASSERT_TRUE(QDir().mkdir(fallback));
    ::chmod(QFile::encodeName(fallback).constData(), 0777);
    EXPECT_EQ(os::ChooseRuntimeDirectory("", tmp.path()), QString());

    ::chmod(QFile::encodeName(fallback).constData(), 0700);
    if (!GiveAway(fallback)) GTEST_SKIP() << "needs root to plant another user's folder";
    EXPECT_EQ(os::ChooseRuntimeDirectory("", tmp.path()), QString());
}

// A non-empty Wayland name wins, with slashes turned into underscores. An X display loses the
// screen number after the dot following its colon, while dots in the host name stay. With neither,
// the tag is "nodisplay".
TEST(RuntimeDirectory, DisplayTags) {
    const struct {
        const char* wayland;
        const char* x11;
        const char* tag;
    } cases[] = {
        {"", ":0", ":0"},
        {"", ":0.1", ":0"},
        {"", "localhost:10.0", "localhost:10"},
        {"", "my.host:3", "my.host:3"},
        {"wayland-0", ":0", "wayland-0"},
        {"/run/user/1000/wayland-1", "", "_run_user_1000_wayland-1"},
        {"", "", "nodisplay"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.wayland) + "|" + c.x11);
        EXPECT_EQ(os::DisplayTagOf(c.wayland, c.x11), QString::fromUtf8(c.tag));
    }
}
