#pragma once
// Named string slots that the copies of the program on one desktop share. A slot holds the
// payload length N as 4 bytes little-endian, then the N payload bytes; no terminator and no
// other header.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

namespace os {

// Creates the slot or overwrites it with payload. False when the slot cannot be made.
bool WriteSharedSlot(const QString& name, QByteArrayView payload);
// The slot's payload; nothing when there is no slot of that name to trust.
std::optional<QByteArray> ReadSharedSlot(const QString& name);

// On POSIX a slot is a file in the runtime folder, mode 0600, never reached through a
// symbolic link. It is written and read with pwrite/pread rather than mapped: a slot that
// another process truncates would kill a reader of a mapped page. A writer does not touch a
// file that another user owns or that is no regular file.
bool WriteSlotFile(const QString& path, QByteArrayView payload);
// Nothing when the file is missing, a link, no regular file or another user's. A length
// field beyond the end of the file reads only the bytes that are there, and a header cut
// short counts as length 0. No payload is read beyond kMaxSlotPayload bytes: slots carry a
// path or a number.
std::optional<QByteArray> ReadSlotFile(const QString& path);
inline constexpr qint64 kMaxSlotPayload = 1 << 20;

}  // namespace os
