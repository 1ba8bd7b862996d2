/*
 * Compiles one PCRE2 expression per TRegexSearch and matches it against byte views of the editor
 * buffer, reporting each match as a byte range. Find records the subject and end it searched and
 * whether it matched, so that Substitute can expand a replacement from that same match data
 * afterwards. FindLast walks forward with repeated Find calls and ends with a Find on the match it
 * returns. Every error, whether from compiling, matching or substituting, becomes an
 * EPlatformError with a German message.
 */
#include "platform/editor/RegexSearch.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QString>

#include "core/Error.h"

namespace {

// Enough for any expression that does not backtrack without end, small enough that one
// that does stops well within a second on a long line.
constexpr uint32_t kMatchLimit = 5'000'000;
// The heap limit is in KiB, so 256 * 1024 is 256 MiB; the JIT stack starts at 32 KiB and may grow
// to 8 MiB.
constexpr uint32_t kDepthLimit = 100'000;
constexpr uint32_t kHeapLimitKiB = 256 * 1024;
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 8 * 1024 * 1024;

// Falls back to the bare number when PCRE2 has no message for the code or the message does not fit
// the 256 units.
QString ErrorText(int code) {
    PCRE2_UCHAR buffer[256];
    if (pcre2_get_error_message(code, buffer, sizeof buffer) < 0) return QString::number(code);
    return QString::fromUtf8(reinterpret_cast<const char*>(buffer));
}

// Hitting any of the four limits gets the advice to simplify the expression; every other code gets
// the general failure text.
[[noreturn]] void ThrowMatchError(int code) {
    switch (code) {
        case PCRE2_ERROR_MATCHLIMIT:
        case PCRE2_ERROR_DEPTHLIMIT:
        case PCRE2_ERROR_HEAPLIMIT:
        case PCRE2_ERROR_JIT_STACKLIMIT:
            throw EPlatformError(
                QStringLiteral(
                    "Die Suche wurde abgebrochen: der reguläre Ausdruck braucht zu viele Schritte "
                    "(%1). Bitte den Ausdruck vereinfachen.")
                    .arg(ErrorText(code)));
        default:
            throw EPlatformError(
                QStringLiteral("Die Suche mit dem regulären Ausdruck ist fehlgeschlagen: %1")
                    .arg(ErrorText(code)));
    }
}

// Any non-empty view is passed through as its own data pointer.
const PCRE2_UCHAR* Bytes(QByteArrayView view) {
    // PCRE2 takes no null pointer, even for an empty subject.
    static const PCRE2_UCHAR empty = 0;
    return view.isEmpty() ? &empty : reinterpret_cast<const PCRE2_UCHAR*>(view.data());
}

}  // namespace

struct TRegexSearch::TState {
    pcre2_code* code = nullptr;
    pcre2_match_data* match = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    // A view only, so the text it shows must still be alive and unchanged when Substitute reads
    // it.
    QByteArrayView subject;  // of the last Find
    qsizetype end = 0;
    // True only while the last Find matched; otherwise Substitute returns an empty array.
    bool found = false;

    // The PCRE2 free functions ignore null, so this also cleans up when the constructor throws
    // before everything is created.
    ~TState() {
        pcre2_match_data_free(match);
        pcre2_match_context_free(context);
        pcre2_jit_stack_free(jitStack);
        pcre2_code_free(code);
    }
};

TRegexSearch::TRegexSearch(QByteArrayView pattern, bool matchCase)
    : state_(std::make_unique<TState>()) {
    pcre2_compile_context* compile = pcre2_compile_context_create(nullptr);
    pcre2_set_newline(compile, PCRE2_NEWLINE_ANYCRLF);
    pcre2_set_bsr(compile, PCRE2_BSR_ANYCRLF);
    // ^ and $ work on lines as the editor shows them, the empty last line included.
    uint32_t options =
        PCRE2_UTF | PCRE2_MATCH_INVALID_UTF | PCRE2_UCP | PCRE2_MULTILINE | PCRE2_ALT_CIRCUMFLEX;
    if (!matchCase) options |= PCRE2_CASELESS;
    int error = 0;
    PCRE2_SIZE offset = 0;
    state_->code =
        pcre2_compile(Bytes(pattern), size_t(pattern.size()), options, &error, &offset, compile);
    // Freed before the check, so an invalid pattern leaks no compile context.
    pcre2_compile_context_free(compile);
    if (!state_->code)
        throw EPlatformError(
            QStringLiteral("Der reguläre Ausdruck ist ungültig: %1 (an Stelle %2).")
                .arg(ErrorText(error))
                .arg(qulonglong(offset) + 1));
    // A failed JIT compile is not an error: matching then runs in the interpreter and no JIT stack
    // is created.
    const bool jit = pcre2_jit_compile(state_->code, PCRE2_JIT_COMPLETE) == 0;
    state_->match = pcre2_match_data_create_from_pattern(state_->code, nullptr);
    state_->context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(state_->context, kMatchLimit);
    pcre2_set_depth_limit(state_->context, kDepthLimit);
    pcre2_set_heap_limit(state_->context, kHeapLimitKiB);
    if (jit) {
        state_->jitStack = pcre2_jit_stack_create(kJitStackStart, kJitStackMax, nullptr);
        pcre2_jit_stack_assign(state_->context, nullptr, state_->jitStack);
    }
}

TRegexSearch::~TRegexSearch() = default;

std::optional<TByteRange> TRegexSearch::Find(QByteArrayView text, qsizetype from, qsizetype end,
                                             bool notEmptyAtFrom) {
    TState& s = *state_;
    s.subject = text;
    s.end = end;
    s.found = false;
    // Clearing found first means an empty or reversed range also makes a later Substitute return
    // nothing.
    if (from > end) return std::nullopt;
    const uint32_t options = notEmptyAtFrom ? PCRE2_NOTEMPTY_ATSTART : 0;
    const int rc =
        pcre2_match(s.code, Bytes(text), size_t(end), size_t(from), options, s.match, s.context);
    if (rc == PCRE2_ERROR_NOMATCH) return std::nullopt;
    if (rc < 0) ThrowMatchError(rc);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(s.match);
    // \K in a look-ahead can put the start after the end; such a match counts as empty.
    const auto start = qsizetype(ovector[0]);
    const auto stop = std::max(start, qsizetype(ovector[1]));
    s.found = true;
    return TByteRange{start, stop};
}

std::optional<TByteRange> TRegexSearch::FindLast(QByteArrayView text, qsizetype from,
                                                 qsizetype limit, bool emptyAtLimit) {
    std::optional<TByteRange> last;
    bool notEmpty = false;
    for (qsizetype at = from;;) {
        const std::optional<TByteRange> match = Find(text, at, limit, notEmpty);
        // For "x*" over "ab" with limit 2, the matches are [0,0], [1,1] and [2,2]; the last of
        // these is dropped unless emptyAtLimit, giving [1,1].
        if (!match || (match->Length() == 0 && match->start == limit && !emptyAtLimit)) break;
        last = match;
        at = match->end;
        // After an empty match the next search starts at the same place but may not return that
        // empty match again, so the loop always advances.
        notEmpty = match->Length() == 0;
    }
    if (last) Find(text, last->start, limit);  // the match data of the match returned
    return last;
}

QByteArray TRegexSearch::Substitute(QByteArrayView replacement) {
    TState& s = *state_;
    if (!s.found) return {};
    const uint32_t options = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_EXTENDED |
                             PCRE2_SUBSTITUTE_REPLACEMENT_ONLY | PCRE2_SUBSTITUTE_UNSET_EMPTY |
                             PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | PCRE2_NO_UTF_CHECK;
    // The first guess is twice the replacement, at least 64 bytes; for example, a 10-byte
    // replacement starts with 64.
    QByteArray output(std::max<qsizetype>(64, replacement.size() * 2), Qt::Uninitialized);
    for (;;) {
        PCRE2_SIZE length = size_t(output.size());
        const int rc =
            pcre2_substitute(s.code, Bytes(s.subject), size_t(s.end), 0, options, s.match,
                             s.context, Bytes(replacement), size_t(replacement.size()),
                             reinterpret_cast<PCRE2_UCHAR*>(output.data()), &length);
        // With OVERFLOW_LENGTH, PCRE2 sets length to the size it needs, so the second pass fits.
        if (rc == PCRE2_ERROR_NOMEMORY) {
            output.resize(qsizetype(length));
            continue;
        }
        if (rc < 0)
            throw EPlatformError(
                QStringLiteral("Der Ersetzungstext ist ungültig: %1").arg(ErrorText(rc)));
        // Only the replacement is written, because of REPLACEMENT_ONLY; the bytes past length are
        // cut off.
        output.truncate(qsizetype(length));
        return output;
    }
}
