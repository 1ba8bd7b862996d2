#include "kpcl/kpcl_WideStrings.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string_view>

#include "platform/os/CaseMapping.h"

namespace {

// The case mappings are asked of the system once for all 65536 units; the transforms then
// cost one table look-up per unit.
struct CaseTables {
    std::array<char16_t, 0x10000> upper;
    std::array<char16_t, 0x10000> lower;
    std::array<char16_t, 0x10000> swapped;
    std::array<char16_t, 0x10000> capital;  // upper case of the lower case
};

constexpr char16_t kFirstSurrogate = 0xD800;
constexpr char16_t kPastSurrogates = 0xE000;

template <typename Convert>
void MapOutsideSurrogates(std::array<char16_t, 0x10000>& table, Convert convert) {
    for (std::size_t i = 0; i < table.size(); ++i) table[i] = static_cast<char16_t>(i);
    convert(table.data(), kFirstSurrogate);
    convert(table.data() + kPastSurrogates, qsizetype(table.size()) - kPastSurrogates);
}

std::unique_ptr<const CaseTables> BuildCaseTables() {
    auto tables = std::make_unique<CaseTables>();
    MapOutsideSurrogates(tables->upper, os::CharUpperBuff);
    MapOutsideSurrogates(tables->lower, os::CharLowerBuff);
    for (std::size_t i = 0; i < tables->upper.size(); ++i) {
        const char16_t upper = tables->upper[i];
        tables->swapped[i] = upper != i ? upper : tables->lower[i];
        tables->capital[i] = tables->upper[tables->lower[i]];
    }
    return tables;
}

const CaseTables& Tables() {
    static const std::unique_ptr<const CaseTables> tables = BuildCaseTables();
    return *tables;
}

char16_t* Writable(QString& text) {
    return reinterpret_cast<char16_t*>(text.data());
}

std::u16string_view Units(QStringView text) {
    return {text.utf16(), static_cast<std::size_t>(text.size())};
}

// Runs a rewrite that never writes ahead of the unit it reads: in the text's own buffer when
// no one shares it, so a caller that hands over a 100 MB text needs no second buffer.
template <typename Rewrite>
QString RewriteForward(QString text, Rewrite rewrite) {
    const qsizetype size = text.size();
    const bool ownBuffer = text.isDetached();
    QString output = ownBuffer ? std::move(text) : QString(size, Qt::Uninitialized);
    char16_t* const out = Writable(output);
    const char16_t* const in = ownBuffer ? out : Units(text).data();
    output.truncate(rewrite(in, in + size, out) - out);
    return output;
}

QString Mapped(QString text, const std::array<char16_t, 0x10000>& table) {
    return RewriteForward(std::move(text), [&table](auto in, auto end, auto out) {
        return std::transform(in, end, out, [&table](char16_t unit) { return table[unit]; });
    });
}

// Expands the tabs of units[0, size) into `count` spaces each, the result ending at
// units + grownSize. Walking backwards reads every unit before its place is overwritten.
void ExpandTabsBackwards(char16_t* const units, qsizetype size, qsizetype grownSize, quint8 count) {
    const char16_t* in = units + size;
    char16_t* out = units + grownSize;
    while (out != in) {  // equal once no tab is left before them
        const char16_t* runStart =
            std::find(std::make_reverse_iterator(in),
                      std::make_reverse_iterator<const char16_t*>(units), u'\t')
                .base();
        out = std::copy_backward(runStart, in, out) - count;
        std::fill_n(out, count, u' ');
        in = runStart - 1;
    }
}

}  // namespace

char16_t kpWideStrings::ToUpper(char16_t unit) {
    return Tables().upper[unit];
}

char16_t kpWideStrings::ToLower(char16_t unit) {
    return Tables().lower[unit];
}

QString kpWideStrings::UpperCase(QString text) {
    return Mapped(std::move(text), Tables().upper);
}

QString kpWideStrings::LowerCase(QString text) {
    return Mapped(std::move(text), Tables().lower);
}

QString kpWideStrings::SwapCase(QString text) {
    return Mapped(std::move(text), Tables().swapped);
}

QString kpWideStrings::Capitalize(QString text) {
    const CaseTables& tables = Tables();
    return RewriteForward(std::move(text), [&tables](auto in, auto end, auto out) {
        bool startsWord = true;  // the first unit counts as following a delimiter
        for (; in != end; ++in) {
            const char16_t unit = *in;
            const bool delimiter = IsDelimiter(unit);
            *out++ = delimiter ? unit : startsWord ? tables.capital[unit] : tables.lower[unit];
            startsWord = delimiter;
        }
        return out;
    });
}

QString kpWideStrings::TabsToSpaces(QString text, quint8 count) {
    const std::u16string_view units = Units(text);
    const qsizetype tabs = std::count(units.begin(), units.end(), u'\t');
    if (tabs == 0 || count == 0) return text;
    if (count == 1) {
        char16_t* const writable = Writable(text);  // detaches a shared text
        std::replace(writable, writable + text.size(), u'\t', u' ');
        return text;
    }
    const qsizetype size = text.size();
    text.resize(size + tabs * (count - 1));  // keeps the units, detaching a shared text
    ExpandTabsBackwards(Writable(text), size, text.size(), count);
    return text;
}

QString kpWideStrings::SpacesToTabs(QString text, quint8 count) {
    if (count == 0) return text;
    return RewriteForward(std::move(text), [count](auto in, auto end, auto out) {
        while (in != end) {
            const char16_t* run = std::find(in, end, u' ');
            out = std::copy(in, run, out);
            in = std::find_if(run, end, [](char16_t unit) { return unit != u' '; });
            out = std::fill_n(out, (in - run) / count, u'\t');
            out = std::fill_n(out, (in - run) % count, u' ');
        }
        return out;
    });
}

qint32 kpWideStrings::CountWords(QStringView text) {
    // Branch-free: a word starts wherever a delimiter is followed by a non-delimiter.
    static const std::array<quint8, 128> delimiters = [] {
        std::array<quint8, 128> table{};
        for (char16_t unit = 0; unit < table.size(); ++unit) table[unit] = IsDelimiter(unit);
        return table;
    }();
    qint64 words = 0;
    unsigned previous = 1;  // the text starts after a delimiter
    for (const char16_t unit : Units(text)) {
        const unsigned delimiter = delimiters[std::min<unsigned>(unit, 127)];  // U+007F is none
        words += previous & ~delimiter;
        previous = delimiter;
    }
    return static_cast<qint32>(words);
}

void kpWideStrings::LeadingSpacesToTabs(quint8 count, QStringList& lines) {
    if (count == 0) return;
    for (QString& line : lines) {
        const qsizetype spaces =
            std::find_if(line.cbegin(), line.cend(), [](QChar c) { return c != u' '; }) -
            line.cbegin();
        if (spaces < count) continue;
        const qsizetype tabs = spaces / count;
        std::fill_n(Writable(line), tabs, u'\t');
        line.remove(tabs, tabs * (count - 1));
    }
}
