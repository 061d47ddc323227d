#pragma once
// Small enumerations shared by the UI components, with their names for scene data.

#include "engine/core/Registry.h"

namespace engine::ui {

/// Where content sits in its rectangle.
enum class Anchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

/// 0 left, 0.5 centre, 1 right.
inline float anchorX(Anchor a) { return float(int(a) % 3) * 0.5f; }
/// 0 top, 0.5 middle, 1 bottom (screen order).
inline float anchorYDown(Anchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::Anchor> {
    static constexpr const char* const kNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                   "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                   "LowerLeft",  "LowerCenter",  "LowerRight"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 9;
};
}  // namespace engine
