// The UTF-16 view of the editor buffer. Input: the buffer's bytes (also read as UTF-16 units).
//
// - buffer -> view -> buffer gives back every byte string;
// - the view is what a plain character-by-character reading gives: each valid UTF-8 sequence
//   its character, every other byte (surrogate forms included) U+DC00 + byte;
// - any UTF-16 text -> buffer -> view -> buffer gives the same buffer again.

#include <QString>

#include "FuzzCheck.h"
#include "core/Utf16View.h"
#include "core/Utf8.h"

namespace {

QString ReferenceView(QByteArrayView buffer) {
    QString view;
    auto p = reinterpret_cast<const unsigned char*>(buffer.data());
    const auto end = p + buffer.size();
    while (p < end) {
        const utf8::TStep step = utf8::Next(p, end);
        if (step.kind == utf8::TSequence::Valid) {
            view += QString::fromUcs4(&step.codePoint, 1);
        } else {
            for (int i = 0; i < step.length; ++i) view += QChar(char16_t(0xDC00 + p[i]));
        }
        p += step.length;
    }
    return view;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView buffer(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString view = BufferToUtf16(buffer);
    FUZZ_CHECK(view == ReferenceView(buffer), fuzz::Hex(buffer));
    const QByteArray back = Utf16ToBuffer(view);
    FUZZ_CHECK(back == buffer, fuzz::Hex(buffer) + "\n  back " + fuzz::Hex(back));

    const QByteArray fromUnits = Utf16ToBuffer(fuzz::Units(buffer));
    FUZZ_CHECK(Utf16ToBuffer(BufferToUtf16(fromUnits)) == fromUnits, fuzz::Hex(buffer));
    return 0;
}
