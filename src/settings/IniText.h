#pragma once
// The text of an INI file as the Windows profile functions read and change it, on raw bytes
// so that every line the program does not change keeps its exact bytes.
//
// A line ends at LF, CR LF or a lone CR. "[name]" opens a section; "key=value" lines hold
// its values; lines starting with ';' are comments. Names match with ASCII letters in either
// case and blanks around them ignored; the first matching section, and in it the first
// matching key, win. Lines before the first section belong to none.

#include <QByteArray>
#include <QByteArrayView>
#include <QStringView>

#include <optional>

namespace ini {

// The value of key in section: blanks around it and one pair of enclosing single or double
// quotes removed, cut at a NUL byte. Nothing when the section or key is missing.
std::optional<QByteArray> FindValue(QByteArrayView text, QByteArrayView section,
                                    QByteArrayView key);

// The text with key in section set to value. An existing key line becomes "key=value"
// (its name spelled as in the file, its line end kept). A new key goes after the last
// non-blank line of its section, a new section at the end of the file; both end in CR LF,
// and a CR LF is added first where the text before them does not end in a line break.
QByteArray WithValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                     QByteArrayView value);

// A number as the settings file holds it: decimal with optional sign, or hexadecimal after
// "$", or after "0x"/"0X" when the text is longer than two characters; 32 bits, hexadecimal
// up to FFFFFFFF (wrapping into the negatives). Nothing for any other text.
std::optional<int> ParseInteger(QStringView text);

}  // namespace ini
