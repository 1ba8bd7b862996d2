#include "platform/os/FileIO.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

namespace {

bool Fail(int error, QString* errorText) {
    if (errorText) *errorText = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

bool WriteAll(int fd, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Writes, flushes and closes fd; closes it on failure too and keeps errno of the failure.
bool WriteAndClose(int fd, QByteArrayView bytes) {
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    const bool closed = ::close(fd) == 0;
    if (!ok) errno = error;
    return ok && closed;
}

// The file a write lands in: the final target of a symbolic link, else the path itself.
QByteArray ResolvedTarget(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return path;
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

mode_t CurrentUmask() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

bool WriteInPlace(const QByteArray& target, QByteArrayView bytes, QString* errorText) {
    const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0 || !WriteAndClose(fd, bytes)) return Fail(errno, errorText);
    return true;
}

void SyncDirectory(const QByteArray& directory) {
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<QByteArray> ReadWholeFile(const QString& path) {
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;

    struct stat info {};
    std::optional<QByteArray> content;
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        QByteArray bytes;
        char buffer[65536];
        for (;;) {
            const ssize_t count = ::read(fd, buffer, sizeof buffer);
            if (count < 0 && errno == EINTR) continue;
            if (count <= 0) {
                if (count == 0) content = std::move(bytes);
                break;
            }
            bytes.append(buffer, count);
        }
    }
    ::close(fd);
    return content;
}

bool IsWritableDirectory(const QString& dir) {
    const QByteArray name = QFile::encodeName(dir);
    struct stat info {};
    return ::stat(name.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           ::faccessat(AT_FDCWD, name.constData(), W_OK | X_OK, AT_EACCESS) == 0;
}

bool ReplaceFileContents(const QString& path, QByteArrayView bytes, QString* errorText) {
    const QByteArray target = ResolvedTarget(QFile::encodeName(path));

    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT) return Fail(errno, errorText);
    if (exists && !S_ISREG(old.st_mode))
        return Fail(S_ISDIR(old.st_mode) ? EISDIR : EINVAL, errorText);
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return Fail(errno, errorText);

    const QByteArray directory = DirectoryOf(target);
    QByteArray temporary = directory + "/." + target.mid(target.lastIndexOf('/') + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (exists) return WriteInPlace(target, bytes, errorText);
        return Fail(errno, errorText);
    }

    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        // Only a privileged writer can keep another user's ownership; others own their copy.
        [[maybe_unused]] const int ignored = ::fchown(fd, old.st_uid, old.st_gid);
    } else {
        ::fchmod(fd, 0666 & ~CurrentUmask());
    }
    if (!WriteAndClose(fd, bytes) || ::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return Fail(error, errorText);
    }
    SyncDirectory(directory);
    return true;
}

}  // namespace os
