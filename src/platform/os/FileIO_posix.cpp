#include "platform/os/FileIO.h"

#include "platform/os/DocumentFiles.h"
#include "platform/ui/Error.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace os {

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

// The same careful replacement that saves documents; only the report differs.
bool ReplaceFileContents(const QString& path, QByteArrayView bytes, QString* errorText) {
    try {
        SaveDocumentFile(path, bytes);
        return true;
    } catch (const EPlatformError& error) {
        if (errorText) *errorText = error.Message();
        return false;
    }
}

}  // namespace os
