/*
 * Implements the converter service with iconv. ByteTable asks iconv for the character of each byte
 * on its own. The two whole-text conversions run iconv through ConvertAll, a loop that grows the
 * output and lets a callback for each direction decide what to write for each sequence iconv
 * refuses. Each call opens its own TConverter, so no conversion state is shared between calls.
 * Refused input becomes a byte escape when reading into UTF-8, and the byte itself or '?' when
 * writing from it.
 */
#include <iconv.h>
#include <langinfo.h>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <clocale>

#include "core/Utf8.h"
#include "platform/os/CodePageSystem.h"

namespace {

// Owns one iconv descriptor from `from` to `to`. iconv_open reports failure as (iconv_t)-1, which
// IsOpen tests and the destructor skips. Copying is deleted so only the owner closes the handle.
class TConverter {
  public:
    TConverter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~TConverter() {
        if (IsOpen()) iconv_close(cd_);
    }
    TConverter(const TConverter&) = delete;
    TConverter& operator=(const TConverter&) = delete;

    bool IsOpen() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t Handle() const { return cd_; }

  private:
    iconv_t cd_;
};

constexpr size_t kFailed = static_cast<size_t>(-1);
// A result distinct from kUndefinedByte: the byte is not a whole character by itself.
constexpr char32_t kSeveralBytes = 0xFFFFFFFE;

// Resets the shift state, then converts the single byte to UTF-32LE. EILSEQ means the code page
// defines no character for it. Any other failure, such as EINVAL for a byte that needs more bytes,
// or output other than exactly one 4-byte unit, gives kSeveralBytes. The flush call collects what
// a stateful converter still holds.
char32_t CharacterOfByte(iconv_t cd, unsigned char byte) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char in = static_cast<char>(byte);
    char* inPos = &in;
    size_t inLeft = 1;
    char out[16];
    char* outPos = out;
    size_t outLeft = sizeof out;
    if (iconv(cd, &inPos, &inLeft, &outPos, &outLeft) == kFailed)
        return errno == EILSEQ ? codepage_system::kUndefinedByte : kSeveralBytes;
    iconv(cd, nullptr, nullptr, &outPos, &outLeft);
    if (outPos - out != 4) return kSeveralBytes;
    return qFromLittleEndian<quint32>(out);
}

// What to write for input the converter refuses, and how many input bytes that covers.
struct TRefusal {
    char replacement[4];
    int length;
    size_t skip;
};

// Writes `byte` alone in place of `skip` refused input bytes.
TRefusal ByteRefusal(char byte, size_t skip) {
    return TRefusal{{byte}, 1, skip};
}

void MakeRoom(QByteArray& out, qsizetype written, qsizetype needed) {
    // Grows to twice the size plus `needed`, so repeated growth stays amortised; e.g. size 100
    // with 98 written and 16 needed becomes 216.
    if (out.size() - written < needed) out.resize(2 * out.size() + needed);
}

// Runs the converter over the whole input; `refused` decides about each sequence the
// converter stops at (EILSEQ, or EINVAL for a truncated sequence at the end). The converter
// may have filled the output to its last byte when it stops, so the replacement gets room
// of its own.
template <class Refused>
QByteArray ConvertAll(iconv_t cd, QByteArrayView input, qsizetype sizeGuess, Refused refused) {
    QByteArray out(sizeGuess + 16, Qt::Uninitialized);
    qsizetype written = 0;
    // iconv takes char** for its input but only reads through it.
    char* in = const_cast<char*>(input.data());
    size_t inLeft = static_cast<size_t>(input.size());
    for (;;) {
        MakeRoom(out, written, 16);
        char* outPos = out.data() + written;
        size_t outLeft = static_cast<size_t>(out.size() - written);
        const bool flushing = inLeft == 0;  // a stateful converter may still owe bytes
        const size_t result = flushing ? iconv(cd, nullptr, nullptr, &outPos, &outLeft)
                                       : iconv(cd, &in, &inLeft, &outPos, &outLeft);
        // Saved at once because the following calls may change errno.
        const int error = errno;
        written = outPos - out.data();
        // Output full, also while flushing: the next pass grows the buffer and resumes where iconv
        // stopped.
        if (result == kFailed && error == E2BIG) continue;
        if (flushing) break;
        // Success consumes all input, so the next pass flushes.
        if (result != kFailed) continue;
        // The callback gets the rest of the input from the refused sequence on. Its skip must be
        // at least 1, or the loop would stop at the same byte forever.
        const TRefusal refusal = refused(in, inLeft);
        MakeRoom(out, written, refusal.length);
        std::copy_n(refusal.replacement, refusal.length, out.data() + written);
        written += refusal.length;
        in += refusal.skip;
        inLeft -= refusal.skip;
    }
    // Trims to the bytes written and releases the spare capacity.
    out.resize(written);
    out.squeeze();
    return out;
}

}  // namespace

namespace codepage_system {

QByteArray LocaleCharacterSet() {
    // newlocale reads the locale variables as setlocale(LC_CTYPE, "") would, without
    // changing the process's locale.
    locale_t locale = newlocale(LC_CTYPE_MASK, "", static_cast<locale_t>(nullptr));
    // Without a usable locale, the ASCII character set's name is reported.
    if (!locale) return "ANSI_X3.4-1968";
    QByteArray name = nl_langinfo_l(CODESET, locale);
    freelocale(locale);
    return name;
}

bool IsKnown(const QByteArray& name) {
    return TConverter("UTF-8", name.constData()).IsOpen();
}

// Gives nothing as soon as one byte is part of a longer character, so only code pages in which
// every byte stands alone get a table.
std::optional<std::array<char32_t, 256>> ByteTable(const QByteArray& name) {
    TConverter converter("UTF-32LE", name.constData());
    if (!converter.IsOpen()) return std::nullopt;
    std::array<char32_t, 256> table;
    for (int byte = 0; byte < 256; ++byte) {
        table[byte] = CharacterOfByte(converter.Handle(), static_cast<unsigned char>(byte));
        if (table[byte] == kSeveralBytes) return std::nullopt;
    }
    return table;
}

QByteArray MultiByteToUtf8(const QByteArray& name, QByteArrayView bytes) {
    TConverter converter("UTF-8", name.constData());
    return ConvertAll(
        converter.Handle(), bytes, bytes.size() + bytes.size() / 2, [](const char* in, size_t) {
            TRefusal escape{{}, 0, 1};
            const char32_t unit = kByteEscapeBase + static_cast<unsigned char>(*in);
            escape.length = int(utf8::Put(escape.replacement, unit) - escape.replacement);
            return escape;
        });
}

QByteArray Utf8ToMultiByte(const QByteArray& name, QByteArrayView utf8) {
    TConverter converter(name.constData(), "UTF-8");
    // The refused sequence is decoded: an invalid byte is written as itself, a byte escape as its
    // byte, and anything else (an unrepresentable character or a lone surrogate) as '?' for the
    // sequence's whole length.
    return ConvertAll(converter.Handle(), utf8, utf8.size(), [](const char* in, size_t left) {
        auto p = reinterpret_cast<const unsigned char*>(in);
        const utf8::TStep step = utf8::Next(p, p + left);
        if (step.kind == utf8::TSequence::Invalid) return ByteRefusal(*in, 1);
        const std::optional<char> escaped = EscapedByte(step);
        return ByteRefusal(escaped ? *escaped : '?', static_cast<size_t>(step.length));
    });
}

}  // namespace codepage_system
