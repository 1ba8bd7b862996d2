/*
 * Picks the per-user folder where copies of the program meet and builds display-scoped file names
 * in it. ChooseRuntimeDirectory prefers an absolute XDG_RUNTIME_DIR that passes
 * IsPrivateDirectory, else makes a fallback under the tmp root and accepts it only if it then
 * passes the same check. DisplayScopedPath joins that folder, a name and the display tag, so
 * copies on different displays use different files.
 */
#include "platform/os/RuntimeDirectory.h"

#include "platform/os/CodePage.h"

#include <sys/stat.h>
#include <unistd.h>

namespace os {

bool IsPrivateDirectory(const QString& path) {
    struct stat info {};
    // lstat rather than stat, so a symbolic link to a private folder is refused; the 077 mask
    // rejects any group or other permission bit.
    return !path.isEmpty() && ::lstat(FileNameToBytes(path).constData(), &info) == 0 &&
           S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0;
}

QString ChooseRuntimeDirectory(const QByteArray& xdgRuntimeDir, const QString& tmpRoot) {
    const QString xdg = FileNameFromBytes(xdgRuntimeDir);
    if (xdg.startsWith(QLatin1Char('/')) && IsPrivateDirectory(xdg)) return xdg;
    // mkdir never follows a link planted under this name, and an existing folder must pass
    // the same checks as one made now.
    const QString fallback = tmpRoot + QStringLiteral("/kestrapad-") + QString::number(::geteuid());
    ::mkdir(FileNameToBytes(fallback).constData(), 0700);
    return IsPrivateDirectory(fallback) ? fallback : QString();
}

QString RuntimeDirectory() {
    return ChooseRuntimeDirectory(qgetenv("XDG_RUNTIME_DIR"), QStringLiteral("/tmp"));
}

QString DisplayTagOf(const QByteArray& waylandDisplay, const QByteArray& x11Display) {
    QByteArray tag = waylandDisplay;
    if (tag.isEmpty()) {
        tag = x11Display;
        const qsizetype colon = tag.lastIndexOf(':');
        const qsizetype dot = tag.indexOf('.', colon + 1);
        // For "host:0.0" the last colon is at 4 and the dot at 6, leaving "host:0"; a dot before
        // the colon, as in a host name, is kept.
        if (colon >= 0 && dot > colon) tag.truncate(dot);
    }
    if (tag.isEmpty()) tag = "nodisplay";
    // A '/' would add a folder level to the file name, as a display given as a path would.
    tag.replace('/', '_');
    return FileNameFromBytes(tag);
}

QString DisplayTag() {
    return DisplayTagOf(qgetenv("WAYLAND_DISPLAY"), qgetenv("DISPLAY"));
}

QString DisplayScopedPath(const QString& name) {
    const QString directory = RuntimeDirectory();
    if (directory.isEmpty()) return {};
    return directory + QLatin1Char('/') + name + QLatin1Char('.') + DisplayTag();
}

}  // namespace os
