#pragma once
// The entry that offers the program for every file in the desktop's file manager: on Linux
// a desktop entry in the user's applications folder, on Windows the Explorer verb under
// HKEY_CLASSES_ROOT "*\shell\Kestrapad". Its presence is the only state; nothing else
// remembers it.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace os {

// Whether the entry exists now.
bool ShellEntryExists();

// Creates or rewrites the entry for the program file at programFileName (a program file
// name as FileNameFromBytes gives it), so that it follows a program that has moved. Throws
// EPlatformError "Fehler beim Setzen der Daten für ''" when it cannot be written.
void WriteShellEntry(const QString& programFileName);

// Removes the entry. The folder that holds it exists afterwards; a removal the system
// refuses is ignored.
void RemoveShellEntry();

#ifndef _WIN32
// The desktop entry's file: $XDG_DATA_HOME/applications/kestrapad-shell.desktop.
QString ShellEntryPath();

// The text of the desktop entry for the program at programPath, the file system's bytes.
// The desktop entry format reads Exec back to exactly these bytes, whatever they are.
QByteArray ShellEntryText(QByteArrayView programPath);
#endif

}  // namespace os
