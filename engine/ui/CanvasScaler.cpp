/*
 * Works out a canvas's pixels per unit from the screen size, falling back to 1 where the settings
 * or the screen give no usable ratio.
 */
#include "engine/ui/CanvasScaler.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::scaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = clamp01(matchWidthOrHeight);
    // A 1600x600 screen against 800x600 gives logs of 1 and 0; a match of 0.5 makes 2^0.5, about
    // 1.41.
    float lw = std::log2(screen.x / referenceResolution.x);
    float lh = std::log2(screen.y / referenceResolution.y);
    return std::exp2(lerpf(lw, lh, m));
}

void registerCanvasScaler(Registry& r) {
    r.add<CanvasScaler>("CanvasScaler", "ui")
        .field("scaleMode", &CanvasScaler::scaleMode)
        .field("scaleFactor", &CanvasScaler::scaleFactor)
        .field("referenceResolution", &CanvasScaler::referenceResolution)
        .field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
}

}  // namespace engine::ui
