#pragma once
// The regular-expression engine: PCRE2 over the editor's bytes. The buffer is UTF-8 that may
// hold bytes which are not valid UTF-8; those are searched like any other text, never
// refused. ^ and $ match at every line break (CR LF, LF or CR). Each match is bounded by
// PCRE2's match, depth and heap limits, so an expression that backtracks without end gives
// a German message instead of a hang.

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <optional>

#include "core/ByteRange.h"

class TRegexSearch {
  public:
    // Throws EPlatformError with PCRE2's message and the offset when the expression is
    // invalid.
    TRegexSearch(QByteArrayView pattern, bool matchCase);
    ~TRegexSearch();
    TRegexSearch(const TRegexSearch&) = delete;
    TRegexSearch& operator=(const TRegexSearch&) = delete;

    // The first match in text[from, end): the text after `end` is not seen, the text before
    // `from` is (for look-behind and \b). With notEmptyAtFrom an empty match at `from` does
    // not count, so a search that goes on after an empty match never finds it again.
    // Throws EPlatformError when a limit is reached.
    std::optional<TByteRange> Find(QByteArrayView text, qsizetype from, qsizetype end,
                                   bool notEmptyAtFrom = false);

    // The last match in text[from, limit), found in forward order; an empty match at
    // `limit` counts only when emptyAtLimit.
    std::optional<TByteRange> FindLast(QByteArrayView text, qsizetype from, qsizetype limit,
                                       bool emptyAtLimit = true);

    // The replacement of the match the last Find returned, on the same text and end:
    // $0, $1 ..., ${name}, \n, \t and the other escapes of PCRE2's extended substitution
    // expanded. Throws EPlatformError for a replacement that names no group.
    QByteArray Substitute(QByteArrayView replacement);

  private:
    struct TState;
    std::unique_ptr<TState> state_;
};
