#pragma once
// Helpers for tests of byte-level text conversions: literals with NUL bytes, readable
// failure output, code pages by name and random byte strings rich in the sequences that
// matter (multi-byte UTF-8, surrogate forms, truncated and invalid bytes).

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <map>
#include <random>
#include <string>

#include "platform/os/CodePage.h"

namespace test_bytes {

// A literal with all its bytes, NUL bytes included.
template <size_t N>
QByteArray Bytes(const char (&literal)[N]) {
    return QByteArray(literal, N - 1);
}

inline std::string Hex(const QByteArray& bytes) {
    if (bytes.size() > 200)
        return "(" + std::to_string(bytes.size()) + " bytes) " +
               bytes.first(100).toHex(' ').toStdString() + " ...";
    return bytes.toHex(' ').toStdString();
}

inline const TCodePage& CodePage(const char* name) {
    static std::map<std::string, TCodePage> cache;
    auto found = cache.find(name);
    if (found == cache.end()) found = cache.emplace(name, TCodePage::FromName(name)).first;
    return found->second;
}

inline QByteArray Utf16Le(QStringView text) {
    QByteArray bytes;
    for (const QChar unit : text)
        bytes.append(char(unit.unicode() & 0xFF)).append(char(unit.unicode() >> 8));
    return bytes;
}

inline QByteArray RandomFragment(std::mt19937& rng) {
    static const QByteArray fragments[] = {
        "a",
        " ",
        QByteArray(1, '\0'),
        "\r",
        "\n",
        "\xC3\xA4",
        "\xE2\x82\xAC",
        "\xE2\x80\xA8",
        "\xF0\x9F\x98\x80",
        "\xED\xA0\x80",
        "\xED\xBF\xBF",
        "\xEF\xBB\xBF",
        "\xC0\x80",
        "\xE0\x80\x80",
        "\xF4\x90\x80\x80",
        "\xE2\x82",
        "\xF0\x9F\x98",
        "\xC3",
        "\x80",
        "\xFF",
    };
    std::uniform_int_distribution<int> pick(0, std::size(fragments));
    const int choice = pick(rng);
    if (choice < int(std::size(fragments))) return fragments[choice];
    return QByteArray(1, char(std::uniform_int_distribution<int>(0, 255)(rng)));
}

}  // namespace test_bytes
