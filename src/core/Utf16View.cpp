/*
 * Converts between buffer bytes and their UTF-16 view; invalid bytes round-trip as U+DC00 + byte.
 */
#include "core/Utf16View.h"

#include "core/Utf16Codec.h"

QString BufferToUtf16(QByteArrayView buffer) {
    // One byte never gives more than one unit, so buffer.size() units always suffice.
    QString text(buffer.size(), Qt::Uninitialized);
    auto* units = reinterpret_cast<char16_t*>(text.data());
    text.resize(Utf8ToUtf16(buffer, TSurrogateForm::AsEscapedBytes, units));
    text.squeeze();
    return text;
}

QByteArray Utf16ToBuffer(QStringView text) {
    return Utf16ToUtf8(reinterpret_cast<const char*>(text.utf16()), text.size(), NativeUnitOrder(),
                       TLoneSurrogate::EscapedByteBack);
}
