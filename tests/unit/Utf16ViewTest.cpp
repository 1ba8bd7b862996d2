/*
 * Checks that BufferToUtf16 turns a byte buffer into UTF-16 where each byte of no valid UTF-8
 * sequence becomes a unit in 0xDC80..0xDCFF (0x80 gives 0xDC80, 0xFF gives 0xDCFF), and that
 * Utf16ToBuffer gives the same bytes back. Fixed cases cover each kind of invalid input, then lone
 * surrogates outside that range, then random buffers that must round-trip and decode as Qt does
 * where their UTF-8 is valid.
 */
#include <gtest/gtest.h>

#include <random>

#include "TextBytes.h"
#include "core/Utf16View.h"

namespace {

using test_bytes::Bytes;
using test_bytes::Hex;

// Writes each UTF-16 unit as lower-case hex plus a space, so "ä€" gives "e4 20ac " and a failure
// shows exactly which unit differs.
std::string Units(const QString& text) {
    std::string units;
    for (const QChar unit : text) units += QString::number(unit.unicode(), 16).toStdString() + " ";
    return units;
}

TEST(Utf16View, EscapesExactlyTheBytesOfNoValidSequence) {
    const struct {
        const char* name;
        QByteArray buffer;
        QString view;
    } cases[] = {
        {"ASCII and NUL", Bytes("a\0b"), QString::fromUtf16(u"a\0b", 3)},
        {"two, three and four bytes", Bytes("\xC3\xA4\xE2\x82\xAC\xF0\x9F\x98\x80"),
         QString::fromUtf16(u"\u00e4\u20ac\U0001F600")},
        {"lone continuation and bad lead", Bytes("\x80\xFF"), QString::fromUtf16(u"\xDC80\xDCFF")},
        {"surrogate forms", Bytes("\xED\xA0\x80\xED\xBF\xBF"),
         QString::fromUtf16(u"\xDCED\xDCA0\xDC80\xDCED\xDCBF\xDCBF")},
        {"overlong forms", Bytes("\xC0\x80\xE0\x80\x80"),
         QString::fromUtf16(u"\xDCC0\xDC80\xDCE0\xDC80\xDC80")},
        {"truncated before ASCII",
         Bytes("\xE2\x82"
               "a\xF0\x9F\x98"),
         QString::fromUtf16(u"\xDCE2\xDC82\x61\xDCF0\xDC9F\xDC98")},
        {"beyond U+10FFFF", Bytes("\xF4\x90\x80\x80"),
         QString::fromUtf16(u"\xDCF4\xDC90\xDC80\xDC80")},
        {"long ASCII run then escape", QByteArray(40, 'x') + Bytes("\xFF"),
         QString(40, u'x') + QChar(0xDCFF)},
    };
    // Each case is checked in both directions: decoding must give the expected units, and encoding
    // those units must give the original bytes.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Units(BufferToUtf16(c.buffer)), Units(c.view));
        EXPECT_EQ(Hex(Utf16ToBuffer(c.view)), Hex(c.buffer));
    }
}

// Units 0xDC7F and 0xDD00 lie just outside the escape range, so they are encoded as ordinary
// three-byte sequences rather than as single bytes.
TEST(Utf16View, LoneSurrogatesOtherThanEscapesGetTheirThreeByteForm) {
    EXPECT_EQ(Hex(Utf16ToBuffer(QString::fromUtf16(u"\xD800"))), Hex(Bytes("\xED\xA0\x80")));
    EXPECT_EQ(Hex(Utf16ToBuffer(QString::fromUtf16(u"\xDC7F\xDD00"))),
              Hex(Bytes("\xED\xB1\xBF\xED\xB4\x80")));
    // A high surrogate before an escape-range unit is a pair, not an escaped byte.
    EXPECT_EQ(Hex(Utf16ToBuffer(QString::fromUtf16(u"\xD800\xDC80"))),
              Hex(Bytes("\xF0\x90\x82\x80")));
}

TEST(Utf16View, RandomBuffersRoundTripAndValidTextMatchesQt) {
    // The fixed seed makes every run build the same 2000 buffers, and the hex trace names the one
    // that failed.
    std::mt19937 rng(7);
    for (int round = 0; round < 2000; ++round) {
        QByteArray buffer;
        for (int i = std::uniform_int_distribution<int>(0, 120)(rng); i > 0; --i)
            buffer += test_bytes::RandomFragment(rng);
        SCOPED_TRACE(Hex(buffer));
        const QString view = BufferToUtf16(buffer);
        EXPECT_EQ(Hex(Utf16ToBuffer(view)), Hex(buffer));
        // Qt is the reference only where its own decode and encode give the bytes back unchanged,
        // and never for buffers holding ED A0, which the view escapes byte by byte as shown in the
        // surrogate case.
        if (QString::fromUtf8(buffer).toUtf8() == buffer && !buffer.contains("\xED\xA0")) {
            EXPECT_EQ(Units(view), Units(QString::fromUtf8(buffer)));
        }
    }
}

}  // namespace
