#pragma once
// Placeholder until the text file format lands: the two enums the line list needs.

enum class TSaveFormat { sfAnsi, sfUnicode };
enum class TLineBreakStyle { CRLF, LF, CR, LineSeparator };

inline const char* BufferLineBreak(TLineBreakStyle style) {
    switch (style) {
        case TLineBreakStyle::CRLF: return "\r\n";
        case TLineBreakStyle::CR: return "\r";
        case TLineBreakStyle::LF:
        case TLineBreakStyle::LineSeparator: break;
    }
    return "\n";
}
