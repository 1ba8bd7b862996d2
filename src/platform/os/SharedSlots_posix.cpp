/*
 * Stores each shared slot as a small file in the runtime folder, named per display. Writers and
 * readers both go through OpenSlot, which opens without following links and keeps the descriptor
 * only for a regular file owned by this user. A write lays the encoded bytes over the file from
 * offset 0 and then truncates to their size; a read takes the header, caps the length by the
 * file's size and kMaxSlotPayload, and reads what is present.
 */
#include "platform/os/SharedSlots.h"

#include "platform/os/CodePage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/os/RuntimeDirectory.h"

namespace os {
namespace {

constexpr int kHeaderSize = 4;

QByteArray EncodeSlot(QByteArrayView payload) {
    const auto length = static_cast<quint32>(payload.size());
    QByteArray bytes(kHeaderSize, '\0');
    // Byte i holds bits 8i to 8i+7, so a length of 258 is written 02 01 00 00.
    for (int i = 0; i < kHeaderSize; ++i) bytes[i] = char((length >> (8 * i)) & 0xff);
    bytes.append(payload.data(), payload.size());
    return bytes;
}

quint32 DecodeLength(const unsigned char (&header)[kHeaderSize]) {
    quint32 length = 0;
    // Builds from the last byte down, so 02 01 00 00 gives 0x0102, that is 258.
    for (int i = kHeaderSize - 1; i >= 0; --i) length = (length << 8) | header[i];
    return length;
}

// Only a regular file of this user is a slot; anything else is left alone.
int OpenSlot(const QString& path, int flags, struct stat& info) {
    const int fd = ::open(FileNameToBytes(path).constData(),
                          flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0600);
    if (fd < 0) return -1;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

bool PWriteAll(int fd, QByteArrayView bytes) {
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t count = ::pwrite(fd, bytes.data() + done, size_t(bytes.size() - done), done);
        if (count < 0 && errno == EINTR) continue;
        // A write of zero bytes would repeat forever, so it fails like any other error.
        if (count <= 0) return false;
        done += count;
    }
    return true;
}

// Fewer bytes than asked when the file ends early.
QByteArray PReadUpTo(int fd, qint64 size, qint64 offset) {
    QByteArray bytes(size, '\0');
    qint64 done = 0;
    while (done < size) {
        const ssize_t count = ::pread(fd, bytes.data() + done, size_t(size - done), offset + done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        done += count;
    }
    bytes.truncate(done);
    return bytes;
}

}  // namespace

bool WriteSlotFile(const QString& path, QByteArrayView payload) {
    // The payload length must fit the 32-bit header.
    if (payload.size() > 0xffffffffLL - kHeaderSize) return false;
    struct stat info {};
    const int fd = OpenSlot(path, O_RDWR | O_CREAT, info);
    if (fd < 0) return false;
    const QByteArray bytes = EncodeSlot(payload);
    // fchmod narrows an existing file's looser mode to 0600; truncating after the write drops the
    // tail of a longer earlier payload.
    const bool written = ::fchmod(fd, 0600) == 0 && PWriteAll(fd, bytes) &&
                         ::ftruncate(fd, off_t(bytes.size())) == 0;
    ::close(fd);
    return written;
}

std::optional<QByteArray> ReadSlotFile(const QString& path) {
    struct stat info {};
    const int fd = OpenSlot(path, O_RDONLY, info);
    if (fd < 0) return std::nullopt;
    unsigned char header[kHeaderSize] = {};
    const QByteArray head = PReadUpTo(fd, kHeaderSize, 0);
    std::copy(head.begin(), head.end(), header);
    // For a 10-byte file whose header claims 100, present is 6 and only 6 bytes are read.
    const qint64 present = std::max<qint64>(0, qint64(info.st_size) - kHeaderSize);
    const qint64 wanted = std::min({qint64(DecodeLength(header)), present, kMaxSlotPayload});
    QByteArray payload =
        head.size() == kHeaderSize ? PReadUpTo(fd, wanted, kHeaderSize) : QByteArray();
    ::close(fd);
    return payload;
}

bool WriteSharedSlot(const QString& name, QByteArrayView payload) {
    const QString path = DisplayScopedPath(name);
    return !path.isEmpty() && WriteSlotFile(path, payload);
}

std::optional<QByteArray> ReadSharedSlot(const QString& name) {
    const QString path = DisplayScopedPath(name);
    if (path.isEmpty()) return std::nullopt;
    return ReadSlotFile(path);
}

}  // namespace os
