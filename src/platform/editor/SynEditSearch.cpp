// The editor's search-and-replace operation.
//
// Scope: with ssoSelectedOnly and a selection, the selection; else the whole text, or
// without ssoEntireScope the text from the caret to the end (forward) or to the start
// (backwards). No wrap-around. A plain search finds with Scintilla's target search; a
// regular-expression search with PCRE2 over the same bytes.
//
// Replace runs visit every occurrence in search direction, select it and, with ssoPrompt,
// ask through OnReplaceText. Once the answer is "all", the rest of the scope is replaced
// in one pass and one edit, so a run of a million replacements costs one copy of the text
// and one repaint. A whole run is one undo step.

#include <Qsci/qsciscintilla.h>

#include <QElapsedTimer>
#include <algorithm>
#include <functional>
#include <utility>

#include "core/Utf16View.h"
#include "platform/editor/RegexSearch.h"
#include "platform/editor/SynEdit.h"
#include "platform/editor/SynEditView.h"

namespace {
using ULong = unsigned long;
constexpr int kMatchesBetweenProgress = 1024;

bool IsEmpty(const TByteRange& range) {
    return range.Length() == 0;
}
}  // namespace

class TSynEdit::TSearchRun {
  public:
    TSearchRun(TSynEdit& editor, QByteArrayView search, QByteArrayView replace,
               TSynSearchOptions options)
        : editor_(editor), search_(search), replace_(replace), options_(options) {
        if (editor.searchEngine_ == TSynSearchEngine::RegularExpression)
            regex_ = std::make_unique<TRegexSearch>(search, options.testFlag(ssoMatchCase));
    }

    int Run() {
        const bool backwards = options_.testFlag(ssoBackwards);
        if (!options_.testFlag(ssoReplace)) return FindOne(backwards);
        const int count = backwards ? ReplaceBackwards() : ReplaceForwards();
        editor_.ScrollToCaretIfPending();
        return count;
    }

  private:
    // One undo step for the run, and no per-edit notifications (see EditQuietly); the
    // editor reports one change at the end when anything was replaced, also when a limit
    // of the expression ends the run early.
    struct TEditGroup {
        explicit TEditGroup(TSynEdit& target)
            : editor(target),
              mask(target.view_->SendScintilla(QsciScintillaBase::SCI_GETMODEVENTMASK)) {
            editor.view_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, 0L);
            editor.view_->SendScintilla(QsciScintillaBase::SCI_BEGINUNDOACTION);
        }
        ~TEditGroup() {
            editor.view_->SendScintilla(QsciScintillaBase::SCI_ENDUNDOACTION);
            editor.view_->SendScintilla(QsciScintillaBase::SCI_SETMODEVENTMASK, mask);
            if (changed) editor.FinishQuietEdits(true);
        }
        TEditGroup(const TEditGroup&) = delete;
        TEditGroup& operator=(const TEditGroup&) = delete;

        TSynEdit& editor;
        long mask;
        bool changed = false;
    };

    // [lo, hi): the scope of the run.
    void ComputeScope(qsizetype& lo, qsizetype& hi) const {
        lo = editor_.SelStart();
        hi = editor_.SelEnd();
        if (options_.testFlag(ssoSelectedOnly) && lo != hi) return;
        const auto caret =
            qsizetype(editor_.view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
        lo = 0;
        hi = qsizetype(editor_.view_->SendScintilla(QsciScintillaBase::SCI_GETLENGTH));
        if (options_.testFlag(ssoEntireScope)) return;
        (options_.testFlag(ssoBackwards) ? hi : lo) = caret;
    }

    // Find next from the caret passes an empty match at the caret, which it found last
    // time, so repeated searches for an expression such as ^ move on.
    int FindOne(bool backwards) {
        qsizetype lo, hi;
        ComputeScope(lo, hi);
        const bool fromCaret =
            !options_.testFlag(ssoEntireScope) &&
            !(options_.testFlag(ssoSelectedOnly) && editor_.SelStart() != editor_.SelEnd());
        const std::optional<TByteRange> match =
            backwards ? Previous(lo, hi, !fromCaret) : Next(lo, hi, fromCaret);
        if (!match) return 0;
        SelectOccurrence(*match);
        editor_.ScrollToCaretIfPending();
        return 1;
    }

    int ReplaceForwards() {
        qsizetype pos, end;
        ComputeScope(pos, end);
        TEditGroup group(editor_);
        bool notEmpty = false;
        int count = 0;
        const qsizetype from = pos;
        while (const std::optional<TByteRange> match = Next(pos, end, notEmpty)) {
            ++count;
            if (count % kMatchesBetweenProgress == 0 && !Continue(pos - from, end - from)) break;
            const TSynReplaceAction action = ActionFor(*match);
            if (action == raCancel) break;
            notEmpty = IsEmpty(*match);
            if (action == raSkip) {
                pos = match->end;
                continue;
            }
            const qsizetype inserted = Replace(*match);
            group.changed = true;
            end += inserted - match->Length();
            pos = match->start + inserted;
            if (action == raReplaceAll) {
                count += ReplaceRest(pos, end, notEmpty, true, group);
                break;
            }
            if (!options_.testFlag(ssoReplaceAll) && !options_.testFlag(ssoPrompt)) break;
        }
        return count;
    }

    int ReplaceBackwards() {
        qsizetype lo, limit;
        ComputeScope(lo, limit);
        TEditGroup group(editor_);
        bool emptyAtLimit = true;
        int count = 0;
        const qsizetype from = limit;
        while (const std::optional<TByteRange> match = Previous(lo, limit, emptyAtLimit)) {
            ++count;
            if (count % kMatchesBetweenProgress == 0 && !Continue(from - limit, from - lo)) break;
            const TSynReplaceAction action = ActionFor(*match);
            if (action == raCancel) break;
            limit = match->start;
            emptyAtLimit = !IsEmpty(*match);
            if (action == raSkip) continue;
            Replace(*match);
            group.changed = true;
            if (action == raReplaceAll) {
                count += ReplaceRest(lo, limit, false, emptyAtLimit, group);
                break;
            }
            if (!options_.testFlag(ssoReplaceAll) && !options_.testFlag(ssoPrompt)) break;
        }
        return count;
    }

    // Without the prompt, replace-all answers "all" at the first occurrence.
    TSynReplaceAction ActionFor(const TByteRange& match) {
        if (!options_.testFlag(ssoPrompt))
            return options_.testFlag(ssoReplaceAll) ? raReplaceAll : raReplace;
        SelectOccurrence(match);
        TSynReplaceAction action = raReplace;
        if (editor_.OnReplaceText) {
            const auto line = ULong(editor_.view_->SendScintilla(
                QsciScintillaBase::SCI_LINEFROMPOSITION, ULong(match.start)));
            const long lineStart =
                editor_.view_->SendScintilla(QsciScintillaBase::SCI_POSITIONFROMLINE, line);
            const long column = editor_.view_->SendScintilla(QsciScintillaBase::SCI_COUNTCODEUNITS,
                                                             ULong(lineStart), long(match.start));
            if (search16_.isNull()) {
                search16_ = BufferToUtf16(search_);
                replace16_ = BufferToUtf16(replace_);
            }
            editor_.OnReplaceText(&editor_, search16_, replace16_, int(line) + 1, int(column) + 1,
                                  action);
        }
        return action;
    }

    // Every occurrence in [from, end) replaced in one edit of the text between the first and
    // the last of them. Stops early, keeping what it found, when the progress event says so.
    int ReplaceRest(qsizetype from, qsizetype end, bool notEmptyAtFrom, bool emptyAtEnd,
                    TEditGroup& group) {
        const QByteArrayView text = editor_.TextView();
        QByteArray output;
        // One allocation for the usual case; growing a copy of 100 MB step by step costs
        // more than the search.
        const qsizetype span = end - from;
        output.reserve(replace_.size() <= search_.size() ? span : span + span / 4);
        qsizetype first = -1, copied = 0;
        int count = 0;
        bool notEmpty = notEmptyAtFrom;
        for (qsizetype pos = from;;) {
            const std::optional<TByteRange> match = Next(pos, end, notEmpty);
            if (!match || (!emptyAtEnd && IsEmpty(*match) && match->start == end)) break;
            if (first < 0) first = copied = match->start;
            output.append(text.sliced(copied, match->start - copied));
            output.append(ReplacementOf(*match));
            copied = match->end;
            pos = match->end;
            notEmpty = IsEmpty(*match);
            ++count;
            if (count % kMatchesBetweenProgress == 0 && !Continue(pos - from, end - from)) break;
        }
        if (count == 0) return 0;
        Edit(TByteRange{first, copied}, output);
        group.changed = true;
        const qsizetype caret = options_.testFlag(ssoBackwards) ? first : first + output.size();
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETEMPTYSELECTION, ULong(caret));
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SCROLLCARET);
        return count;
    }

    bool Continue(qsizetype done, qsizetype total) {
        if (!editor_.OnSearchProgress) return true;
        return editor_.OnSearchProgress(total > 0 ? double(done) / double(total) : 1.0);
    }

    std::optional<TByteRange> Next(qsizetype from, qsizetype end, bool notEmptyAtFrom) {
        if (regex_) return regex_->Find(editor_.TextView(), from, end, notEmptyAtFrom);
        return TargetSearch(from, end);
    }

    // The last occurrence in [from, limit).
    std::optional<TByteRange> Previous(qsizetype from, qsizetype limit, bool emptyAtLimit) {
        if (regex_) return regex_->FindLast(editor_.TextView(), from, limit, emptyAtLimit);
        return TargetSearch(limit, from);  // a target from high to low searches backwards
    }

    std::optional<TByteRange> TargetSearch(qsizetype start, qsizetype end) {
        if (ExactBytesFindTheSame()) return ExactSearch(start, end);
        long flags = 0;
        if (options_.testFlag(ssoMatchCase)) flags |= QsciScintillaBase::SCFIND_MATCHCASE;
        if (options_.testFlag(ssoWholeWord)) flags |= QsciScintillaBase::SCFIND_WHOLEWORD;
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETSEARCHFLAGS, flags);
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, ULong(start),
                                     long(end));
        const long found = editor_.view_->SendScintilla(QsciScintillaBase::SCI_SEARCHINTARGET,
                                                        ULong(search_.size()), search_.data());
        if (found < 0) return std::nullopt;
        return TByteRange{
            qsizetype(found),
            qsizetype(editor_.view_->SendScintilla(QsciScintillaBase::SCI_GETTARGETEND))};
    }

    // With match case, Scintilla's target search finds the occurrences of the exact bytes
    // that start at a character; a search text that starts with a lead or a single-byte
    // character can start nowhere else. Searching the bytes directly finds the same, at
    // memory speed instead of character by character.
    bool ExactBytesFindTheSame() const {
        return options_.testFlag(ssoMatchCase) && (uchar(search_.front()) & 0xC0) != 0x80;
    }

    // A target from high to low searches backwards, as Scintilla's does; whole words as
    // Scintilla counts them.
    std::optional<TByteRange> ExactSearch(qsizetype start, qsizetype end) {
        const QByteArrayView text = editor_.TextView();
        const bool backwards = start > end;
        const qsizetype lo = std::min(start, end), hi = std::max(start, end);
        const QByteArrayView scope = text.sliced(lo, hi - lo);
        qsizetype at = backwards ? scope.size() - search_.size() + 1 : 0;
        for (;;) {
            if (backwards) {
                if (at <= 0) return std::nullopt;
                at = scope.lastIndexOf(search_, at - 1);
            } else {
                const auto found = std::search(scope.begin() + at, scope.end(), forwardSearcher_);
                at = found == scope.end() ? -1 : found - scope.begin();
            }
            if (at < 0) return std::nullopt;
            const TByteRange match{lo + at, lo + at + search_.size()};
            if (!options_.testFlag(ssoWholeWord) || IsWord(match)) return match;
            if (!backwards) ++at;
        }
    }

    bool IsWord(const TByteRange& range) const {
        return editor_.view_->SendScintilla(QsciScintillaBase::SCI_ISRANGEWORD, ULong(range.start),
                                            long(range.end)) != 0;
    }

    // Called right after the search that found `match`; valid until the next call.
    QByteArrayView ReplacementOf(const TByteRange&) {
        if (!regex_) return replace_;
        substitution_ = regex_->Substitute(replace_);
        return substitution_;
    }

    qsizetype Replace(const TByteRange& match) {
        const QByteArrayView replacement = ReplacementOf(match);
        Edit(match, replacement);
        return replacement.size();
    }

    void Edit(const TByteRange& range, QByteArrayView bytes) {
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETTARGETRANGE, ULong(range.start),
                                     long(range.end));
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_REPLACETARGET, uintptr_t(bytes.size()),
                                     bytes.isEmpty() ? "" : bytes.data());
        ++editor_.changeCount_;
    }

    // Scrolling lays out the occurrence's line, which costs more than the search; it waits
    // until a position on screen is asked for (a question) or the run ends.
    void SelectOccurrence(const TByteRange& match) {
        const bool backwards = options_.testFlag(ssoBackwards);
        editor_.view_->SendScintilla(QsciScintillaBase::SCI_SETSELECTION,
                                     ULong(backwards ? match.start : match.end),
                                     long(backwards ? match.end : match.start));
        editor_.scrollToCaretPending_ = true;
    }

    TSynEdit& editor_;
    QByteArrayView search_;
    QByteArrayView replace_;
    TSynSearchOptions options_;
    std::unique_ptr<TRegexSearch> regex_;
    QByteArray substitution_;
    // Its tables are built once per run, not once per occurrence.
    std::boyer_moore_horspool_searcher<const char*> forwardSearcher_{search_.begin(),
                                                                     search_.end()};
    QString search16_, replace16_;
};

int TSynEdit::SearchReplace(QByteArrayView search, QByteArrayView replace,
                            TSynSearchOptions options) {
    if (search.isEmpty()) return 0;
    TSearchRun run(*this, search, replace, options);
    return run.Run();
}

qsizetype TSynEdit::SelStart() const {
    return qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONSTART));
}

qsizetype TSynEdit::SelEnd() const {
    return qsizetype(view_->SendScintilla(QsciScintillaBase::SCI_GETSELECTIONEND));
}

void TSynEdit::ScrollToCaretIfPending() {
    if (!std::exchange(scrollToCaretPending_, false)) return;
    view_->SendScintilla(QsciScintillaBase::SCI_SCROLLRANGE,
                         ULong(view_->SendScintilla(QsciScintillaBase::SCI_GETANCHOR)),
                         view_->SendScintilla(QsciScintillaBase::SCI_GETCURRENTPOS));
}

QPoint TSynEdit::ScreenPointOf(int line, int column) const {
    const_cast<TSynEdit*>(this)->ScrollToCaretIfPending();
    const auto pos = ULong(PositionOf(line, column));
    const QPoint point(
        int(view_->SendScintilla(QsciScintillaBase::SCI_POINTXFROMPOSITION, 0UL, long(pos))),
        int(view_->SendScintilla(QsciScintillaBase::SCI_POINTYFROMPOSITION, 0UL, long(pos))));
    return view_->viewport()->mapToGlobal(point);
}
