/*
 * Reads and writes documents with POSIX calls on the byte form of the name from FileNameToBytes.
 * LoadDocumentFile opens without blocking, checks through the descriptor that it is a regular file
 * within the size limit, and reads it in 64 KiB chunks. SaveDocumentFile resolves links, checks
 * the existing file, writes a temporary file beside the target with the old mode and owner, syncs
 * it, renames it over the target and syncs the folder. When the file has several hard links, or
 * the temporary cannot be made or renamed, WriteInPlace keeps a synced copy of the old content
 * while it truncates and rewrites the file. Failures throw EPlatformError.
 */
#include "platform/os/DocumentFiles.h"

#include "platform/os/CodePage.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>

#include "core/Error.h"

namespace os {
namespace {

QString SystemError(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

[[noreturn]] void ThrowCannotCreate(const QString& path, int error) {
    throw EPlatformError(QStringLiteral("Datei \"%1\" kann nicht erstellt werden. %2")
                             .arg(path, SystemError(error)));
}

[[noreturn]] void ThrowWriteError() {
    throw EPlatformError(QStringLiteral("Stream-Schreibfehler"));
}

// write may take fewer bytes than asked, so it loops. EINTR is retried, and each call asks for at
// most 1 << 30 bytes. A return of 0 counts as failure so the loop cannot spin.
bool WriteAll(int fd, QByteArrayView bytes) {
    const char* next = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, next, size_t(std::min<qsizetype>(left, 1 << 30)));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        next += written;
        left -= written;
    }
    return true;
}

bool WriteSyncClose(int fd, QByteArrayView bytes) {
    const bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    // close runs before `ok` is tested, so the descriptor is closed even after a failed write or
    // fsync. The result is true only when all three succeed.
    return ::close(fd) == 0 && ok;
}

// Resolving links lets the rename replace the link's target rather than the link itself.
QByteArray ResolvedTarget(const QByteArray& path) {
    char* resolved = ::realpath(path.constData(), nullptr);
    if (!resolved) return path;  // a new file, or a dangling link: written as named
    QByteArray target(resolved);
    std::free(resolved);
    return target;
}

QByteArray DirectoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return ".";
    // E.g. "/a/b" gives "/a", "/b" gives "/", and "b" gives ".".
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

mode_t NewFileMode() {
    // umask can only be read by setting it, so it is set to 0 and put back at once; e.g. a umask
    // of 022 gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// A private copy of the old content, for writing a file in place.
QByteArray PutAside(const QByteArray& content) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder)) folder = QDir::tempPath();
    QByteArray name = QFile::encodeName(folder) + "/kestrapad-backup.XXXXXX";
    const int fd = ::mkostemp(name.data(), O_CLOEXEC);
    // An empty name tells the caller that no copy exists.
    if (fd < 0 || !WriteSyncClose(fd, content)) return {};
    return name;
}

void WriteInPlace(const QString& path, const QByteArray& target, QByteArrayView bytes) {
    QByteArray oldContent;
    try {
        oldContent = LoadDocumentFile(FileNameFromBytes(target));
    } catch (const EPlatformError&) {
        // Old content that cannot be read leaves nothing to put back, so the file is not touched.
        ThrowCannotCreate(path, EACCES);
    }
    const QByteArray aside = PutAside(oldContent);
    // errno may be 0 here, and EIO then stands in.
    if (aside.isEmpty()) ThrowCannotCreate(path, errno ? errno : EIO);

    // O_TRUNC without O_CREAT: only the existing file is opened.
    const int fd = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        ::unlink(aside.constData());
        ThrowCannotCreate(path, error);
    }
    if (WriteSyncClose(fd, bytes)) {
        ::unlink(aside.constData());
        return;
    }
    // After a failed write the old content is written back. If that succeeds, the copy goes and a
    // plain write error is raised; otherwise the message names the copy's path.
    const int restore = ::open(target.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
    if (restore >= 0 && WriteSyncClose(restore, oldContent)) {
        ::unlink(aside.constData());
        ThrowWriteError();
    }
    throw EPlatformError(
        QStringLiteral("Stream-Schreibfehler. Der alte Inhalt von \"%1\" liegt in %2")
            .arg(path, FileNameFromBytes(aside)));
}

// Syncing the folder makes the rename itself durable; failures are ignored.
void SyncDirectory(const QByteArray& directory) {
    const int fd = ::open(directory.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString TooLarge() {
    return QStringLiteral("Die Datei ist größer als 2 GB.");
}

bool IsRegularFile(const QString& path) {
    // stat follows links, so a link to a regular file counts.
    struct stat info {};
    return !path.isEmpty() && ::stat(FileNameToBytes(path).constData(), &info) == 0 &&
           S_ISREG(info.st_mode);
}

QByteArray LoadDocumentFile(const QString& path) {
    const auto fail = [&path](int error) {
        throw EPlatformError(QStringLiteral("Datei %1 kann nicht geöffnet werden. %2")
                                 .arg(path, SystemError(error)));
    };
    const int fd =
        ::open(FileNameToBytes(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) fail(errno);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        fail(EINVAL);
    }
    if (info.st_size > kMaxDocumentBytes) {
        ::close(fd);
        throw EPlatformError(
            QStringLiteral("Datei %1 kann nicht geöffnet werden. %2").arg(path, TooLarge()));
    }
    QByteArray bytes;
    try {
        // Reserving the whole size may throw bad_alloc, which is reported as ENOMEM.
        bytes.reserve(qsizetype(info.st_size));
    } catch (const std::bad_alloc&) {
        ::close(fd);
        fail(ENOMEM);
    }
    char chunk[1 << 16];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) continue;
        if (count < 0) {
            const int error = errno;
            ::close(fd);
            fail(error);
        }
        // Reads until end of file rather than st_size bytes.
        if (count == 0) break;
        bytes.append(chunk, count);
    }
    ::close(fd);
    return bytes;
}

void SaveDocumentFile(const QString& path, QByteArrayView bytes) {
    // A file-size limit must fail the write, not end the program.
    static const bool sizeSignalIgnored = (::signal(SIGXFSZ, SIG_IGN), true);
    Q_UNUSED(sizeSignalIgnored);
    const QByteArray target = ResolvedTarget(FileNameToBytes(path));
    struct stat old {};
    const bool exists = ::stat(target.constData(), &old) == 0;
    // Any stat failure other than a missing file stops the save.
    if (!exists && errno != ENOENT) ThrowCannotCreate(path, errno);
    if (exists && !S_ISREG(old.st_mode))
        ThrowCannotCreate(path, S_ISDIR(old.st_mode) ? EISDIR : EINVAL);
    // AT_EACCESS checks with the effective IDs, so a read-only file is refused before anything is
    // written.
    if (exists && ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        ThrowCannotCreate(path, errno);
    // A rename would move only this one name to the new content, apart from the other hard links,
    // so the file is rewritten in place.
    if (exists && old.st_nlink > 1) return WriteInPlace(path, target, bytes);

    const QByteArray directory = DirectoryOf(target);
    // E.g. "/home/u/notes.txt" gives "/home/u/.notes.txt.XXXXXX": hidden, and in the same folder
    // so the rename stays within one file system.
    QByteArray temporary = directory + "/." + target.mid(target.lastIndexOf('/') + 1) + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0) {
        if (exists) return WriteInPlace(path, target, bytes);
        ThrowCannotCreate(path, errno);
    }
    if (exists) {
        ::fchmod(fd, old.st_mode & 07777);
        [[maybe_unused]] const int kept = ::fchown(fd, old.st_uid, old.st_gid);
    } else {
        ::fchmod(fd, NewFileMode());
    }
    // A failed write removes the temporary, leaving the old file untouched.
    if (!WriteSyncClose(fd, bytes)) {
        ::unlink(temporary.constData());
        ThrowWriteError();
    }
    if (::rename(temporary.constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        // A sticky folder of another user, or a file mounted on its own, takes no rename
        // but may still be written in place.
        if (exists && (error == EPERM || error == EACCES || error == EBUSY || error == EXDEV))
            return WriteInPlace(path, target, bytes);
        ThrowCannotCreate(path, error);
    }
    SyncDirectory(directory);
}

}  // namespace os
