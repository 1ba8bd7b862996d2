/*
 * Pure functions that map a scale and a user action to the next scale; user percentages are
 * clamped to [kMinScalePercent, kMaxScalePercent].
 */
#include "printing/PreviewScale.h"

#include <algorithm>

namespace {

TPreviewScale UserScaled(int percent) {
    return {TPreviewScaleMode::pscUserScaled,
            std::clamp(percent, kMinScalePercent, kMaxScalePercent)};
}

}  // namespace

TPreviewScale ScaleAfterClick(TPreviewScale scale, TPreviewClick click) {
    // Halves the kept Percent even from whole page or page width: user 100 gives 50, and 25 stays
    // 25.
    if (click == TPreviewClick::RightOrMiddle) return UserScaled(scale.Percent / 2);
    if (scale.Mode == TPreviewScaleMode::pscWholePage) return UserScaled(100);
    // A user scale of 200 gives 400, and 400 stays 400.
    return UserScaled(scale.Percent * 2);
}

TPreviewScale ScaleOfZoomTag(TPreviewScale scale, int tag) {
    if (tag == -1) return {TPreviewScaleMode::pscWholePage, scale.Percent};
    if (tag == -2) return {TPreviewScaleMode::pscPageWidth, scale.Percent};
    // Tag 0 (the separator) and other negative tags leave the scale as is.
    if (tag <= 0) return scale;
    return UserScaled(tag);
}

TPreviewScale ScaleAtShowing(TPreviewScale scale) {
    if (scale.Mode != TPreviewScaleMode::pscUserScaled) scale.Percent = 100;
    return scale;
}
