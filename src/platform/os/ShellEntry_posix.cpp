#include "platform/os/ShellEntry.h"

#include "core/Error.h"
#include "core/Utf8.h"
#include "platform/os/CodePage.h"
#include "platform/os/FileIO.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

extern char** environ;

namespace os {
namespace {

const QString kSetDataFailed = QStringLiteral("Fehler beim Setzen der Daten für ''");

// Exec's own quoting: every argument in double quotes, in which '"', '`', '$' and '\' are
// escaped with a backslash; a literal '%' is written "%%" so that no field code is seen.
QByteArray ExecArgument(QByteArrayView argument) {
    QByteArray quoted("\"");
    for (const char c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
        if (c == '%') quoted += '%';
        quoted += c;
    }
    return quoted + '"';
}

// The value escapes of the desktop entry format, applied after Exec's quoting.
QByteArray StringValue(QByteArrayView value) {
    QByteArray escaped;
    for (const char c : value) {
        if (c == '\\')
            escaped += "\\\\";
        else
            escaped += c;
    }
    return escaped;
}

// A desktop entry holds UTF-8 text without control characters. A path that is not such
// text reaches the program through the shell, spelled in printf's octal escapes, which are
// plain ASCII; the '/' appended and taken off again keeps trailing line breaks, which
// command substitution would drop.
bool WritableAsText(QByteArrayView path) {
    const auto* p = reinterpret_cast<const unsigned char*>(path.data());
    const auto* end = p + path.size();
    while (p < end) {
        const utf8::TStep step = utf8::Next(p, end);
        if (step.kind != utf8::TSequence::Valid || step.codePoint < 0x20 || step.codePoint == 0x7f)
            return false;
        p += step.length;
    }
    return true;
}

QByteArray OctalEscapes(QByteArrayView bytes) {
    QByteArray escaped;
    for (const char c : bytes)
        escaped +=
            '\\' + QByteArray::number(static_cast<unsigned char>(c), 8).rightJustified(3, '0');
    return escaped;
}

QByteArray ExecLine(QByteArrayView programPath) {
    if (WritableAsText(programPath)) return ExecArgument(programPath) + " %f";
    const QByteArray script =
        "p=$(printf '" + OctalEscapes(programPath) + "\\057'); exec \"${p%/}\" \"$@\"";
    return "/bin/sh -c " + ExecArgument(script) + " sh %f";
}

QByteArray DataHome() {
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return dataHome;
    const char* home = std::getenv("HOME");
    return QByteArray(home ? home : "") + "/.local/share";
}

QByteArray ApplicationsFolder() {
    return DataHome() + "/applications";
}

// Creates the folder and every missing folder above it.
bool MakeFolders(const QByteArray& folder) {
    for (qsizetype slash = folder.indexOf('/', 1);; slash = folder.indexOf('/', slash + 1)) {
        const QByteArray part = slash < 0 ? folder : folder.left(slash);
        if (::mkdir(part.constData(), 0700) != 0 && errno != EEXIST) return false;
        if (slash < 0) break;
    }
    struct stat info {};
    return ::stat(folder.constData(), &info) == 0 && S_ISDIR(info.st_mode);
}

// File managers read the MIME cache of the folder; where the tool that writes it is
// installed, it runs in the background, and the program does not wait for it.
void RefreshDesktopDatabase(const QByteArray& folder) {
    const char* argv[] = {"/bin/sh",
                          "-c",
                          "command -v update-desktop-database >/dev/null 2>&1 && "
                          "{ update-desktop-database -q \"$1\" >/dev/null 2>&1 & }",
                          "sh",
                          folder.constData(),
                          nullptr};
    pid_t shell = 0;
    if (::posix_spawn(&shell, argv[0], nullptr, nullptr, const_cast<char**>(argv), environ) == 0)
        ::waitpid(shell, nullptr, 0);
}

}  // namespace

QString ShellEntryPath() {
    return FileNameFromBytes(ApplicationsFolder() + "/kestrapad-shell.desktop");
}

QByteArray ShellEntryText(QByteArrayView programPath) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Kestrapad\n"
           "Icon=kestrapad\n"
           "Exec=" +
           StringValue(ExecLine(programPath)) +
           "\n"
           "Terminal=false\n"
           "NoDisplay=true\n"
           "MimeType=application/octet-stream;text/plain;\n";
}

bool ShellEntryExists() {
    return Exists(ShellEntryPath());
}

void WriteShellEntry(const QString& programFileName) {
    if (programFileName.isEmpty() || !MakeFolders(ApplicationsFolder()))
        throw EPlatformError(kSetDataFailed);
    if (!ReplaceFileContents(ShellEntryPath(), ShellEntryText(FileNameToBytes(programFileName)),
                             nullptr))
        throw EPlatformError(kSetDataFailed);
    RefreshDesktopDatabase(ApplicationsFolder());
}

void RemoveShellEntry() {
    if (!MakeFolders(ApplicationsFolder())) return;
    if (::unlink(FileNameToBytes(ShellEntryPath()).constData()) == 0)
        RefreshDesktopDatabase(ApplicationsFolder());
}

}  // namespace os
