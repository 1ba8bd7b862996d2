#pragma once

namespace ui {
// True where the desktop shows tray icons at all.
bool TrayAvailable();
// Tray hosts of the StatusNotifierItem kind (KDE, AppIndicator) report single clicks only.
bool TrayReportsOnlySingleClicks();
}  // namespace ui
