// The single-instance decision: the lock, reaching a running copy, and what a second copy
// does when none answers.

#include "app/Instance.h"
#include "kpcl/kpcl_MemoryMappedFile.h"
#include "platform/os/InstanceMessages.h"
#include "platform/os/NamedLock.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

using namespace std::chrono_literals;

namespace {

// A private runtime folder and a display of its own for each test.
class InstanceTest : public ::testing::Test {
  protected:
    // Points XDG_RUNTIME_DIR at a fresh folder made 0700, sets the X display ":unit" and removes
    // WAYLAND_DISPLAY, so the lock and socket names end in ".:unit" as SocketPath expects.
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        ::chmod(QFile::encodeName(dir_.path()).constData(), 0700);
        Remember("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()));
        Remember("DISPLAY", ":unit");
        Remember("WAYLAND_DISPLAY", nullptr);
    }

    // Drops any endpoint DecideInstance left in the global InstanceEndpoint, then restores each
    // variable that Remember changed, so the next test starts with the caller's environment.
    void TearDown() override {
        InstanceEndpoint.reset();
        for (const auto& [name, value] : saved_)
            value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    }

    // Saves the old value, or nullopt when the variable was unset, before changing it; a null
    // value unsets the variable.
    void Remember(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
        value ? setenv(name, value, 1) : unsetenv(name);
    }

    QString Path(const QString& name) const { return dir_.filePath(name); }
    QString SocketPath() const { return Path(InstanceIdentifier + ".:unit.sock"); }

    static QByteArray Slot(const QString& name) {
        QByteArray value = "<none>";
        kpMemoryMappedFile::ReadString(name, value);
        return value;
    }

    // Short hand-off timings keep the tests that wait on a copy that never answers quick.
    static constexpr THandOffTimes kQuick{200ms, 200ms, 200ms, 10ms};
    QTemporaryDir dir_;
    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

}  // namespace

// A relative argument is joined to the folder with "." parts and doubled slashes removed, but ".."
// is kept. Empty and absolute arguments come back unchanged, and a leading ':' is treated as an
// ordinary name.
TEST(InstanceArguments, RelativePathsBecomeAbsoluteInTheCallersFolder) {
    const struct {
        const char* argument;
        const char* directory;
        const char* path;
    } cases[] = {
        {"", "/w", ""},
        {"/abs/x.txt", "/w", "/abs/x.txt"},
        {"x.txt", "/w", "/w/x.txt"},
        {"./x.txt", "/w/", "/w/x.txt"},
        {"sub//./x y.txt", "/w", "/w/sub/x y.txt"},
        {"../x.txt", "/w/sub", "/w/sub/../x.txt"},  // a link in the way decides what ".." is
        {"x.txt", "/", "/x.txt"},
        {"Straße.txt", "/home/jörg", "/home/jörg/Straße.txt"},
        {":notizen.txt", "/w", "/w/:notizen.txt"},  // not one of Qt's resource paths
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.argument);
        EXPECT_EQ(AbsoluteArgument(c.argument, c.directory), QByteArray(c.path));
    }
}

// Only plain decimal digits that fit 64 bits are accepted; an empty text, a sign, a leading space,
// a trailing letter or an overflow all give 0.
TEST(InstanceArguments, HandleSlotText) {
    EXPECT_EQ(HandleOf("4711"), 4711u);
    EXPECT_EQ(HandleOf("18446744073709551615"), ~quint64(0));
    for (const char* bad : {"", "-1", "12a", " 12", "18446744073709551616"}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(HandleOf(bad), 0u);
    }
}

// A second lock on the same name sees HeldElsewhere both at once and after a 30 ms wait, while a
// lock on another name is independent. Destroying the first holder on another thread after 30 ms
// lets the waiting Acquire succeed well inside its 5 s.
TEST_F(InstanceTest, OneHolderOfTheLockAtATime) {
    auto first = std::make_unique<os::TNamedLock>(InstanceIdentifier);
    os::TNamedLock second(InstanceIdentifier);
    EXPECT_EQ(first->TryAcquire(), os::TLockState::Acquired);
    EXPECT_EQ(second.TryAcquire(), os::TLockState::HeldElsewhere);
    EXPECT_EQ(second.Acquire(30ms), os::TLockState::HeldElsewhere);
    {
        os::TNamedLock other(InstanceIdentifier + "-other");
        EXPECT_EQ(other.TryAcquire(), os::TLockState::Acquired);
    }
    std::thread release([&first] {
        std::this_thread::sleep_for(30ms);
        first.reset();
    });
    EXPECT_EQ(second.Acquire(5s), os::TLockState::Acquired);
    release.join();
}

// A symbolic link in place of the lock file makes TryAcquire fail outright, and the link's target
// is not created.
TEST_F(InstanceTest, PlantedLockFileGivesNoLockAtAll) {
    ASSERT_TRUE(QFile::link(Path("elsewhere"), Path(InstanceIdentifier + ".:unit.lock")));
    os::TNamedLock lock(InstanceIdentifier);
    EXPECT_EQ(lock.TryAcquire(), os::TLockState::Failed);
    EXPECT_FALSE(QFile::exists(Path("elsewhere")));
}

// RegisterMessage gives the same number for the same name each time, never below 0xC000, and the
// handle posted to is the process id.
TEST_F(InstanceTest, PostingReachesOnlyTheProcessNamedByTheHandle) {
    const quint32 message = os::RegisterMessage(InstanceIdentifier);
    EXPECT_GE(message, 0xC000u);
    EXPECT_EQ(message, os::RegisterMessage(InstanceIdentifier));
    const quint64 self = quint64(::getpid());

    EXPECT_EQ(os::PostInstanceMessage(InstanceIdentifier, self, message, 50ms),
              os::TPostResult::NoReceiver);  // nothing listens

    // A socket left by a copy that died refuses connections.
    const int dead = ::socket(AF_UNIX, SOCK_STREAM, 0);
    // Binding the path without listen, then closing, leaves a socket file that refuses every
    // connection.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strcpy(address.sun_path, QFile::encodeName(SocketPath()).constData());
    ASSERT_EQ(::bind(dead, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(dead);
    EXPECT_EQ(os::PostInstanceMessage(InstanceIdentifier, self, message, 50ms),
              os::TPostResult::NoReceiver);

    // A live endpoint of another process than the handle names is not the running copy; the
    // right one that never takes the message in does not acknowledge it.
    os::TMessageEndpoint endpoint;
    ASSERT_TRUE(endpoint.Open(InstanceIdentifier));
    EXPECT_EQ(os::PostInstanceMessage(InstanceIdentifier, self + 1, message, 50ms),
              os::TPostResult::NoReceiver);
    EXPECT_EQ(os::PostInstanceMessage(InstanceIdentifier, 0, message, 50ms),
              os::TPostResult::NoReceiver);
    EXPECT_EQ(os::PostInstanceMessage(InstanceIdentifier, self, message, 50ms),
              os::TPostResult::NoAcknowledgement);
    // The endpoint's socket file must not be readable or writable by group or others.
    EXPECT_EQ(QFileInfo(SocketPath()).permissions() &
                  (QFile::ReadOther | QFile::WriteOther | QFile::ReadGroup | QFile::WriteGroup),
              0);
}

// When nothing else holds the lock, DecideInstance returns nullopt: this copy keeps the lock and
// leaves a listening endpoint in InstanceEndpoint.
TEST_F(InstanceTest, FirstCopyHoldsTheLockAndListens) {
    EXPECT_EQ(DecideInstance("x.txt", kQuick), std::nullopt);
    ASSERT_NE(InstanceEndpoint, nullptr);
    EXPECT_TRUE(QFileInfo(SocketPath()).exists());
    os::TNamedLock other(InstanceIdentifier);
    EXPECT_EQ(other.TryAcquire(), os::TLockState::HeldElsewhere);
}

// The lock is held here and the handle slot names a process that nothing listens for, so
// DecideInstance gives up with exit value 1 and a message on stderr. It opens no endpoint, yet
// still writes the argument, made absolute, into the path slot.
TEST_F(InstanceTest, SecondCopyGivesUpWhenNoRunningCopyAnswers) {
    os::TNamedLock running(InstanceIdentifier);
    ASSERT_EQ(running.TryAcquire(), os::TLockState::Acquired);
    kpMemoryMappedFile::WriteString(HandleSlotName(), "999999999");  // left by a killed copy

    testing::internal::CaptureStderr();
    EXPECT_EQ(DecideInstance("sub/x.txt", kQuick), 1);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("antwortet aber nicht"),
              std::string::npos);
    EXPECT_EQ(InstanceEndpoint, nullptr);
    EXPECT_EQ(Slot(PathSlotName()), QFile::encodeName(QDir::currentPath()) + "/sub/x.txt");
}

// The lock is let go 50 ms in, well inside the first timing of 2 s, so the second copy takes it
// and listens as a first copy would.
TEST_F(InstanceTest, SecondCopyBecomesTheFirstWhenTheRunningOneEnds) {
    auto running = std::make_unique<os::TNamedLock>(InstanceIdentifier);
    ASSERT_EQ(running->TryAcquire(), os::TLockState::Acquired);
    std::thread ending([&running] {
        std::this_thread::sleep_for(50ms);
        running.reset();
    });
    EXPECT_EQ(DecideInstance("x.txt", {2s, 200ms, 200ms, 10ms}), std::nullopt);
    ending.join();
    EXPECT_NE(InstanceEndpoint, nullptr);
}
