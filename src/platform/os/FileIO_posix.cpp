/*
 * Builds the small-file helpers on the document routines and plain POSIX queries. Reading and
 * replacing reuse LoadDocumentFile and SaveDocumentFile and turn their exceptions into nothing, or
 * false with the message. Exists, WorkingDirectory and IsWritableDirectory ask the system directly
 * about the byte form of the name.
 */
#include "platform/os/FileIO.h"

#include "platform/os/CodePage.h"

#include "core/Error.h"
#include "platform/os/DocumentFiles.h"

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

bool Exists(const QString& path) {
    struct stat info {};
    // lstat does not follow links, so a dangling link still counts as existing.
    return !path.isEmpty() && ::lstat(FileNameToBytes(path).constData(), &info) == 0;
}

QByteArray WorkingDirectory() {
    QByteArray buffer(4096, '\0');
    // ERANGE means the buffer is too short: it doubles from 4096 and retries. Any other error
    // gives an empty result.
    while (::getcwd(buffer.data(), size_t(buffer.size())) == nullptr) {
        if (errno != ERANGE) return {};
        buffer.resize(buffer.size() * 2);
    }
    // Cuts the buffer at the terminating zero that getcwd wrote.
    buffer.truncate(qsizetype(std::strlen(buffer.constData())));
    return buffer;
}

bool IsWritableDirectory(const QString& dir) {
    const QByteArray name = FileNameToBytes(dir);
    struct stat info {};
    // Creating an entry needs both write and search permission on the folder.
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
