#pragma once
// Window helpers of the utility library: class methods only, never instantiated.

class QWidget;

class kpForms {
  public:
    kpForms() = delete;

    // Brings the top-level window to the foreground: restored when minimised, raised above
    // the other windows and given the keyboard focus, also when the desktop would rather
    // not let a background program do so.
    static void ForceForeground(QWidget* window);
};
