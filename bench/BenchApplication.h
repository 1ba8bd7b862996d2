#pragma once
// The one application object of the benchmark process, on the offscreen platform.

#include <QApplication>

inline void EnsureApplication() {
    static int argc = 1;
    static char name[] = "kp_bench";
    static char* argv[] = {name, nullptr};
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication app(argc, argv);
}
