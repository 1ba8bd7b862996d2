/*
 * Thin forwarders to the os shared-slot functions; ReadString moves data into result only when a
 * slot was read.
 */
#include "kpcl/kpcl_MemoryMappedFile.h"

#include "platform/os/SharedSlots.h"

void kpMemoryMappedFile::WriteString(const QString& name, const QByteArray& data) {
    os::WriteSharedSlot(name, data);
}

void kpMemoryMappedFile::ReadString(const QString& name, QByteArray& result) {
    if (std::optional<QByteArray> data = os::ReadSharedSlot(name)) result = std::move(*data);
}
