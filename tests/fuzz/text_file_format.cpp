// The text file format in many code pages: a file read and written again (the tab saved
// unedited), and saved a second time. Input: one byte choosing the code page, then the file.
//
// - In UTF-8 and single-byte code pages, and in the multi-byte code pages whose converter
//   maps characters one to one, the bytes come back unchanged whenever the file's breaks are
//   uniform; a UTF-16 file does when it is little-endian with an even length. (The system's
//   BIG5 reads F9 FA and A2 7E as the same character, for one.)
// - A second save writes what the first one did, except where a byte the converter refused
//   can join its new neighbours: in ISO-2022 and UTF-7 it is written into a stream of escape
//   sequences, and where the converter reads two byte sequences as one character (CP932,
//   BIG5) the character after it may be written with other bytes. There only the absence of
//   faults is checked.
// - The 8-bit strings of file names and settings come back from UTF-16 unchanged where the
//   bytes do.

#include <QByteArray>
#include <algorithm>
#include <iterator>
#include <vector>

#include "FuzzCheck.h"
#include "platform/editor/TextFileFormat.h"
#include "platform/os/CodePage.h"

namespace {

struct TPage {
    const char* name;
    bool exact;  // unedited bytes come back unchanged
};

bool HasShiftStates(const char* name) {
    return QByteArray(name).startsWith("ISO-2022") || QByteArray(name) == "UTF-7";
}

bool HasRefusedBytes(const QByteArray& file, const TCodePage& codePage) {
    const QString text = codePage.ToUnicode(file);
    return std::any_of(text.begin(), text.end(), [](QChar unit) {
        return unit.unicode() >= 0xDC00 && unit.unicode() <= 0xDCFF;
    });
}

// Whether a second save must write what the first one did.
bool IsStable(const TPage& page, const QByteArray& file, const TCodePage& codePage) {
    if (HasShiftStates(page.name)) return false;
    return page.exact || !HasRefusedBytes(file, codePage);
}

const TPage kPages[] = {
    {"UTF-8", true},      {"CP1252", true},       {"ISO-8859-8", true},   {"ISO-8859-1", true},
    {"CP1250", true},     {"CP1251", true},       {"CP1253", true},       {"CP1255", true},
    {"CP1256", true},     {"CP437", true},        {"CP850", true},        {"KOI8-R", true},
    {"ISO-8859-7", true}, {"ISO-8859-11", true},  {"TIS-620", true},      {"CP874", true},
    {"MACINTOSH", true},  {"CP1258", true},       {"IBM037", true},       {"IBM273", true},
    {"ARMSCII-8", true},  {"VISCII", true},       {"EUC-JP", true},       {"BIG5", false},
    {"GBK", true},        {"EUC-KR", true},       {"SHIFT_JIS", false},   {"CP932", false},
    {"GB18030", false},   {"BIG5-HKSCS", false},  {"EUC-TW", false},      {"CP949", false},
    {"JOHAB", false},     {"ISO-2022-JP", false}, {"ISO-2022-KR", false}, {"UTF-16", false},
    {"UTF-7", false},     {"TCVN", false},
};

const TCodePage& PageAt(int index) {
    static std::vector<TCodePage> pages = [] {
        std::vector<TCodePage> made;
        for (const TPage& page : kPages) made.push_back(TCodePage::FromName(page.name));
        return made;
    }();
    return pages[index];
}

enum : unsigned { kLF = 1, kCR = 2, kSeparator = 4 };

// The kinds of break in text as the reader splits it: U+2028, then CR, then LF.
unsigned BreakKinds(QByteArrayView text) {
    unsigned kinds = 0;
    for (qsizetype i = 0; i < text.size();) {
        unsigned parts = 0;
        if (text.sliced(i).startsWith("\xE2\x80\xA8")) parts |= kSeparator, i += 3;
        if (i < text.size() && text[i] == '\r') parts |= kCR, ++i;
        if (i < text.size() && text[i] == '\n') parts |= kLF, ++i;
        if (parts == 0)
            ++i;
        else
            kinds |= 1u << parts;
    }
    return kinds;
}

// Uniform breaks, each written back as it was read.
bool KeepsBreaks(QByteArrayView converted, bool unicode) {
    const unsigned kinds = BreakKinds(converted);
    if (kinds == 0) return true;
    for (const unsigned parts : {unsigned(kLF), unsigned(kCR), unsigned(kCR | kLF)})
        if (kinds == 1u << parts) return true;
    return unicode && kinds == 1u << kSeparator;
}

bool IsExactFile(QByteArrayView file, const TCodePage& codePage, bool exactPage) {
    const bool littleEndian = file.startsWith("\xFF\xFE");
    if (littleEndian) {
        if (file.size() % 2 != 0) return false;
        return KeepsBreaks(fuzz::Units(file.sliced(2)).toUtf8(), true);
    }
    if (file.startsWith("\xFE\xFF") || !exactPage) return false;
    return KeepsBreaks(codePage.ToUtf8(file), false);
}

QByteArray Save(const TDecodedText& decoded, const TCodePage& codePage) {
    return EncodeTextFile(decoded.buffer, decoded.format, decoded.style, codePage);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TInput input(data, size);
    const int index = input.Byte() % std::size(kPages);
    const TCodePage& codePage = PageAt(index);
    const QByteArray file = input.Rest().toByteArray();
    const std::string about = std::string(kPages[index].name) + ": " + fuzz::Hex(file);

    const TDecodedText decoded = DecodeTextFile(file, codePage);
    const QByteArray saved = Save(decoded, codePage);
    if (IsExactFile(file, codePage, kPages[index].exact))
        FUZZ_CHECK(saved == file, about + "\n  saved, " + fuzz::Difference(file, saved));
    const QByteArray savedAgain = Save(DecodeTextFile(saved, codePage), codePage);
    FUZZ_CHECK(savedAgain == saved || !IsStable(kPages[index], file, codePage),
               about + "\n  second save, " + fuzz::Difference(saved, savedAgain));

    if (kPages[index].exact) {
        const QByteArray back = codePage.FromUnicode(codePage.ToUnicode(file));
        FUZZ_CHECK(back == file, about + "\n  through UTF-16, " + fuzz::Difference(file, back));
    }
    return 0;
}
