#pragma once
// Where the copies of the program on one desktop meet: the user's private runtime folder,
// and the name of the display that sets one desktop apart from another.

#include <QByteArray>
#include <QString>

namespace os {

// $XDG_RUNTIME_DIR when it is a private folder of this user, else /tmp/kestrapad-<uid>,
// created 0700 on first use. Empty when neither can be had: then no other copy can be found.
QString RuntimeDirectory();

// The same choice with its inputs given; the fallback folder is made below tmpRoot.
QString ChooseRuntimeDirectory(const QByteArray& xdgRuntimeDir, const QString& tmpRoot);

// True for a real folder (not a symbolic link) owned by this user that no one else may
// enter, list or write.
bool IsPrivateDirectory(const QString& path);

// The display this process shows its windows on, fit for a file name: WAYLAND_DISPLAY
// when set, else DISPLAY without its screen number (":0" and ":0.0" are one display).
QString DisplayTag();
QString DisplayTagOf(const QByteArray& waylandDisplay, const QByteArray& x11Display);

// Where a file of the given name lives for this display: "<runtime>/<name>.<display>".
// Empty when there is no runtime folder.
QString DisplayScopedPath(const QString& name);

}  // namespace os
