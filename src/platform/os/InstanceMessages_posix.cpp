#include "platform/os/InstanceMessages.h"

#include "platform/os/CodePage.h"

#include <QSocketNotifier>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "platform/os/RuntimeDirectory.h"

// A message is one connection to the running copy's socket that carries the message number
// as 4 bytes little-endian; the running copy answers with one acknowledgement byte once it
// has taken the message in.

namespace os {
namespace {

constexpr char kAcknowledgement = '\x06';
constexpr int kMessageSize = 4;
constexpr int kBacklog = 64;

QString SocketPathFor(const QString& name) {
    const QString path = DisplayScopedPath(name);
    return path.isEmpty() ? QString() : path + QStringLiteral(".sock");
}

bool AddressOf(const QString& path, sockaddr_un& address) {
    const QByteArray name = FileNameToBytes(path);
    address = {};
    address.sun_family = AF_UNIX;
    if (name.isEmpty() || size_t(name.size()) >= sizeof address.sun_path) return false;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    return true;
}

bool PeerIs(int fd, uid_t uid, pid_t pid) {
    ucred peer{};
    socklen_t size = sizeof peer;
    return ::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0 && peer.uid == uid &&
           (pid == 0 || peer.pid == pid);
}

quint32 DecodeMessage(const QByteArray& bytes) {
    quint32 message = 0;
    for (int i = kMessageSize - 1; i >= 0; --i) message = (message << 8) | quint8(bytes[i]);
    return message;
}

QByteArray EncodeMessage(quint32 message) {
    QByteArray bytes(kMessageSize, '\0');
    for (int i = 0; i < kMessageSize; ++i) bytes[i] = char((message >> (8 * i)) & 0xff);
    return bytes;
}

bool AwaitAcknowledgement(int fd, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) return false;
        pollfd wait{fd, POLLIN, 0};
        const int ready = ::poll(&wait, 1, int(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char answer = 0;
        const ssize_t count = ::recv(fd, &answer, 1, 0);
        if (count < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        return count == 1 && answer == kAcknowledgement;
    }
}

}  // namespace

// Like the system's registered window messages: a number in 0xC000..0xFFFF that every copy
// derives alike from the name.
quint32 RegisterMessage(const QString& name) {
    quint32 hash = 2166136261u;
    for (const QChar c : name) hash = (hash ^ c.unicode()) * 16777619u;
    return 0xC000u + hash % 0x4000u;
}

bool TReceivedMessage::Acknowledge() {
    if (reply_ < 0) return true;
    if (!acknowledged_)
        senderWaits_ = ::send(int(reply_), &kAcknowledgement, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1;
    acknowledged_ = true;
    return senderWaits_;
}

struct TMessageEndpoint::TConnection {
    int fd = -1;
    std::unique_ptr<QSocketNotifier> notifier;
    QByteArray received;

    ~TConnection() {
        // The notifier may be the sender of the signal being handled.
        if (notifier) {
            notifier->setEnabled(false);
            notifier.release()->deleteLater();
        }
        if (fd >= 0) ::close(fd);
    }
};

TMessageEndpoint::TMessageEndpoint() = default;

TMessageEndpoint::~TMessageEndpoint() {
    Close();
}

bool TMessageEndpoint::Open(const QString& name) {
    const QString path = SocketPathFor(name);
    return !path.isEmpty() && Listen(path);
}

bool TMessageEndpoint::Listen(const QString& socketPath) {
    sockaddr_un address{};
    if (listener_ >= 0 || !AddressOf(socketPath, address)) return false;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    // Only the holder of the instance lock listens here, so a socket left at this path
    // belongs to a copy that has died.
    struct stat old {};
    if (::lstat(address.sun_path, &old) == 0 && S_ISSOCK(old.st_mode)) ::unlink(address.sun_path);
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(address.sun_path, 0600) != 0 || ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    listener_ = fd;
    socketPath_ = socketPath;
    return true;
}

quint64 TMessageEndpoint::Handle(QWidget*) const {
    return quint64(::getpid());
}

void TMessageEndpoint::SetReceiver(TReceiver receiver) {
    receiver_ = std::move(receiver);
    if (!receiver_) return Close();
    if (listener_ < 0 || listenerNotifier_) return;
    listenerNotifier_ = std::make_unique<QSocketNotifier>(int(listener_), QSocketNotifier::Read);
    QObject::connect(listenerNotifier_.get(), &QSocketNotifier::activated,
                     [this] { AcceptPending(); });
}

void TMessageEndpoint::AcceptPending() {
    for (;;) {
        const int fd = ::accept4(int(listener_), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd < 0 && errno == EINTR) continue;
        if (fd < 0) return;
        if (!PeerIs(fd, ::geteuid(), 0)) {
            ::close(fd);
            continue;
        }
        auto connection = std::make_unique<TConnection>();
        connection->fd = fd;
        connection->notifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
        QObject::connect(connection->notifier.get(), &QSocketNotifier::activated,
                         [this, fd] { ReadFrom(fd); });
        connections_[fd] = std::move(connection);
    }
}

void TMessageEndpoint::ReadFrom(int fd) {
    const auto found = connections_.find(fd);
    if (found == connections_.end()) return;
    TConnection& connection = *found->second;
    char bytes[kMessageSize];
    const ssize_t count =
        ::recv(fd, bytes, size_t(kMessageSize - connection.received.size()), MSG_DONTWAIT);
    if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
    if (count > 0) connection.received.append(bytes, count);
    if (count > 0 && connection.received.size() < kMessageSize) return;

    // Complete, or the sender gave up: either way this connection is done. It leaves the
    // list before the receiver runs, which may open a modal window and take further
    // messages meanwhile.
    const std::unique_ptr<TConnection> done = std::move(found->second);
    connections_.erase(found);
    done->notifier->setEnabled(false);
    if (done->received.size() < kMessageSize || !receiver_) return;
    TReceivedMessage message(DecodeMessage(done->received), done->fd);
    receiver_(message);
}

void TMessageEndpoint::Close() {
    connections_.clear();
    listenerNotifier_.reset();
    if (listener_ >= 0) ::close(int(listener_));
    listener_ = -1;
    if (!socketPath_.isEmpty()) ::unlink(FileNameToBytes(socketPath_).constData());
    socketPath_.clear();
}

TPostResult PostInstanceMessage(const QString& name, quint64 handle, quint32 message,
                                std::chrono::milliseconds acknowledgement) {
    sockaddr_un address{};
    if (handle == 0 || handle > quint64(INT_MAX) || !AddressOf(SocketPathFor(name), address))
        return TPostResult::NoReceiver;
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return TPostResult::NoReceiver;
    const QByteArray bytes = EncodeMessage(message);
    // A socket left by a copy that died refuses the connection; one whose process is not
    // the handle's belongs to a copy that has not written its handle yet.
    const bool reached =
        ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0 &&
        PeerIs(fd, ::geteuid(), pid_t(handle)) &&
        ::send(fd, bytes.constData(), size_t(bytes.size()), MSG_NOSIGNAL) == bytes.size();
    TPostResult result = TPostResult::NoReceiver;
    if (reached)
        result = AwaitAcknowledgement(fd, acknowledgement) ? TPostResult::Acknowledged
                                                           : TPostResult::NoAcknowledgement;
    ::close(fd);
    return result;
}

}  // namespace os
