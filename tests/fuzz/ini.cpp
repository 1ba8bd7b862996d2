// The INI engine: a value written into any text reads back, a second write of it changes
// nothing, and every other key keeps its value. Input: a byte choosing section and key, the
// value up to a NUL byte (only its plain characters are used), then the text.

#include <QString>
#include <iterator>

#include "FuzzCheck.h"
#include "settings/IniText.h"

namespace {

const char* const kSections[] = {"Main", "Other", "Last Files", "main2"};
const char* const kKeys[] = {"k", "Key2", "x y", "Zeilennummer"};

// Characters a value keeps through write and read: no blanks at its ends, no quotes, no
// line break, no NUL.
QByteArray PlainValue(QByteArrayView raw) {
    QByteArray value;
    for (const char c : raw)
        if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'z') || c == ' ' || c == '=' || c == ';')
            value.append(c);
    return value.trimmed();
}

std::string Describe(QByteArrayView text, const char* section, const char* key) {
    return std::string("[") + section + "] " + key + " in " + fuzz::Hex(text);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::TInput input(data, size);
    const uint8_t choice = input.Byte();
    const char* section = kSections[choice % std::size(kSections)];
    const char* key = kKeys[(choice / std::size(kSections)) % std::size(kKeys)];
    const QByteArray value = PlainValue(input.Field('\0'));
    const QByteArrayView text = input.Rest();

    const QByteArray written = ini::WithValue(text, section, key, value);
    const std::optional<QByteArray> read = ini::FindValue(written, section, key);
    FUZZ_CHECK(read && *read == value, Describe(text, section, key) + "\n  wrote " +
                                           value.toStdString() + " into " + fuzz::Hex(written));
    FUZZ_CHECK(ini::WithValue(written, section, key, value) == written,
               Describe(text, section, key) + "\n  second write changed " + fuzz::Hex(written));
    for (const char* otherSection : kSections)
        for (const char* otherKey : kKeys) {
            if (otherSection == section && otherKey == key) continue;
            FUZZ_CHECK(ini::FindValue(written, otherSection, otherKey) ==
                           ini::FindValue(text, otherSection, otherKey),
                       Describe(text, otherSection, otherKey) + "\n  changed by writing " +
                           section + "/" + key + ": " + fuzz::Hex(written));
        }
    ini::ParseInteger(QString::fromLatin1(text.first(std::min<qsizetype>(text.size(), 40))));
    return 0;
}
