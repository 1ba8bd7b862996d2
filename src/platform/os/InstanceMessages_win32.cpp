#include "platform/os/InstanceMessages.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QWidget>

#include <windows.h>

namespace os {
namespace {

// Every message taken from the user-interface thread's queue passes the receiver first, as
// an application-wide message hook; a handled one is not dispatched further.
class THook : public QAbstractNativeEventFilter {
  public:
    explicit THook(TMessageEndpoint::TReceiver& receiver) : receiver_(receiver) {}
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "windows_generic_MSG" || !receiver_) return false;
        TReceivedMessage received(static_cast<MSG*>(message)->message, -1);
        return receiver_(received);
    }

  private:
    TMessageEndpoint::TReceiver& receiver_;
};

THook* hook = nullptr;

}  // namespace

quint32 RegisterMessage(const QString& name) {
    return RegisterWindowMessageW(reinterpret_cast<LPCWSTR>(name.utf16()));
}

// Posted messages carry no answer.
// A posted message has no reply channel: the sender never waits.
bool TReceivedMessage::Acknowledge() {
    acknowledged_ = true;
    return true;
}

struct TMessageEndpoint::TConnection {};

TMessageEndpoint::TMessageEndpoint() = default;

TMessageEndpoint::~TMessageEndpoint() {
    Close();
}

// The main window is the endpoint; it exists once the window is created.
bool TMessageEndpoint::Open(const QString&) {
    return true;
}

quint64 TMessageEndpoint::Handle(QWidget* mainWindow) const {
    return quint64(mainWindow->winId());
}

void TMessageEndpoint::SetReceiver(TReceiver receiver) {
    receiver_ = std::move(receiver);
    if (!receiver_) return Close();
    if (!hook) {
        hook = new THook(receiver_);
        QCoreApplication::instance()->installNativeEventFilter(hook);
    }
}

void TMessageEndpoint::AcceptPending() {}
void TMessageEndpoint::ReadFrom(int) {}

void TMessageEndpoint::Close() {
    if (!hook) return;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeNativeEventFilter(hook);
    delete hook;
    hook = nullptr;
}

// PostMessage does not wait for the running copy. The running copy may take the foreground
// because this copy, which the user has just started, allows it to.
TPostResult PostInstanceMessage(const QString&, quint64 handle, quint32 message,
                                std::chrono::milliseconds) {
    const HWND window = reinterpret_cast<HWND>(handle);
    if (!handle || !IsWindow(window)) return TPostResult::NoReceiver;
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    AllowSetForegroundWindow(process);
    return PostMessageW(window, message, 0, 0) ? TPostResult::Acknowledged
                                               : TPostResult::NoReceiver;
}

}  // namespace os
