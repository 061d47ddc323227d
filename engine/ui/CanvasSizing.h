#pragma once
// How big a canvas unit is on screen: a fixed factor, or scaled so that a reference resolution fills
// the screen, matching its width (0), its height (1) or a blend between them.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

enum class SizingMode { FixedFactor, FitReference };

class CanvasSizing : public Component {
public:
    SizingMode mode = SizingMode::FixedFactor;
    float factor = 1;
    Vec2 referenceSize{800, 600};
    /// 0: match the width, 1: match the height; blended in log space between.
    float heightWeight = 0;

    /// Screen pixels per canvas unit for a screen of the given size in pixels.
    float scaleFor(Vec2 screen) const;
};

void registerCanvasSizing(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::SizingMode> {
    static constexpr const char* const kNames[] = {"FixedFactor", "FitReference"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
