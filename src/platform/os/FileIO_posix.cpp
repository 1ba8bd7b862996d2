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

// The same reading as for documents; only the report differs.
std::optional<QByteArray> ReadWholeFile(const QString& path) {
    try {
        return LoadDocumentFile(path);
    } catch (const EPlatformError&) {
        return std::nullopt;
    }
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
