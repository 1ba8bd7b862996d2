/*
 * Manages the Explorer verb offered for all files, kept in the registry under HKEY_CLASSES_ROOT.
 * ShellEntryExists tests only whether the Command key can be opened for reading; WriteShellEntry
 * creates that key and sets its default value to the quoted command line; RemoveShellEntry deletes
 * the verb's whole subtree below the shell key.
 */
#include "platform/os/ShellEntry.h"

#include <QDir>

#include "core/Error.h"

#include <windows.h>

namespace os {
namespace {

const wchar_t kShellKey[] = L"*\\shell";
const wchar_t kCommandKey[] = L"*\\shell\\Kestrapad\\Command";

}  // namespace

bool ShellEntryExists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_CLASSES_ROOT, kCommandKey, 0, KEY_READ, &key) != ERROR_SUCCESS)
        return false;
    RegCloseKey(key);
    return true;
}

// The default value: the program path and "%1", each in double quotes.
void WriteShellEntry(const QString& programFileName) {
    const QString failed = QStringLiteral("Fehler beim Setzen der Daten für ''");
    if (programFileName.isEmpty()) throw EPlatformError(failed);
    // For "C:/Tools/app.exe" the value becomes "C:\Tools\app.exe" "%1", with native backslash
    // separators.
    const std::wstring command = (QStringLiteral("\"") + QDir::toNativeSeparators(programFileName) +
                                  QStringLiteral("\" \"%1\""))
                                     .toStdWString();
    HKEY key = nullptr;
    LSTATUS status = RegCreateKeyExW(HKEY_CLASSES_ROOT, kCommandKey, 0, nullptr, 0, KEY_WRITE,
                                     nullptr, &key, nullptr);
    if (status == ERROR_SUCCESS) {
        status =
            RegSetValueExW(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(command.c_str()),
                           DWORD((command.size() + 1) * sizeof(wchar_t)));
        RegCloseKey(key);
    }
    if (status != ERROR_SUCCESS) throw EPlatformError(failed);
}

void RemoveShellEntry() {
    HKEY shell = nullptr;
    // Created rather than opened, so the shell key exists afterwards; if it cannot be had, nothing
    // is removed and no error is raised.
    if (RegCreateKeyExW(HKEY_CLASSES_ROOT, kShellKey, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr,
                        &shell, nullptr) != ERROR_SUCCESS)
        return;
    RegDeleteTreeW(shell, L"Kestrapad");
    RegCloseKey(shell);
}

}  // namespace os
