// Reading and writing 100 MB text files, each beside a plain copy of the same bytes in the
// same run: memcpy into memory already in use, and a copy into a new array (which, like
// every decode, pays for fresh pages).
//
// glibc maps each 100 MB result freshly and returns it on free, so every iteration pays
// the first touch of its pages; on virtual machines that cost can dwarf the conversion.
// To see the conversion itself, keep freed memory in the heap:
//   GLIBC_TUNABLES=glibc.malloc.mmap_max=0:glibc.malloc.trim_threshold=8000000000 \
//       build/bench/kp_bench --benchmark_min_time=0.5

#include <benchmark/benchmark.h>

#include <QString>
#include <cstring>
#include <vector>

#include "core/Utf16View.h"
#include "platform/editor/TextFileFormat.h"

namespace {

// 104 857 600 bytes, a binary 100 MiB.
constexpr qsizetype kFileSize = 100 * 1024 * 1024;

// The enumerator values index the five-slot caches in File and Decoded, so the order and count
// must stay in step with them and with MakeFile.
enum class TInput { Utf8, Cp1252, Utf16Le, Utf16Be, MixedBreaks };

// The empty entry yields empty lines. Every other entry mixes ASCII with characters that CP1252
// can encode, such as umlauts, €, – and „“.
const char* const kLatinLines[] = {
    "Der Bär läuft über die Straße, während die Vögel im Garten singen – schön!",
    "Kestrapad öffnet Dateien in Registerkarten und speichert sie später wieder.",
    "Preis: 12,50 € für die „Übersetzung“ samt Größenangabe; Rabatt ausgeschlossen.",
    "The quick brown fox jumps over the lazy dog 0123456789 times a day.",
    "\tif (zähler < 10) { return wert; }  // Kommentar mit Umlauten äöü ÄÖÜ ß",
    "",
};
// The emoji lies outside the Basic Multilingual Plane, so it takes two UTF-16 units (a surrogate
// pair).
const char* const kWideLine = "日本語のテキストも少し混ざっています。Ελληνικά και русский текст. 😀";

QString SampleText(qsizetype unitsWanted, bool latinOnly, QStringView lineBreak) {
    QString text;
    text.reserve(unitsWanted + 200);
    for (int line = 0; text.size() < unitsWanted; ++line) {
        const bool wide = !latinOnly && line % 7 == 6;
        text += QString::fromUtf8(wide ? kWideLine : kLatinLines[line % std::size(kLatinLines)]);
        text += lineBreak;
    }
    return text;
}

QByteArray MixedBreaksFile() {
    QByteArray file;
    file.reserve(kFileSize + 200);
    const char* const breaks[] = {"\r\n", "\n", "\r\n", "\r"};
    for (int line = 0; file.size() < kFileSize; ++line)
        file.append(kLatinLines[line % std::size(kLatinLines)]).append(breaks[line % 4]);
    return file;
}

QByteArray Utf16File(bool bigEndian) {
    // kFileSize / 2 units of two bytes each give about kFileSize bytes after the two-byte byte
    // order mark (FE FF big-endian, FF FE little-endian).
    const QString text = SampleText(kFileSize / 2, false, u"\r\n");
    QByteArray file = bigEndian ? QByteArray("\xFE\xFF") : QByteArray("\xFF\xFE");
    file.reserve(2 + 2 * text.size());
    for (const QChar unit : text) {
        // Each unit is split into its high and low byte. Surrogate halves are written unit by unit
        // like any other unit.
        const char high = char(unit.unicode() >> 8), low = char(unit.unicode() & 0xFF);
        bigEndian ? file.append(high).append(low) : file.append(low).append(high);
    }
    return file;
}

QByteArray MakeFile(TInput input) {
    switch (input) {
        case TInput::Utf8:
            // The UTF-8 size is whatever the encoding makes of 90% of kFileSize units, since
            // non-ASCII characters take two to four bytes.
            return SampleText(kFileSize * 9 / 10, false, u"\n").toUtf8();
        case TInput::Cp1252:
            // latinOnly keeps the wide line out of the CP1252 encoder.
            return TCodePage::FromName("CP1252").FromUnicode(SampleText(kFileSize, true, u"\r\n"));
        case TInput::Utf16Le:
            return Utf16File(false);
        case TInput::Utf16Be:
            return Utf16File(true);
        case TInput::MixedBreaks:
            return MixedBreaksFile();
    }
    return {};
}

const TCodePage& CodePageOf(TInput input) {
    static const TCodePage utf8 = TCodePage::FromName("UTF-8");
    static const TCodePage cp1252 = TCodePage::FromName("CP1252");
    // Only Cp1252 gets its own code page. Every other input, including the UTF-16 files, is passed
    // UTF-8.
    return input == TInput::Cp1252 ? cp1252 : utf8;
}

const QByteArray& File(TInput input) {
    static std::vector<QByteArray> files(5);
    QByteArray& file = files[int(input)];
    // Built on first request and reused afterwards. An input whose file came out empty would be
    // rebuilt on every call.
    if (file.isEmpty()) file = MakeFile(input);
    return file;
}

const TDecodedText& Decoded(TInput input) {
    static std::vector<TDecodedText> decoded(5);
    TDecodedText& text = decoded[int(input)];
    // The same lazy cache, keyed on an empty buffer. Building it also builds the file through
    // File.
    if (text.buffer.isEmpty()) text = DecodeTextFile(File(input), CodePageOf(input));
    return text;
}

void SetProcessed(benchmark::State& state, qsizetype bytes) {
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}

void BM_Memcpy(benchmark::State& state, TInput input) {
    const QByteArray& file = File(input);
    // The target is allocated and touched once, outside the loop, so the loop copies into pages
    // that are already mapped.
    QByteArray target(file.size(), '\0');
    for (auto _ : state) {
        std::memcpy(target.data(), file.constData(), file.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetProcessed(state, file.size());
}

void BM_CopyToNewArray(benchmark::State& state, TInput input) {
    const QByteArray& file = File(input);
    for (auto _ : state) {
        // Allocates fresh memory in every iteration, so this includes the first-touch cost that
        // decoding also pays.
        QByteArray copy(file.constData(), file.size());
        benchmark::DoNotOptimize(copy.constData());
    }
    SetProcessed(state, file.size());
}

void BM_Decode(benchmark::State& state, TInput input) {
    const QByteArray& file = File(input);
    for (auto _ : state) {
        TDecodedText text = DecodeTextFile(file, CodePageOf(input));
        benchmark::DoNotOptimize(text.buffer.constData());
    }
    SetProcessed(state, file.size());
}

// Decoding from a view must copy even bytes that need no change.
void BM_DecodeView(benchmark::State& state, TInput input) {
    // A view over the cached array. Only the UTF-8 case is registered.
    const QByteArrayView file = File(input);
    for (auto _ : state) {
        TDecodedText text = DecodeTextFile(file, CodePageOf(input));
        benchmark::DoNotOptimize(text.buffer.constData());
    }
    SetProcessed(state, file.size());
}

void BM_Encode(benchmark::State& state, TInput input) {
    const TDecodedText& text = Decoded(input);
    for (auto _ : state) {
        QByteArray file = EncodeTextFile(text.buffer, text.format, text.style, CodePageOf(input));
        benchmark::DoNotOptimize(file.constData());
    }
    // Throughput counts the file's bytes, not the decoded buffer's, so encode and decode figures
    // line up.
    SetProcessed(state, File(input).size());
}

void BM_BufferToUtf16(benchmark::State& state) {
    const TDecodedText& text = Decoded(TInput::Utf8);
    for (auto _ : state) benchmark::DoNotOptimize(BufferToUtf16(text.buffer).data());
    SetProcessed(state, text.buffer.size());
}

void BM_Utf16ToBuffer(benchmark::State& state) {
    const QString view = BufferToUtf16(Decoded(TInput::Utf8).buffer);
    for (auto _ : state) benchmark::DoNotOptimize(Utf16ToBuffer(view).data());
    SetProcessed(state, Decoded(TInput::Utf8).buffer.size());
}

// Registers one case per input, with the input as the name suffix. The last line has no semicolon,
// so the caller's own semicolon ends it.
#define KP_TEXT_BENCH(name)                                                           \
    BENCHMARK_CAPTURE(name, utf8, TInput::Utf8)->Unit(benchmark::kMillisecond);       \
    BENCHMARK_CAPTURE(name, cp1252, TInput::Cp1252)->Unit(benchmark::kMillisecond);   \
    BENCHMARK_CAPTURE(name, utf16le, TInput::Utf16Le)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(name, utf16be, TInput::Utf16Be)->Unit(benchmark::kMillisecond); \
    BENCHMARK_CAPTURE(name, mixed_breaks, TInput::MixedBreaks)->Unit(benchmark::kMillisecond)

KP_TEXT_BENCH(BM_Memcpy);
KP_TEXT_BENCH(BM_CopyToNewArray);
KP_TEXT_BENCH(BM_Decode);
BENCHMARK_CAPTURE(BM_DecodeView, utf8, TInput::Utf8)->Unit(benchmark::kMillisecond);
KP_TEXT_BENCH(BM_Encode);
BENCHMARK(BM_BufferToUtf16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Utf16ToBuffer)->Unit(benchmark::kMillisecond);

}  // namespace
