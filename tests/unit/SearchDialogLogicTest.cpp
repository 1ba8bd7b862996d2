/*
 * Tests the search dialog's pure helpers. HistoryText joins a list into CRLF-separated bytes in a
 * given code page, HistoryItems splits such bytes back into a list, and RecordedHistory puts a
 * confirmed text at the front. Chaining the three, as one test does, is the round trip the history
 * makes through its stored bytes. ConfirmWindowPosition places the confirm window against an
 * anchor rectangle and the found line.
 */
#include <gtest/gtest.h>

#include "TextBytes.h"
#include "search/SearchDialogLogic.h"

namespace {

using test_bytes::Bytes;
using test_bytes::CodePage;

// Returns "t1" to "tN", so long lists have items that are easy to tell apart.
QStringList Numbered(int count) {
    QStringList items;
    for (int i = 1; i <= count; ++i) items << QStringLiteral("t%1").arg(i);
    return items;
}

// At most the first ten items are kept, joined with CRLF and with no break after the last.
TEST(SearchHistory, TextHoldsTheFirstTenItemsJoinedByCrLf) {
    const TCodePage& utf8 = CodePage("UTF-8");
    EXPECT_EQ(HistoryText({}, utf8), "");
    EXPECT_EQ(HistoryText({"a"}, utf8), "a");
    EXPECT_EQ(HistoryText(Numbered(3), utf8), "t1\r\nt2\r\nt3");
    EXPECT_EQ(HistoryText(Numbered(12), utf8),
              "t1\r\nt2\r\nt3\r\nt4\r\nt5\r\nt6\r\nt7\r\nt8\r\nt9\r\nt10");
}

// CRLF counts as one break and a lone CR or LF as one break each, so "\n\r" is two breaks. One
// trailing break adds no empty item, though "\n" on its own still gives one empty item.
TEST(SearchHistory, ItemsSplitAtEveryKindOfBreak) {
    const TCodePage& utf8 = CodePage("UTF-8");
    const struct {
        QByteArray text;
        QStringList items;
    } cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\nb\rc\nd", {"a", "b", "c", "d"}},
        {"a\r\n\r\nb", {"a", "", "b"}},
        {"a\n", {"a"}},
        {"\n", {""}},
        {"a\r", {"a"}},
        {"a\n\rb", {"a", "", "b"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(HistoryItems(c.text, utf8), c.items);
    }
}

// Texts cross the dialogs in the ANSI code page: what it cannot hold is gone.
TEST(SearchHistory, ItemsPassTheCodePage) {
    const TCodePage& cp1252 = CodePage("CP1252");
    // 'ä' has a CP1252 byte, 0xE4, while the second character has none and becomes '?'. Reading
    // back, 0x80 is the euro sign.
    EXPECT_EQ(HistoryText({QString::fromUtf16(u"\u00e4\u3042")}, cp1252), Bytes("\xE4?"));
    EXPECT_EQ(HistoryItems(Bytes("\x80\r\n\xE4"), cp1252),
              (QStringList{QString::fromUtf16(u"\u20ac"), QString::fromUtf16(u"\u00e4")}));
}

// Items are compared without regard to case, non-ASCII letters included. The confirmed spelling
// replaces the old one at the front, and an empty text leaves the list as it was.
TEST(SearchHistory, ConfirmedTextComesFirstOnceInItsNewCase) {
    const struct {
        QStringList items;
        QString text;
        QStringList expected;
    } cases[] = {
        {{"a", "b"}, "c", {"c", "a", "b"}},
        {{"a", "Foo", "b"}, "fOO", {"fOO", "a", "b"}},
        {{"x", "y"}, "x", {"x", "y"}},
        {{"x", "y"}, "", {"x", "y"}},
        {{}, "x", {"x"}},
        {{QString::fromUtf16(u"\u00c4rger")},
         QString::fromUtf16(u"\u00e4rger"),
         {QString::fromUtf16(u"\u00e4rger")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(RecordedHistory(c.items, c.text), c.expected);
    }
}

// Each new text goes through the stored bytes just as the dialog keeps them. The eleventh push
// drops t1, leaving ten items with the newest first.
TEST(SearchHistory, ElevenTextsLeaveTheLastTenNewestFirst) {
    QByteArray history;
    const TCodePage& utf8 = CodePage("UTF-8");
    for (const QString& text : Numbered(11))
        history = HistoryText(RecordedHistory(HistoryItems(history, utf8), text), utf8);
    EXPECT_EQ(HistoryItems(history, utf8),
              (QStringList{"t11", "t10", "t9", "t8", "t7", "t6", "t5", "t4", "t3", "t2"}));
}

TEST(ConfirmWindowPlacement, FollowsTheOccurrence) {
    const TAnchorRect anchor{100, 50, 900, 650};  // 800 x 600; two thirds down at y = 450
    const QSize window(300, 120);
    const struct {
        const char* what;
        TAnchorRect anchor;
        int x, lineTop, lineBottom;
        QPoint expected;
    } cases[] = {
        {"below the line, at x", anchor, 200, 100, 116, {200, 120}},
        {"line ends exactly at the limit: below", anchor, 200, 434, 450, {200, 454}},
        {"line ends one below the limit: above", anchor, 200, 435, 451, {200, 311}},
        {"near the bottom: bottom edge 4 above the line", anchor, 200, 600, 616, {200, 476}},
        {"x near the right edge: right edges meet", anchor, 750, 100, 116, {600, 120}},
        {"x fits exactly", anchor, 600, 100, 116, {600, 120}},
        {"x left of the anchor stays", anchor, 20, 100, 116, {20, 120}},
        {"anchor narrower: centred whatever x", {100, 50, 351, 650}, 5000, 100, 116, {76, 120}},
        {"anchor as wide: centred", {100, 50, 400, 650}, 5000, 100, 116, {100, 120}},
        // 2 * 100 / 3 = 66.7 rounds to 67; 2 * 101 / 3 = 67.3 rounds to 67.
        {"limit rounds up", {0, 0, 800, 100}, 0, 50, 67, {0, 71}},
        {"limit rounds up, one past", {0, 0, 800, 100}, 0, 50, 68, {0, -74}},
        {"limit rounds down", {0, 0, 800, 101}, 0, 50, 67, {0, 71}},
        {"limit rounds down, one past", {0, 0, 800, 101}, 0, 50, 68, {0, -74}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ConfirmWindowPosition(c.anchor, window, c.x, c.lineTop, c.lineBottom),
                  c.expected);
    }
}

}  // namespace
