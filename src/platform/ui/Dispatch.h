#pragma once
// Every entry from the event loop runs through Dispatch: an error raised by a command
// ends that command and is shown in a message box; the program runs on.

#include <functional>

class QWidget;

namespace ui {
void Dispatch(QWidget* parent, const std::function<void()>& command);
}
