#pragma once
// Messages between copies of the program: a later copy posts a registered message to the
// running copy, which takes it in at its event loop and acknowledges it.

#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace os {

// The number of a message registered under name: the same in every copy.
quint32 RegisterMessage(const QString& name);

// A message as the running copy receives it.
class TReceivedMessage {
  public:
    TReceivedMessage(quint32 message, std::intptr_t reply) : message_(message), reply_(reply) {}
    quint32 Message() const { return message_; }
    // Tells the sender that its message has been taken in, so it may end. Once only.
    // Whether the sender got the acknowledgement (it is still waiting for it).
    bool Acknowledge();

  private:
    quint32 message_;
    std::intptr_t reply_;
    bool acknowledged_ = false;
    bool senderWaits_ = false;
};

// The running copy's receiving end. On POSIX a local socket in the runtime folder that only
// this user can reach; a peer of another user is turned away. On Windows the main window.
class TMessageEndpoint {
  public:
    // Returns whether the message was handled, so it goes no further.
    using TReceiver = std::function<bool(TReceivedMessage&)>;

    TMessageEndpoint();
    ~TMessageEndpoint();  // closes the endpoint and removes its socket
    TMessageEndpoint(const TMessageEndpoint&) = delete;
    TMessageEndpoint& operator=(const TMessageEndpoint&) = delete;

    // Opens the endpoint named name for this display. Messages sent from now on wait until
    // a receiver is set and the event loop runs. False when it cannot be opened.
    bool Open(const QString& name);

    // What a later copy needs to reach this endpoint: the process id on POSIX, the main
    // window's handle on Windows.
    quint64 Handle(QWidget* mainWindow) const;

    // Starts delivering messages from the event loop; an empty receiver stops it and
    // closes the endpoint. Needs the application object.
    void SetReceiver(TReceiver receiver);

  private:
    bool Listen(const QString& socketPath);
    void AcceptPending();
    void ReadFrom(int connection);
    void Close();

    TReceiver receiver_;
    std::intptr_t listener_ = -1;
    QString socketPath_;
    std::unique_ptr<QSocketNotifier> listenerNotifier_;
    struct TConnection;
    std::map<int, std::unique_ptr<TConnection>> connections_;
};

enum class TPostResult {
    Acknowledged,      // the running copy took the message in
    NoReceiver,        // no copy answers at that handle (not there yet, or a stale handle)
    NoAcknowledgement  // it answered but did not acknowledge in time
};

// Posts message to the copy known by handle at the endpoint named name, and waits up to
// acknowledgement for it to be taken in.
TPostResult PostInstanceMessage(const QString& name, quint64 handle, quint32 message,
                                std::chrono::milliseconds acknowledgement);

}  // namespace os
