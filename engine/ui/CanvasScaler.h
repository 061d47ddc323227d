#pragma once
// How big a canvas unit is on screen: a fixed factor, or scaled so that a reference resolution fills
// the screen, matching its width (0), its height (1) or a blend between them.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
public:
    ScaleMode scaleMode = ScaleMode::ConstantPixelSize;
    float scaleFactor = 1;
    Vec2 referenceResolution{800, 600};
    /// 0: match the width, 1: match the height; blended in log space between.
    float matchWidthOrHeight = 0;

    /// Screen pixels per canvas unit for a screen of the given size in pixels.
    float scaleFor(Vec2 screen) const;
};

void registerCanvasScaler(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::ScaleMode> {
    static constexpr const char* const kNames[] = {"ConstantPixelSize", "ScaleWithScreenSize"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
