// The wide-string transforms against plain references built on the system's case mapping.
// Input: a byte with the count of spaces per tab, then the text as UTF-16 units. Each
// transform runs both on a shared copy and on a text it may rewrite in place.

#include <QStringList>
#include <functional>

#include "FuzzCheck.h"
#include "kpcl/kpcl_WideStrings.h"
#include "platform/os/CaseMapping.h"

namespace {

// Maps a single UTF-16 unit through the system's upper-case mapping by passing it as a one-unit
// buffer. A surrogate half is therefore mapped on its own, which gives the unit-by-unit reference
// the transforms are held to.
char16_t Upper(char16_t unit) {
    os::CharUpperBuff(&unit, 1);
    return unit;
}
// The lower-case counterpart of Upper. It also works on one unit at a time.
char16_t Lower(char16_t unit) {
    os::CharLowerBuff(&unit, 1);
    return unit;
}

// Takes the text by value, so the caller's string is never changed. It replaces each unit with
// map(unit).
template <class Map>
QString EachUnit(QString text, Map map) {
    for (QChar& unit : text) unit = QChar(map(unit.unicode()));
    return text;
}

// Reference for Capitalize. It lowers every unit, then raises each non-delimiter that opens the
// text or follows a delimiter. For example, "aB c" first becomes "ab c" and then "Ab C".
QString Capitalized(const QString& text) {
    QString result = EachUnit(text, Lower);
    bool startsWord = true;
    for (QChar& unit : result) {
        const bool delimiter = kpWideStrings::IsDelimiter(unit.unicode());
        if (!delimiter && startsWord) unit = QChar(Upper(unit.unicode()));
        startsWord = delimiter;
    }
    return result;
}

// Every maximal run of spaces: as many tabs as `count` fits, the rest spaces.
QString RunsToTabs(const QString& text, int count, bool leadingOnly) {
    QString result;
    qsizetype i = 0;
    while (i < text.size()) {
        qsizetype run = 0;
        while (i + run < text.size() && text[i + run] == u' ') ++run;
        // A unit that is not a space is copied. When leadingOnly is set, a run of spaces that does
        // not start at index 0 is also copied unchanged, so only a line's leading run is
        // converted.
        if (run == 0 || (leadingOnly && i > 0)) {
            result += run == 0 ? QString(text[i]) : text.mid(i, run);
            i += std::max<qsizetype>(run, 1);
            continue;
        }
        // With count 4, a run of 6 spaces becomes 1 tab and 2 spaces. Callers never pass count 0,
        // which would divide by zero.
        result += QString(run / count, u'\t') + QString(run % count, u' ');
        i += run;
    }
    return result;
}

// Reference for CountWords. It counts each place where a non-delimiter follows a delimiter or
// opens the text.
qint32 Words(const QString& text) {
    qint32 words = 0;
    bool inWord = false;
    for (const QChar unit : text) {
        const bool delimiter = kpWideStrings::IsDelimiter(unit.unicode());
        if (!delimiter && !inWord) ++words;
        inWord = !delimiter;
    }
    return words;
}

// Runs the transform twice. The first run gets an implicitly shared copy, which the transform must
// not alter. The second gets a detached copy moved in, so an implementation that rewrites its
// argument in place is exercised too.
void Check(const char* name, const QString& text, std::function<QString(QString)> transform,
           const QString& expected) {
    const QString shared = text;
    const QString fromShared = transform(shared);
    QString own = text;
    own.detach();
    const QString fromOwn = transform(std::move(own));
    FUZZ_CHECK(fromShared == expected && fromOwn == expected,
               std::string(name) + " of " +
                   fuzz::Hex(QByteArrayView(reinterpret_cast<const char*>(text.utf16()),
                                            2 * text.size())));
    FUZZ_CHECK(shared == text, std::string(name) + " changed a shared text");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // The spaces-per-tab count is from 0 to 9. For 0, the expected result of each tab transform is
    // the unchanged text.
    const quint8 count = data[0] % 10;
    const QString text = fuzz::Units(QByteArrayView(data + 1, qsizetype(size - 1)));
    using kp = kpWideStrings;

    Check("UpperCase", text, kp::UpperCase, EachUnit(text, Upper));
    Check("LowerCase", text, kp::LowerCase, EachUnit(text, Lower));
    // Reference for SwapCase. A unit whose upper-case form differs from it is raised; every other
    // unit is lowered.
    Check("SwapCase", text, kp::SwapCase, EachUnit(text, [](char16_t unit) {
              return Upper(unit) != unit ? Upper(unit) : Lower(unit);
          }));
    Check("Capitalize", text, kp::Capitalize, Capitalized(text));
    Check(
        "TabsToSpaces", text, [count](QString t) { return kp::TabsToSpaces(std::move(t), count); },
        count == 0 ? text : QString(text).replace(u'\t', QString(count, u' ')));
    Check(
        "SpacesToTabs", text, [count](QString t) { return kp::SpacesToTabs(std::move(t), count); },
        count == 0 ? text : RunsToTabs(text, count, false));
    FUZZ_CHECK(kp::CountWords(text) == Words(text), "CountWords");

    // LeadingSpacesToTabs rewrites the list in place. The expected list converts only the leading
    // run of each line split at LF.
    QStringList lines = text.split(u'\n'), expected = lines;
    if (count != 0)
        for (QString& line : expected) line = RunsToTabs(line, count, true);
    kp::LeadingSpacesToTabs(count, lines);
    FUZZ_CHECK(lines == expected, "LeadingSpacesToTabs");
    return 0;
}
