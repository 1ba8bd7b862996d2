/*
 * Keeps each shared slot in a named mapping backed by the paging file, holding the 4-byte length
 * and then the payload. The writer creates the mapping, or opens it when it exists, and copies
 * only when the mapped region is big enough; the reader opens an existing mapping read-only and
 * copies the payload out.
 */
#include "platform/os/SharedSlots.h"

#include <windows.h>

#include <algorithm>
#include <cstring>

namespace os {

// A named file mapping on the paging file. The mapping handle is never closed, so the slot
// lives as long as this process.
bool WriteSharedSlot(const QString& name, QByteArrayView payload) {
    const auto length = static_cast<DWORD>(payload.size());
    const HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                              length + 4, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!mapping) return false;
    void* view = MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, 0);
    if (!view) return false;
    MEMORY_BASIC_INFORMATION region{};
    const bool fits =
        VirtualQuery(view, &region, sizeof region) != 0 && region.RegionSize >= SIZE_T(length) + 4;
    if (fits) {
        std::memcpy(view, &length, 4);  // x86 and ARM Windows are little-endian
        std::memcpy(static_cast<char*>(view) + 4, payload.data(), length);
    }
    UnmapViewOfFile(view);
    return fits;
}

std::optional<QByteArray> ReadSharedSlot(const QString& name) {
    const HANDLE mapping =
        OpenFileMappingW(FILE_MAP_READ, FALSE, reinterpret_cast<LPCWSTR>(name.utf16()));
    if (!mapping) return std::nullopt;
    std::optional<QByteArray> payload;
    if (const void* view = MapViewOfFile(mapping, FILE_MAP_READ, 0, 0, 0)) {
        MEMORY_BASIC_INFORMATION region{};
        if (VirtualQuery(view, &region, sizeof region) != 0 && region.RegionSize >= 4) {
            DWORD length = 0;
            std::memcpy(&length, view, 4);
            const SIZE_T present = region.RegionSize - 4;
            const auto size = static_cast<qsizetype>(
                std::min<SIZE_T>({SIZE_T(length), present, SIZE_T(kMaxSlotPayload)}));
            payload = QByteArray(static_cast<const char*>(view) + 4, size);
        }
        UnmapViewOfFile(view);
    }
    CloseHandle(mapping);
    return payload;
}

}  // namespace os
