#pragma once
// The desktop's sounds for the program's messages.

namespace ui {
// The information ("asterisk") sound; the bell where the desktop offers no sound theme.
void PlayInformationSound();
}  // namespace ui
