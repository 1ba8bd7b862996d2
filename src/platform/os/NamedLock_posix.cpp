/*
 * Implements the named lock as an exclusive flock on a per-display lock file in the runtime
 * folder. The file is opened lazily by the first TryAcquire and kept open, so later attempts reuse
 * the descriptor. Acquire polls TryAcquire until the deadline. Closing the descriptor releases the
 * lock, which HoldForLife skips.
 */
#include "platform/os/NamedLock.h"

#include "platform/os/CodePage.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

#include "platform/os/RuntimeDirectory.h"

namespace os {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(10);

// The lock file "<name>.<display>.lock"; only a regular file of this user will do.
int OpenLockFile(const QString& name) {
    const QString path = DisplayScopedPath(name);
    if (path.isEmpty()) return -1;
    const int fd = ::open(FileNameToBytes(path + QStringLiteral(".lock")).constData(),
                          O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    struct stat info {};
    // A file of another owner, or anything but a regular file, is refused, so no one else can
    // plant the lock.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

TNamedLock::TNamedLock(QString name) : name_(std::move(name)) {}

TNamedLock::~TNamedLock() {
    if (handle_ >= 0 && !forLife_) ::close(int(handle_));  // closing releases the flock
}

TLockState TNamedLock::TryAcquire() {
    if (held_) return TLockState::Acquired;
    // The descriptor is reused on retries, so polling opens the file only once.
    if (handle_ < 0) handle_ = OpenLockFile(name_);
    if (handle_ < 0) return TLockState::Failed;
    if (::flock(int(handle_), LOCK_EX | LOCK_NB) == 0) {
        held_ = true;
        return TLockState::Acquired;
    }
    // Only EWOULDBLOCK means another copy holds it; other errors say nothing about other copies.
    return errno == EWOULDBLOCK ? TLockState::HeldElsewhere : TLockState::Failed;
}

TLockState TNamedLock::Acquire(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const TLockState state = TryAcquire();
        if (state != TLockState::HeldElsewhere || std::chrono::steady_clock::now() >= deadline)
            return state;
        std::this_thread::sleep_for(kPollInterval);
    }
}

void TNamedLock::HoldForLife() {
    forLife_ = true;
}

}  // namespace os
