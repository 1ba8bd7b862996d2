/*
 * Reads and rewrites INI text as raw bytes without decoding it. LineCursor cuts the text into
 * lines, Parse sorts each line into a section header, a key line or other, and Locate walks them
 * to find the wanted key or where it would go. FindValue and WithValue both start from Locate, so
 * reading and writing agree on which line counts. ParseInteger turns a value's text into an int
 * through ParseHex or ParseDecimal, both built on ParseDigits.
 */
#include "settings/IniText.h"

#include <limits>

namespace ini {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

// Only space and tab count as blanks; other control bytes stay part of the text.
QByteArrayView Trimmed(QByteArrayView s) {
    while (!s.isEmpty() && IsBlank(s.front())) s = s.sliced(1);
    while (!s.isEmpty() && IsBlank(s.back())) s.chop(1);
    return s;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c;
}

// Only ASCII letters fold, so bytes of 0x80 and above must match exactly; "Main " in the file
// matches "main".
bool SameName(QByteArrayView inFile, QByteArrayView wanted) {
    inFile = Trimmed(inFile);
    wanted = Trimmed(wanted);
    if (inFile.size() != wanted.size()) return false;
    for (qsizetype i = 0; i < inFile.size(); ++i)
        if (AsciiLower(inFile[i]) != AsciiLower(wanted[i])) return false;
    return true;
}

struct Line {
    qsizetype start;  // first byte
    qsizetype end;    // end of the content, where the line break starts
    qsizetype next;   // first byte of the following line
};

// Yields the lines of a text one by one; LF, CR LF and a lone CR each end a line.
class LineCursor {
  public:
    explicit LineCursor(QByteArrayView text) : text_(text) {}

    // Empty text yields no line, and a final line break yields no empty line after it. For
    // "a\r\nb\rc" the lines are (0,1,3), (3,4,5) and (5,6,6).
    bool Next(Line& line) {
        if (pos_ >= text_.size()) return false;
        qsizetype end = pos_;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r') ++end;
        qsizetype next = end;
        if (next < text_.size()) {
            const bool crlf =
                text_[next] == '\r' && next + 1 < text_.size() && text_[next + 1] == '\n';
            next += crlf ? 2 : 1;
        }
        line = {pos_, end, next};
        pos_ = next;
        return true;
    }

  private:
    QByteArrayView text_;
    qsizetype pos_ = 0;
};

struct ParsedLine {
    enum Kind { Other, Section, Key } kind = Other;
    QByteArrayView name;   // trimmed
    QByteArrayView value;  // everything after '=', untouched
};

ParsedLine Parse(QByteArrayView content) {
    const QByteArrayView s = Trimmed(content);
    if (s.startsWith('[')) {
        // The last ']' closes the name, so "[a]b]" names the section "a]b"; any text after it is
        // ignored.
        const qsizetype close = s.lastIndexOf(']');
        if (close < 0) return {};
        return {ParsedLine::Section, Trimmed(s.sliced(1, close - 1)), {}};
    }
    if (s.startsWith(';')) return {};
    const qsizetype equals = s.indexOf('=');
    if (equals < 0) return {};
    // An '=' in first place gives a key with an empty name. The value keeps blanks after '=' but
    // not those at the end of the line, which Trimmed already removed.
    return {ParsedLine::Key, Trimmed(s.first(equals)), s.sliced(equals + 1)};
}

// Where key stands in the first section named section, or where it would go.
struct Place {
    bool sectionFound = false;
    bool keyFound = false;
    Line keyLine{};
    ParsedLine key;
    qsizetype insertAt = 0;         // after the section's last non-blank line
    bool insertNeedsBreak = false;  // that line ends the text without a line break
};

// A header after the matching one ends the walk, so a second section of that name is never
// searched. Blank lines never move insertAt, so a new key goes before blank lines that trail the
// section. In "[a]\r\n\r\n[b]" insertAt is 5, right after the header.
Place Locate(QByteArrayView text, QByteArrayView section, QByteArrayView key) {
    Place place;
    LineCursor cursor(text);
    Line line{};
    while (cursor.Next(line)) {
        const QByteArrayView content = text.sliced(line.start, line.end - line.start);
        const ParsedLine parsed = Parse(content);
        if (parsed.kind == ParsedLine::Section) {
            if (place.sectionFound) break;
            place.sectionFound = SameName(parsed.name, section);
        } else if (!place.sectionFound) {
            continue;
        } else if (parsed.kind == ParsedLine::Key && SameName(parsed.name, key)) {
            place.keyFound = true;
            place.keyLine = line;
            place.key = parsed;
            break;
        } else if (Trimmed(content).isEmpty()) {
            continue;
        }
        if (place.sectionFound) {
            place.insertAt = line.next;
            // This is true only for the text's last line when it has no line break. For example,
            // "[a]\r\nx=1" gives insertAt 8 and needs a CR LF before the new line.
            place.insertNeedsBreak = line.next == line.end;
        }
    }
    return place;
}

// For example, ` 'ab' ` gives ab. A lone quote stays, since stripping needs two characters, and so
// do mismatched quotes.
QByteArrayView ProfileValue(QByteArrayView raw) {
    const qsizetype nul = raw.indexOf('\0');
    if (nul >= 0) raw = raw.first(nul);
    raw = Trimmed(raw);
    if (raw.size() >= 2 && (raw.front() == '"' || raw.front() == '\'') && raw.back() == raw.front())
        raw = raw.sliced(1, raw.size() - 2);
    return raw;
}

bool EndsWithLineBreak(QByteArrayView text) {
    return text.endsWith('\n') || text.endsWith('\r');
}

QByteArray KeyLine(QByteArrayView key, QByteArrayView value) {
    return key.toByteArray() + '=' + value.toByteArray();
}

int DigitValue(QChar c, int base) {
    const char16_t u = c.unicode();
    // Starting at base makes any character that is not a digit fail the check below. Letters a to
    // f fail it too in base 10.
    int digit = base;
    if (u >= '0' && u <= '9') digit = u - '0';
    if (u >= 'a' && u <= 'f') digit = u - 'a' + 10;
    if (u >= 'A' && u <= 'F') digit = u - 'A' + 10;
    return digit < base ? digit : -1;
}

// Digits only, no sign; nothing when empty, not all digits or above limit.
std::optional<quint64> ParseDigits(QStringView digits, int base, quint64 limit) {
    if (digits.isEmpty()) return std::nullopt;
    quint64 value = 0;
    for (const QChar c : digits) {
        const int digit = DigitValue(c, base);
        if (digit < 0) return std::nullopt;
        // The check after each step keeps value at or below limit, which is at most 2^32. So value
        // * base stays below 2^36 and cannot overflow 64 bits.
        value = value * base + digit;
        if (value > limit) return std::nullopt;
    }
    return value;
}

std::optional<int> ParseHex(QStringView digits) {
    const auto value = ParseDigits(digits, 16, std::numeric_limits<quint32>::max());
    if (!value) return std::nullopt;
    // Values above 7FFFFFFF wrap through the 32-bit cast: "FFFFFFFF" gives -1 and "80000000" gives
    // the lowest int.
    return static_cast<int>(static_cast<quint32>(*value));
}

std::optional<int> ParseDecimal(QStringView text) {
    const bool negative = text.startsWith(u'-');
    if (negative || text.startsWith(u'+')) text = text.sliced(1);
    // The limit is one larger for a negative number, so "-2147483648" fits while "2147483648"
    // fails. A bare sign leaves empty digits and fails, as does "+-5".
    const quint64 limit = quint64(std::numeric_limits<int>::max()) + (negative ? 1 : 0);
    const auto value = ParseDigits(text, 10, limit);
    if (!value) return std::nullopt;
    return static_cast<int>(negative ? -static_cast<qint64>(*value) : static_cast<qint64>(*value));
}

}  // namespace

std::optional<QByteArray> FindValue(QByteArrayView text, QByteArrayView section,
                                    QByteArrayView key) {
    const Place place = Locate(text, section, key);
    if (!place.keyFound) return std::nullopt;
    return ProfileValue(place.key.value).toByteArray();
}

QByteArray WithValue(QByteArrayView text, QByteArrayView section, QByteArrayView key,
                     QByteArrayView value) {
    const Place place = Locate(text, section, key);
    QByteArray result;
    // The replaced range ends where the line break starts, so the old line end is kept.
    if (place.keyFound) {
        result = text.first(place.keyLine.start).toByteArray();
        result += KeyLine(place.key.name, value);
        result += text.sliced(place.keyLine.end);
    } else if (place.sectionFound) {
        result = text.first(place.insertAt).toByteArray();
        if (place.insertNeedsBreak) result += "\r\n";
        result += KeyLine(key, value) + "\r\n";
        result += text.sliced(place.insertAt);
    } else {
        result = text.toByteArray();
        // For example, "x=1" with no section "s" becomes "x=1\r\n[s]\r\nk=v\r\n"; empty text gets
        // no leading break.
        if (!text.isEmpty() && !EndsWithLineBreak(text)) result += "\r\n";
        result += '[' + section.toByteArray() + "]\r\n";
        result += KeyLine(key, value) + "\r\n";
    }
    return result;
}

std::optional<int> ParseInteger(QStringView text) {
    // "0x" alone has only two characters and falls through to ParseDecimal, which rejects it.
    // Blanks are not skipped here, so " 5" fails.
    if (text.size() > 2 && text[0] == u'0' && (text[1] == u'x' || text[1] == u'X'))
        return ParseHex(text.sliced(2));
    if (text.startsWith(u'$')) return ParseHex(text.sliced(1));
    return ParseDecimal(text);
}

}  // namespace ini
