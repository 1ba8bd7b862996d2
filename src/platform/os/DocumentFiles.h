#pragma once
// Reading and writing the files behind tabs. Failures throw EPlatformError with the
// message the user sees.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace os {

// Only regular files count: a folder, FIFO, device or socket is not a file to open.
bool IsRegularFile(const QString& path);

// The editor holds at most this many bytes of text.
inline constexpr qint64 kMaxDocumentBytes = 0x7FFFFFFF - 1;
QString TooLarge();  // the reason given for a file above that size

// The whole file; "Datei %s kann nicht geöffnet werden. %s" when it cannot be read, also
// when it is larger than the editor can hold.
QByteArray LoadDocumentFile(const QString& path);

// Replaces the file's content without ever destroying the old one: the bytes go to a
// temporary file beside it, which is flushed and renamed over it (mode and owner kept, a
// symbolic link written through). A file with several hard links, or one in a folder that
// cannot take a new file, is written in place after its old content has been put aside,
// and that copy is put back when the write fails. Failures: "Datei "%s" kann nicht
// erstellt werden. %s" (cannot create or open) and "Stream-Schreibfehler" (write failed).
void SaveDocumentFile(const QString& path, QByteArrayView bytes);

}  // namespace os
