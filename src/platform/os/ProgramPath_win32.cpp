/*
 * Asks Windows for the running program's module path and returns it with '/' separators; empty
 * when the call fails.
 */
#include "platform/os/ProgramPath.h"

#include <QDir>

#include <windows.h>

#include <vector>

namespace os {

QString ProgramFileName() {
    std::vector<wchar_t> buffer(MAX_PATH);
    for (;;) {
        const DWORD length =
            GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
        if (length == 0) return {};
        // A length equal to the buffer size means the path was cut short, so the buffer doubles
        // from MAX_PATH and the call is repeated.
        if (length < buffer.size()) {
            return QDir::fromNativeSeparators(
                QString::fromWCharArray(buffer.data(), static_cast<qsizetype>(length)));
        }
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace os
