/*
 * Runs the Windows CharUpperBuffW and CharLowerBuffW over the buffer in pieces of at most 2^30
 * units, because those calls take their length as a DWORD.
 */
#include "platform/os/CaseMapping.h"

#include <windows.h>

#include <algorithm>

namespace os {

namespace {

template <typename Convert>
void InChunks(char16_t* units, qsizetype count, Convert convert) {
    // A count of 0 makes no call.
    constexpr qsizetype kChunk = 1 << 30;
    for (qsizetype done = 0; done < count; done += kChunk) {
        const qsizetype length = std::min(kChunk, count - done);
        convert(reinterpret_cast<LPWSTR>(units + done), static_cast<DWORD>(length));
    }
}

}  // namespace

void CharUpperBuff(char16_t* units, qsizetype count) {
    InChunks(units, count, CharUpperBuffW);
}

void CharLowerBuff(char16_t* units, qsizetype count) {
    InChunks(units, count, CharLowerBuffW);
}

}  // namespace os
