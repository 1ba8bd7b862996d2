/*
 * Plays the information sound through QApplication::beep, the platform's bell.
 */
#include "platform/ui/Sound.h"

#include <QApplication>

namespace ui {
void PlayInformationSound() {
    QApplication::beep();
}
}  // namespace ui
