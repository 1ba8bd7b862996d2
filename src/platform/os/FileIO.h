#pragma once
// Whole-file reading and crash-safe replacing of small files such as the settings file.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace os {

// The whole content of a regular file. Nothing when the path is missing or unreadable or
// names no regular file: a FIFO, device or folder is never read, so a reader cannot block.
std::optional<QByteArray> ReadWholeFile(const QString& path);

// Whether anything, of any kind, is at path.
bool Exists(const QString& path);

// The process's working directory as the file system names it.
QByteArray WorkingDirectory();

// True when the program may create files in dir.
bool IsWritableDirectory(const QString& dir);

// Gives the file at path exactly the given bytes, creating it when missing. A crash or a full
// disk never leaves it half written: the bytes go to a temporary file in the same folder,
// which is flushed and renamed over the old one, keeping the old mode and owner; a symbolic
// link is written through to its target. A file that is read-only refuses the write. When
// the folder is read-only but the file is writable, the file is rewritten in place (see
// SaveDocumentFile). On failure returns false and puts the message into errorText.
bool ReplaceFileContents(const QString& path, QByteArrayView bytes, QString* errorText);

}  // namespace os
