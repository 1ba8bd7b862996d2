/*
 * Reads and writes keys of an INI file, with section, key and value converted through the current
 * ANSI code page. Every read loads the whole file and looks up the value. Every write loads the
 * whole file, sets the value in the text and replaces the file's contents. Values are capped at
 * 2047 characters, defaults lose their trailing blanks, and integers and booleans are parsed from
 * or written as strings.
 */
#include "settings/IniFile.h"

#include "platform/os/CodePage.h"

#include "core/Error.h"
#include "platform/os/FileIO.h"
#include "settings/IniText.h"

namespace {

// The longest value the profile functions hand back.
constexpr qsizetype kMaxValueLength = 2047;

QString CutToMaxLength(QString value) {
    if (value.size() > kMaxValueLength) {
        value.truncate(kMaxValueLength);
        // A high surrogate left at the end would be half a character, so the text is cut one
        // further, to 2046.
        if (value.back().isHighSurrogate()) value.chop(1);
    }
    return value;
}

// Only spaces and tabs are trimmed, and only at the end.
QString WithoutTrailingBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && (text[end - 1] == u' ' || text[end - 1] == u'\t')) --end;
    return text.left(end);
}

}  // namespace

TIniFile::TIniFile(QString path) : path_(std::move(path)) {}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
    std::optional<QByteArray> value;
    // If the file is missing or unreadable, the default is used.
    if (const auto text = os::ReadWholeFile(path_))
        value = ini::FindValue(*text, ToAnsi(section), ToAnsi(key));
    return CutToMaxLength(value ? FromAnsi(*value) : WithoutTrailingBlanks(def));
}

int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
    // The read uses an empty default, so def is returned whenever ParseInteger yields no value.
    return ini::ParseInteger(ReadString(section, key, QString())).value_or(def);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
    // Any nonzero integer reads as true.
    return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
    const auto text = os::ReadWholeFile(path_);
    // A file that is there but cannot be read must not be replaced by a file of one key.
    const bool readable = text || !os::Exists(path_);
    const QByteArray changed =
        ini::WithValue(text.value_or(QByteArray()), ToAnsi(section), ToAnsi(key), ToAnsi(value));
    if (!readable || !os::ReplaceFileContents(path_, changed, nullptr))
        throw EPlatformError(QString("In %1 kann nicht geschrieben werden").arg(path_));
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
    // Booleans are stored as "1" and "0", which ReadBool reads back through ReadInteger.
    WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

QByteArray TIniFile::ToAnsi(const QString& text) {
    return TCodePage::Current().FromUnicode(text);
}

QString TIniFile::FromAnsi(QByteArrayView bytes) {
    return TCodePage::Current().ToUnicode(bytes);
}
