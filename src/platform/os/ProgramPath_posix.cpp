/*
 * Finds the running program's file through the /proc/self/exe link and decodes its bytes as a file
 * name.
 */
#include "platform/os/ProgramPath.h"

#include "platform/os/CodePage.h"

#include <unistd.h>

#include <vector>

namespace os {

QString ProgramFileName() {
    std::vector<char> buffer(4096);
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0) return {};
        // readlink reports no truncation, so a result that fills the buffer is retried with twice
        // the room: 4096, then 8192.
        if (static_cast<size_t>(length) < buffer.size())
            return FileNameFromBytes(QByteArray(buffer.data(), length));
        buffer.resize(buffer.size() * 2);
    }
}

}  // namespace os
