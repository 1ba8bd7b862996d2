#pragma once
// How the preview scales its page: the mode and, in the user-scaled mode, the percentage.
// Clicks on the page and the zoom menu change it; the window keeps it between showings.

enum class TPreviewScaleMode { pscWholePage, pscPageWidth, pscUserScaled };
enum class TPreviewClick { Left, RightOrMiddle };

struct TPreviewScale {
    TPreviewScaleMode Mode = TPreviewScaleMode::pscWholePage;
    int Percent = 100;

    bool operator==(const TPreviewScale&) const = default;
};

constexpr int kMinScalePercent = 25;
constexpr int kMaxScalePercent = 400;

// Left click: whole page gives 100 %, anything else doubles up to 400 %. Right or middle
// click halves down to 25 %. The result is always user-scaled.
TPreviewScale ScaleAfterClick(TPreviewScale scale, TPreviewClick click);
// A zoom menu item by its tag: -1 whole page, -2 page width, otherwise a percentage.
TPreviewScale ScaleOfZoomTag(TPreviewScale scale, int tag);
// As a new showing starts: the mode stays, and the percentage too when user-scaled.
TPreviewScale ScaleAtShowing(TPreviewScale scale);
