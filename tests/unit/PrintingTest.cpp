// What goes on paper, and how the preview's scale follows clicks and the zoom menu.

#include <gtest/gtest.h>

#include "TextBytes.h"
#include "core/PrintableText.h"
#include "printing/PreviewScale.h"

TEST(PrintableTextTest, BytesThatAreNotUtf8ShowAsTheirHexValueAndNothingIsDropped) {
    const struct {
        QByteArray buffer;
        QByteArray printed;
    } cases[] = {
        {"plain\r\ntext", "plain\r\ntext"},
        {"caf\xc3\xa9", "caf\xc3\xa9"},                  // valid UTF-8 stays
        {"caf\xe9 ok", "caf<E9> ok"},                    // a lone Latin-1 byte
        {"\xed\xa0\x80", "<ED><A0><80>"},                // a surrogate's form
        {"a\xc3", "a<C3>"},                              // a truncated sequence at the end
        {QByteArray("a\0b", 3), QByteArray("a\0b", 3)},  // NUL is the component's to show
    };
    for (const auto& c : cases)
        EXPECT_EQ(test_bytes::Hex(PrintableText(c.buffer)), test_bytes::Hex(c.printed))
            << test_bytes::Hex(c.buffer);
}

TEST(PreviewScaleTest, LeftClicksDoubleUpTo400AndOtherClicksHalveDownTo25) {
    using M = TPreviewScaleMode;
    TPreviewScale scale;  // whole page
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        scale = ScaleAfterClick(scale, TPreviewClick::Left);
        seen.push_back(scale.Percent);
    }
    for (int i = 0; i < 5; ++i) {
        scale = ScaleAfterClick(scale, TPreviewClick::RightOrMiddle);
        seen.push_back(scale.Percent);
    }
    EXPECT_EQ(seen, (std::vector<int>{100, 200, 400, 400, 200, 100, 50, 25, 25}));
    EXPECT_EQ(scale.Mode, M::pscUserScaled);
    // In page-width mode a left click doubles what the mode showed.
    EXPECT_EQ(ScaleAfterClick({M::pscPageWidth, 300}, TPreviewClick::Left),
              (TPreviewScale{M::pscUserScaled, 400}));
    EXPECT_EQ(ScaleAfterClick({M::pscPageWidth, 100}, TPreviewClick::Left),
              (TPreviewScale{M::pscUserScaled, 200}));
}

TEST(PreviewScaleTest, ZoomMenuTagsAndANewShowing) {
    using M = TPreviewScaleMode;
    const TPreviewScale user{M::pscUserScaled, 50};
    EXPECT_EQ(ScaleOfZoomTag(user, -1).Mode, M::pscWholePage);
    EXPECT_EQ(ScaleOfZoomTag(user, -2).Mode, M::pscPageWidth);
    EXPECT_EQ(ScaleOfZoomTag(user, 200), (TPreviewScale{M::pscUserScaled, 200}));
    EXPECT_EQ(ScaleOfZoomTag(user, 0), user);  // the separator
    EXPECT_EQ(ScaleAtShowing(user), user);
    EXPECT_EQ(ScaleAtShowing({M::pscPageWidth, 400}), (TPreviewScale{M::pscPageWidth, 100}));
}
