// The shared-slot reader on a slot file of any content. Input: the file. The payload is
// what the length field announces, cut to the bytes present and to the limit; a header cut
// short is an empty payload.

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QtEndian>

#include "FuzzCheck.h"
#include "platform/os/SharedSlots.h"

namespace {

QString SlotPath() {
    static const QString path = QDir::tempPath() + "/kp-fuzz-slot-" + QString::number(::getpid());
    return path;
}

QByteArray ExpectedPayload(QByteArrayView file) {
    if (file.size() < 4) return {};
    const quint32 length = qFromLittleEndian<quint32>(file.data());
    const qint64 wanted = std::min<qint64>({qint64(length), file.size() - 4, os::kMaxSlotPayload});
    return file.sliced(4, wanted).toByteArray();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView file(reinterpret_cast<const char*>(data), qsizetype(size));
    QFile slot(SlotPath());
    slot.remove();
    FUZZ_CHECK(
        slot.open(QIODevice::WriteOnly) && slot.write(file.data(), file.size()) == qint64(size),
        "cannot write " + SlotPath().toStdString());
    slot.close();
    const std::optional<QByteArray> payload = os::ReadSlotFile(SlotPath());
    FUZZ_CHECK(payload && *payload == ExpectedPayload(file), fuzz::Hex(file));
    slot.remove();
    return 0;
}
