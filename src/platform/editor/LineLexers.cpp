// Our own lexers for AWK, COBOL, VRML 97 and TeX, which Scintilla lexes not at all or,
// for TeX, without comments.

#include <Qsci/qsciscintilla.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_set>

#include "platform/editor/Lexers.h"

namespace {

using namespace LineStyle;

// Colors are 0xRRGGBB with the alpha byte left zero, which QColor::fromRgb ignores when the style
// tables below are turned into colors.
constexpr QRgb kBlack = 0x000000;
constexpr QRgb kGreen = 0x008000;
constexpr QRgb kTeal = 0x008080;
constexpr QRgb kPurple = 0x800080;
constexpr QRgb kMaroon = 0x800000;
constexpr QRgb kBrown = 0x804000;
constexpr QRgb kBlue = 0x0000ff;
constexpr QRgb kGray = 0x808080;

// Splits a space-separated list into a hash set of views into that same list, so the list must
// outlive the set; every caller here passes a string literal held by a function-local static.
class TWordSet {
  public:
    explicit TWordSet(std::string_view words) {
        while (!words.empty()) {
            // find gives npos when no space is left, and min turns that into the length of the
            // last word.
            const size_t end = std::min(words.find(' '), words.size());
            // Runs of spaces give empty pieces, which are skipped.
            if (end > 0) words_.insert(words.substr(0, end));
            // end + 1 also drops the space; min keeps the last word from stepping past the end.
            words.remove_prefix(std::min(end + 1, words.size()));
        }
    }
    // Matching is exact and case-sensitive; the COBOL lexer upper-cases a word before asking.
    bool Has(std::string_view word) const { return words_.count(word) != 0; }

  private:
    std::unordered_set<std::string_view> words_;
};

// ASCII-only tests, so no locale is involved and a negative char needs no cast.
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
// Line breaks are not spaces here, but StyleLine never sees them: styleText cuts each line before
// its break.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\f' || c == '\v';
}
// Bytes of multi-byte characters count as letters: a word never ends inside one.
bool IsWordStart(char c) {
    return IsAlpha(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}
bool IsWordChar(char c) {
    return IsWordStart(c) || IsDigit(c);
}

// Ranges are half-open [from, to); an empty or reversed range writes nothing, so callers need not
// check.
void Fill(char* styles, size_t from, size_t to, int style) {
    if (from < to) std::fill(styles + from, styles + to, static_cast<char>(style));
}

// The end of a quoted run whose text starts at `from`, past its closing quote; the line's
// end when it stays open (`closed` tells which). A backslash escapes the next character.
size_t EndOfQuoted(std::string_view s, size_t from, char quote, bool* closed = nullptr) {
    // Example: for the line "a\"b" with from 1, the escaped quote at 3 is skipped and the result
    // is 6, just past the last quote.
    for (size_t i = from; i < s.size(); ++i) {
        // Skips the escaped byte; a backslash as the last byte just ends the loop with the run
        // open.
        if (s[i] == '\\') {
            ++i;
        } else if (s[i] == quote) {
            if (closed) *closed = true;
            return i + 1;
        }
    }
    // closed may be null when the caller does not need to know whether the run ended.
    if (closed) *closed = false;
    return s.size();
}

// Returns i itself when s[i] is not a word character.
size_t EndOfWord(std::string_view s, size_t i) {
    while (i < s.size() && IsWordChar(s[i])) ++i;
    return i;
}

// Decimal, hexadecimal or floating-point literal, with an optional leading sign.
size_t EndOfNumber(std::string_view s, size_t i) {
    // The sign is taken here unchecked; StartsNumber decides whether a sign begins a number at
    // all.
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    // Hex needs 0x or 0X; with no hex digits after it the literal is just those two bytes, so
    // "0xg" ends at 2.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        i += 2;
        while (i < s.size() && std::isxdigit(static_cast<unsigned char>(s[i]))) ++i;
        return i;
    }
    while (i < s.size() && IsDigit(s[i])) ++i;
    // A dot joins only when a digit follows: "5." ends at 1, before the dot, while ".5" starting
    // at the dot takes both bytes.
    if (i + 1 < s.size() && s[i] == '.' && IsDigit(s[i + 1])) ++i;
    while (i < s.size() && IsDigit(s[i])) ++i;
    // The exponent joins only with a digit after e and its optional sign: "2e+x" ends at 1, before
    // the e.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        if (j < s.size() && IsDigit(s[j])) {
            i = j;
            while (i < s.size() && IsDigit(s[i])) ++i;
        }
    }
    return i;
}

// A digit, or ".5", "+5", "-.5": a sign may come before the dot, a dot never before a dot.
bool StartsNumber(std::string_view s, size_t i) {
    // s[i] must exist; callers only ask from inside their loop over the line.
    const auto digitAt = [&s](size_t k) { return k < s.size() && IsDigit(s[k]); };
    if (IsDigit(s[i])) return true;
    if (s[i] == '.') return digitAt(i + 1);
    if (s[i] != '+' && s[i] != '-') return false;
    // "+.5" gives true; "+." and "+x" give false.
    return digitAt(i + 1) || (i + 1 < s.size() && s[i + 1] == '.' && digitAt(i + 2));
}

// ---------------------------------------------------------------------------------------

constexpr TLexerStyle kAwkStyles[] = {
    {Default, "Default", kBlack},          {Comment, "Comment", kGreen},
    {String, "String", kPurple},           {Number, "Number", kTeal},
    {Keyword, "Keyword", kBlue},           {Keyword2, "Built-in function or variable", kMaroon},
    {Symbol, "Operator", kBlack},          {Identifier, "Identifier", kBlack},
    {Regex, "Regular expression", kBrown},
};

// Styles each line alone: the carry argument is ignored and Default is always returned, so no
// state reaches the next line.
class TAwkLexer : public TLineLexer {
  public:
    TAwkLexer() : TLineLexer("AWK", kAwkStyles) {}

  protected:
    int StyleLine(std::string_view s, int, char* st) const override {
        // Function-local statics are built once, on first use, and their construction is
        // thread-safe by the language rules.
        static const TWordSet keywords(
            "BEGIN BEGINFILE END ENDFILE break continue delete do else exit for func function "
            "getline if in next nextfile print printf return while");
        static const TWordSet builtins(
            "and asort asorti atan2 close compl cos exp fflush gensub gsub index int length log "
            "lshift match mktime or patsplit rand rshift sin split sprintf sqrt srand strftime "
            "sub substr system systime tolower toupper xor ARGC ARGV CONVFMT ENVIRON FILENAME "
            "FNR FS IGNORECASE NF NR OFMT OFS ORS PROCINFO RLENGTH RS RSTART RT SUBSEP");
        bool regexMayStart = true;  // a "/" after an operand divides, elsewhere it opens a regex
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            size_t end = i + 1;
            int style = Symbol;
            // A '#' is only seen at a token start; inside a string or regex it is consumed with
            // that token.
            if (c == '#') {
                end = s.size();
                style = Comment;
            } else if (c == '"') {
                // An unclosed string runs to the line's end.
                end = EndOfQuoted(s, i + 1, '"');
                style = String;
            } else if (c == '/' && regexMayStart) {
                end = EndOfRegex(s, i);
                style = Regex;
            } else if (IsDigit(c) || (c == '.' && StartsNumber(s, i))) {
                end = EndOfNumber(s, i);
                style = Number;
            } else if (IsWordStart(c)) {
                end = EndOfWord(s, i);
                const std::string_view word = s.substr(i, end - i);
                // Keywords win over built-ins should a word be in both lists.
                style = keywords.Has(word) ? Keyword : builtins.Has(word) ? Keyword2 : Identifier;
            } else if (IsSpace(c)) {
                style = Default;
            }
            Fill(st, i, end, style);
            // Spaces and comments leave regexMayStart as it was, so "x /" still divides. After a
            // keyword, or any operator but ')', ']' or '$', a slash opens a regex; after a string,
            // regex, number, built-in or identifier it divides.
            if (style != Default && style != Comment)
                regexMayStart =
                    style == Keyword || (style == Symbol && c != ')' && c != ']' && c != '$');
            i = std::max(end, i + 1);  // every token takes at least one byte
        }
        return Default;
    }

  private:
    // A "/" inside a bracket expression does not end the regex.
    static size_t EndOfRegex(std::string_view s, size_t open) {
        // Example: in "/[/]x/" the slash at 2 lies inside brackets and is skipped, so the regex
        // ends at 6, after the last slash.
        bool inBrackets = false;
        for (size_t i = open + 1; i < s.size(); ++i) {
            // A backslash skips the next byte, so an escaped slash or bracket neither ends the
            // regex nor changes inBrackets.
            if (s[i] == '\\')
                ++i;
            else if (s[i] == '[')
                inBrackets = true;
            else if (s[i] == ']')
                inBrackets = false;
            else if (s[i] == '/' && !inBrackets)
                return i + 1;
        }
        // An unclosed regex runs to the line's end.
        return s.size();
    }
};

// ---------------------------------------------------------------------------------------

constexpr TLexerStyle kCobolStyles[] = {
    {Default, "Default", kBlack},
    {Comment, "Comment", kGreen},
    {String, "String", kPurple},
    {Number, "Number", kTeal},
    {Keyword, "Reserved word", kBlue},
    {Symbol, "Operator", kBlack},
    {Identifier, "Identifier", kBlack},
    {SequenceArea, "Sequence area", kGray},
    {Indicator, "Indicator", kMaroon},
    {BeyondCode, "Identification area", kGray},
    {AreaAName, "Paragraph or section name", kMaroon},
};

// Lexes fixed-form lines by 0-based character columns: bytes before the indicator column form the
// sequence area, the indicator column is the one before areaA, code runs from areaA to codeEnd
// inclusive, and later bytes are the identification area. With areaAStart 7, areaBStart 11 and
// codeEnd 71, columns 0-5 are sequence, 6 the indicator, 7-10 area A, 11-71 area B, and 72 on
// identification.
class TCobolLexer : public TLineLexer {
  public:
    // A negative areaAStart is clamped to 0, which leaves no sequence area and no indicator
    // column.
    TCobolLexer(int areaAStart, int areaBStart, int codeEnd)
        : TLineLexer("COBOL", kCobolStyles),
          areaA_(std::max(0, areaAStart)),
          areaB_(areaBStart),
          codeEnd_(codeEnd) {}

  protected:
    int StyleLine(std::string_view s, int, char* st) const override {
        // With areaA_ at 0 the indicator byte equals code, so the indicator test below reads a
        // blank.
        const size_t indicator = areaA_ > 0 ? ByteOfColumn(s, areaA_ - 1) : 0;
        const size_t code = ByteOfColumn(s, areaA_);
        const size_t areaB = ByteOfColumn(s, areaB_);
        // codeEnd_ is the last code column, so the identification area starts one column later.
        const size_t beyond = ByteOfColumn(s, codeEnd_ + 1);
        // Sequence and identification areas are styled first; a comment line then overwrites only
        // the part between them.
        Fill(st, 0, indicator, SequenceArea);
        Fill(st, beyond, s.size(), BeyondCode);
        // A line too short to reach the indicator column reads as a blank indicator; the indicator
        // < code test also keeps s[indicator] in range.
        const char mark = indicator < code ? s[indicator] : ' ';
        // '*' or '/' turns the whole line up to the identification area into a comment.
        if (mark == '*' || mark == '/') {
            Fill(st, indicator, beyond, Comment);
            return Default;
        }
        // Any other non-blank indicator byte gets the Indicator style, and the rest of the line is
        // still lexed as code.
        Fill(st, indicator, code, mark == ' ' ? Default : Indicator);
        // Cutting the view at beyond stops tokens from running over the identification area
        // already styled.
        StyleCode(s.substr(0, beyond), code, areaB, st);
        return Default;
    }

  private:
    // Columns count characters, not bytes; a line shorter than the column gives its end.
    static size_t ByteOfColumn(std::string_view s, int column) {
        // UTF-8 continuation bytes (10xxxxxx) are not counted, so column 2 of "aéb" is byte 3. A
        // negative column never matches and gives the line's end.
        int seen = -1;
        for (size_t i = 0; i < s.size(); ++i) {
            if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && ++seen == column) return i;
        }
        return s.size();
    }

    // Lexes from the start of area A; a word that starts before area B becomes an area-A name
    // unless it is reserved or all digits.
    void StyleCode(std::string_view s, size_t from, size_t areaB, char* st) const {
        static const TWordSet reserved(
            "ACCEPT ACCESS ADD ADVANCING AFTER ALL ALPHABETIC ALSO ALTER ALTERNATE AND ARE AREA "
            "AREAS ASCENDING ASSIGN AT AUTHOR BEFORE BINARY BLANK BLOCK BOTTOM BY CALL CANCEL "
            "CHARACTER CHARACTERS CLOSE CODE COLLATING COMMA COMP COMP-3 COMPUTATIONAL COMPUTE "
            "CONFIGURATION CONTAINS CONTENT CONTINUE CONVERTING COPY CORR CORRESPONDING COUNT "
            "CURRENCY DATA DATE DATE-COMPILED DATE-WRITTEN DAY DECIMAL-POINT DECLARATIVES DELETE "
            "DELIMITED DELIMITER DEPENDING DESCENDING DISPLAY DIVIDE DIVISION DOWN DUPLICATES "
            "DYNAMIC ELSE END END-ADD END-CALL END-COMPUTE END-DELETE END-DIVIDE END-EVALUATE "
            "END-IF END-MULTIPLY END-OF-PAGE END-PERFORM END-READ END-RETURN END-REWRITE "
            "END-SEARCH END-START END-STRING END-SUBTRACT END-UNSTRING END-WRITE ENVIRONMENT "
            "EQUAL ERROR EVALUATE EXCEPTION EXIT EXTEND FALSE FD FILE FILE-CONTROL FILLER FIRST "
            "FOR FROM FUNCTION GIVING GLOBAL GO GOBACK GREATER HIGH-VALUE HIGH-VALUES I-O "
            "I-O-CONTROL IDENTIFICATION IF IN INDEX INDEXED INITIAL INITIALIZE INPUT "
            "INPUT-OUTPUT INSPECT INSTALLATION INTO INVALID IS JUST JUSTIFIED KEY LABEL LEADING "
            "LESS LINE LINES LINKAGE LOCAL-STORAGE LOW-VALUE LOW-VALUES MERGE MODE MOVE MULTIPLY "
            "NEGATIVE NEXT NO NOT NUMERIC OBJECT-COMPUTER OCCURS OF OFF OMITTED ON OPEN OR "
            "ORGANIZATION OTHER OUTPUT OVERFLOW PACKED-DECIMAL PADDING PAGE PERFORM PIC PICTURE "
            "POINTER POSITION POSITIVE PROCEDURE PROCEED PROGRAM PROGRAM-ID QUOTE QUOTES RANDOM "
            "READ RECORD RECORDS REDEFINES REFERENCE RELATIVE RELEASE REMAINDER REPLACING RETURN "
            "REWRITE ROUNDED RUN SD SEARCH SECTION SECURITY SELECT SENTENCE SEPARATE SEQUENCE "
            "SEQUENTIAL SET SIGN SIZE SORT SOURCE-COMPUTER SPACE SPACES SPECIAL-NAMES STANDARD "
            "START STATUS STOP STRING SUBTRACT SYNC SYNCHRONIZED TALLYING THAN THEN THROUGH THRU "
            "TIME TIMES TO TOP TRAILING TRUE UNSTRING UNTIL UP UPON USAGE USING VALUE VALUES "
            "VARYING WHEN WITH WORKING-STORAGE WRITE ZERO ZEROES ZEROS");
        size_t i = from;
        while (i < s.size()) {
            const char c = s[i];
            size_t end = i + 1;
            int style = Symbol;
            // "*>" starts an inline comment anywhere in the code area.
            if (c == '*' && i + 1 < s.size() && s[i + 1] == '>') {
                end = s.size();
                style = Comment;
            } else if (c == '"' || c == '\'') {
                end = EndOfCobolString(s, i);
                style = String;
            } else if (IsWordChar(c)) {
                // Hyphens join words, so "END-IF" is looked up as one word.
                end = EndOfCobolWord(s, i);
                style = WordStyle(s.substr(i, end - i), i < areaB, reserved);
                // An all-digit word is re-measured as a number so a decimal part joins it: "12.50"
                // becomes one Number token instead of stopping at the dot.
                if (style == Number) end = EndOfNumber(s, i);
            } else if (IsSpace(c)) {
                style = Default;
            }
            Fill(st, i, end, style);
            i = std::max(end, i + 1);  // every token takes at least one byte
        }
    }

    // A quote inside a literal is written twice.
    static size_t EndOfCobolString(std::string_view s, size_t open) {
        // Example: in 'IT''S' the doubled quote at 3 and 4 is skipped and the literal ends at 7,
        // after the last quote.
        for (size_t i = open + 1; i < s.size(); ++i) {
            if (s[i] != s[open]) continue;
            if (i + 1 < s.size() && s[i + 1] == s[open])
                ++i;
            else
                return i + 1;
        }
        // An unclosed literal runs to the end of the code area, since s was cut there.
        return s.size();
    }

    // Words join letters and digits with hyphens; a hyphen never ends a word.
    static size_t EndOfCobolWord(std::string_view s, size_t i) {
        size_t end = i;
        while (end < s.size() && (IsWordChar(s[end]) || s[end] == '-')) ++end;
        while (end > i + 1 && s[end - 1] == '-') --end;
        return end;
    }

    static int WordStyle(std::string_view word, bool inAreaA, const TWordSet& reserved) {
        if (std::all_of(word.begin(), word.end(), IsDigit)) return Number;
        // Only ASCII letters are upper-cased, so "move" and "MOVE" match the same reserved word.
        std::string upper(word);
        for (char& c : upper)
            if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
        if (reserved.Has(upper)) return Keyword;
        // inAreaA depends on where the word starts, so a name starting in area A still counts when
        // it runs past areaB.
        return inAreaA ? AreaAName : Identifier;
    }

    // 0-based character columns as ByteOfColumn counts them; areaA_ is the first code column, and
    // the indicator column is the one before it.
    int areaA_;
    int areaB_;
    int codeEnd_;
};

// ---------------------------------------------------------------------------------------

constexpr TLexerStyle kVrmlStyles[] = {
    {Default, "Default", kBlack},
    {Comment, "Comment", kGreen},
    {BlockComment, "XML comment", kGreen},
    {String, "String", kPurple},
    {String2, "Single-quoted string", kPurple},
    {Number, "Number", kTeal},
    {Keyword, "Keyword", kBlue},
    {Keyword2, "Node type", kMaroon},
    {Symbol, "Symbol", kBlack},
    {Identifier, "Identifier", kBlack},
};

// VRML 97 worlds, and X3D worlds in their XML encoding.
class TVrml97Lexer : public TLineLexer {
  public:
    TVrml97Lexer() : TLineLexer("VRML 97", kVrmlStyles) {}

  protected:
    // Carries state across lines: a line ending inside an XML comment or a double-quoted string
    // returns that style, which styleText stores on the break bytes and hands to the next line.
    int StyleLine(std::string_view s, int carry, char* st) const override {
        size_t i = 0;
        // The carried construct is closed first, from byte 0; if it stays open the whole line
        // takes its style and the same carry goes on.
        if (carry == BlockComment || carry == String) {
            bool closed = false;
            i = carry == String ? EndOfQuoted(s, 0, '"', &closed) : EndOfXmlComment(s, 0, &closed);
            Fill(st, 0, i, carry);
            if (!closed) return carry;
        }
        while (i < s.size()) {
            const char c = s[i];
            size_t end = i + 1;
            int style = Symbol;
            // closed stays true for tokens that cannot span lines.
            bool closed = true;
            if (c == '#') {
                end = s.size();
                style = Comment;
            } else if (s.substr(i, 4) == "<!--") {
                end = EndOfXmlComment(s, i + 4, &closed);
                style = BlockComment;
            } else if (c == '"') {
                end = EndOfQuoted(s, i + 1, '"', &closed);
                style = String;
            } else if (c == '\'') {
                // No closed flag is passed, so an unclosed single-quoted string ends with its line
                // and is not carried.
                end = EndOfQuoted(s, i + 1, '\'');
                style = String2;
            } else if (StartsNumber(s, i)) {
                end = EndOfNumber(s, i);
                style = Number;
            } else if (IsWordStart(c)) {
                // Hyphens are kept inside words, trailing ones too, and the lookup below is
                // case-sensitive.
                end = i + 1;
                while (end < s.size() && (IsWordChar(s[end]) || s[end] == '-')) ++end;
                style = WordStyle(s.substr(i, end - i));
            } else if (IsSpace(c)) {
                style = Default;
            }
            Fill(st, i, end, style);
            // Only an open XML comment or double-quoted string reaches this return, and its style
            // becomes the carry.
            if (!closed) return style;
            i = std::max(end, i + 1);  // every token takes at least one byte
        }
        // Every other line hands Default on, so a carry ends with the line that closes its
        // construct.
        return Default;
    }

  private:
    // The search starts after "<!--" when a comment opens on this line, so "<!-->" does not close
    // itself.
    static size_t EndOfXmlComment(std::string_view s, size_t from, bool* closed) {
        const size_t close = s.find("-->", from);
        *closed = close != std::string_view::npos;
        return *closed ? close + 3 : s.size();
    }

    // Keywords are checked before node types; both lists are case-sensitive.
    static int WordStyle(std::string_view word) {
        static const TWordSet keywords(
            "AS COMPONENT DEF EXPORT EXTERNPROTO FALSE IMPORT IS META NULL PROFILE PROTO ROUTE TO "
            "TRUE UNIT USE eventIn eventOut exposedField field initializeOnly inputOnly "
            "inputOutput outputOnly");
        static const TWordSet nodes(
            "Anchor Appearance AudioClip Background Billboard Box Collision Color "
            "ColorInterpolator Cone Coordinate CoordinateInterpolator Cylinder CylinderSensor "
            "DirectionalLight ElevationGrid Extrusion Fog FontStyle Group ImageTexture "
            "IndexedFaceSet IndexedLineSet Inline LOD Material MovieTexture NavigationInfo Normal "
            "NormalInterpolator OrientationInterpolator PixelTexture PlaneSensor PointLight "
            "PointSet PositionInterpolator ProximitySensor ScalarInterpolator Script Shape Sound "
            "Sphere SphereSensor SpotLight Switch Text TextureCoordinate TextureTransform "
            "TimeSensor TouchSensor Transform Viewpoint VisibilitySensor WorldInfo X3D Scene head "
            "meta component connect ExternProtoDeclare ProtoBody ProtoDeclare ProtoInstance "
            "ProtoInterface fieldValue");
        if (keywords.Has(word)) return Keyword;
        return nodes.Has(word) ? Keyword2 : Identifier;
    }
};

// ---------------------------------------------------------------------------------------

constexpr TLexerStyle kTeXStyles[] = {
    {Default, "Text", kBlack},   {Comment, "Comment", kGreen},
    {Keyword, "Command", kBlue}, {Keyword2, "Special character", kMaroon},
    {Symbol, "Group", kBrown},   {Number, "Number", kTeal},
};

// Lines are styled alone and Default is always returned, so nothing carries to the next line.
class TTeXLexer : public TLineLexer {
  public:
    TTeXLexer() : TLineLexer("TeX", kTeXStyles) {}

  protected:
    int StyleLine(std::string_view s, int, char* st) const override {
        size_t i = 0;
        while (i < s.size()) {
            const char c = s[i];
            size_t end = i + 1;
            // Plain text keeps Default, one byte per step.
            int style = Default;
            if (c == '%') {
                end = s.size();
                style = Comment;
            } else if (c == '\\') {
                // A control word is a backslash and letters; any other character after the
                // backslash makes a one-character control symbol ("\%" is no comment).
                while (end < s.size() && (IsAlpha(s[end]) || s[end] == '@')) ++end;
                // '@' counts as a letter, so "\a@b" is one command; "\%" takes two bytes, and a
                // lone backslash at the line's end takes only itself.
                if (end == i + 1 && end < s.size()) ++end;
                style = Keyword;
            } else if (c == '{' || c == '}' || c == '[' || c == ']') {
                style = Symbol;
            } else if (c == '$' || c == '&' || c == '#' || c == '^' || c == '_' || c == '~') {
                style = Keyword2;
            } else if (IsDigit(c)) {
                // Only a digit starts a number, and EndOfNumber adds a fraction or exponent:
                // "12pt" gives "12" as Number and "pt" as text.
                end = EndOfNumber(s, i);
                style = Number;
            }
            Fill(st, i, end, style);
            i = std::max(end, i + 1);  // every token takes at least one byte
        }
        return Default;
    }
};

}  // namespace

// The style tables passed by the factories below are constexpr arrays with static storage.
TLineLexer::TLineLexer(const char* language, std::span<const TLexerStyle> styles)
    : language_(language), styles_(styles) {}

// A style missing from the table gives no entry and an empty QString, which QScintilla reads as an
// unused style number.
QString TLineLexer::description(int style) const {
    const TLexerStyle* entry = FindStyle(styles_, style);
    return entry ? QString::fromLatin1(entry->Description) : QString();
}

// Styles missing from the table fall back to the base class's color.
QColor TLineLexer::defaultColor(int style) const {
    const TLexerStyle* entry = FindStyle(styles_, style);
    return entry ? QColor::fromRgb(entry->Color) : QsciLexerCustom::defaultColor(style);
}

// Scintilla asks from a line start; the range is widened to whole lines and styled in one
// pass, then handed over with a single call.
void TLineLexer::styleText(int start, int end) {
    QsciScintilla* editor = this->editor();
    // Nothing is styled without an attached editor or for an empty range.
    if (!editor || end <= start) return;
    const long length = editor->SendScintilla(QsciScintillaBase::SCI_GETLENGTH);
    // end - 1 is the last byte asked for; the line holding it sets where styling stops.
    const long lastLine = editor->SendScintilla(QsciScintillaBase::SCI_LINEFROMPOSITION, end - 1);
    long stop = editor->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, lastLine + 1);
    // When no next line start lies past end, as on the document's last line, styling runs to the
    // document's length.
    if (stop < end) stop = length;
    // Offsets into the text and styles below count from start, which is used as a line start.
    const size_t size = size_t(stop - start);
    // SCI_GETRANGEPOINTER points straight into Scintilla's buffer, and the pointer only holds
    // while the document is unchanged.
    const auto* text = reinterpret_cast<const char*>(
        editor->SendScintilla(QsciScintillaBase::SCI_GETRANGEPOINTER, start, long(size)));
    const std::string_view all(text, size);
    // One style byte per text byte, filled line by line and sent with one call.
    std::string styles(size, '\0');
    // The byte before start is the previous line's break, whose style holds that line's carry;
    // e.g. a VRML string left open above.
    int carry = start > 0 ? int(editor->SendScintilla(QsciScintillaBase::SCI_GETSTYLEAT, start - 1))
                          : Default;
    size_t lineStart = 0;
    while (lineStart < size) {
        // Lines end at '\r' or '\n'; the steps below treat "\r\n" as one break.
        size_t lineEnd = all.find_first_of("\r\n", lineStart);
        if (lineEnd == std::string_view::npos) lineEnd = size;
        // StyleLine writes styles only for the line's bytes, from that line's offset in styles.
        carry = StyleLine(all.substr(lineStart, lineEnd - lineStart), carry, &styles[lineStart]);
        size_t next = lineEnd;
        // A '\r', a '\n' or one "\r\n" each form a single break; "\r\r" gives an empty line
        // between its two bytes.
        if (next < size && all[next] == '\r') ++next;
        if (next < size && all[next] == '\n') ++next;
        // Break bytes take the carry so the next call can read it back with SCI_GETSTYLEAT at
        // start - 1.
        Fill(styles.data(), lineEnd, next, carry);
        lineStart = next;
    }
    // startStyling sets the position from which SCI_SETSTYLINGEX writes the style bytes.
    startStyling(start);
    editor->SendScintilla(QsciScintillaBase::SCI_SETSTYLINGEX, size, styles.data());
}

// The factories return the concrete classes, which stay inside the anonymous namespace, as plain
// QsciLexer pointers.
QsciLexer* NewAwkLexer() {
    return new TAwkLexer;
}
// The columns go unchanged to TCobolLexer, which clamps only areaAStart.
QsciLexer* NewCobolLexer(int areaAStart, int areaBStart, int codeEnd) {
    return new TCobolLexer(areaAStart, areaBStart, codeEnd);
}
QsciLexer* NewVrml97Lexer() {
    return new TVrml97Lexer;
}
QsciLexer* NewTeXLexer() {
    return new TTeXLexer;
}
