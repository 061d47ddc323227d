/*
 * Turns a screen size into a canvas scale, either the fixed factor or a blend of the width and
 * height ratios.
 */
#include "engine/ui/CanvasSizing.h"

#include <cmath>

namespace engine::ui {

float CanvasSizing::scaleFor(Vec2 screen) const {
    if (mode == SizingMode::FixedFactor) return factor > 0 ? factor : 1;
    // Both ratios need positive sizes, since log2 of zero or less is not finite; anything else
    // gives 1.
    if (referenceSize.x <= 0 || referenceSize.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    float m = clamp01(heightWeight);
    float lw = std::log2(screen.x / referenceSize.x);
    float lh = std::log2(screen.y / referenceSize.y);
    return std::exp2(lerpf(lw, lh, m));
}

void registerCanvasSizing(Registry& r) {
    r.add<CanvasSizing>("CanvasSizing", "ui")
        .field("mode", &CanvasSizing::mode)
        .field("factor", &CanvasSizing::factor)
        .field("referenceSize", &CanvasSizing::referenceSize)
        .field("heightWeight", &CanvasSizing::heightWeight);
}

}  // namespace engine::ui
