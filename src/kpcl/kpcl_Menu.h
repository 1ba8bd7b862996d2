#pragma once

class QAction;

class kpMenu {
  public:
    kpMenu() = delete;
    // Moves a menu-bar item to the right end of its bar; false when the bar cannot take it
    // (a native menu bar), and the item keeps its ordinary place.
    static bool RightJustifyItem(QAction* item);
};
