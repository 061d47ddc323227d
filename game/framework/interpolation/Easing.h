#pragma once
// Easing curves: the In curve of each family, with Out, InOut and OutIn built from it, applied to every
// value type an interpolation can move.

#include <functional>
#include <type_traits>

#include "engine/core/Math.h"
#include "game/framework/interpolation/EaseTypes.h"
#include "game/framework/utils/DoubleColor.h"
#include "game/framework/utils/EdgeOffsets.h"

namespace OrvexEngine::Interpolations {

/// A designer-edited curve: its value at a time in [0, 1]. An empty function counts as no curve.
using EaseCurve = std::function<float(float)>;

class Easing {
public:
    /// The equation of `type` on one number: begin `from`, change `to - from`, duration 1. Exactly `from`
    /// at time <= 0 and exactly `to` at time >= 1. Linear, Custom and unknown values ease linearly.
    static float Equation(EaseTypes type, float from, float to, float time);

    /// Eases a value of T at `time` (usually 0..1; the last step of a run may pass 1). `motion` is the curve
    /// for Custom (null or empty: none); `rotationMode` matters only for rotations. A T with no easing rule
    /// gives its empty value.
    template <typename T>
    static T Ease(EaseTypes type, const T& from, const T& to, float time, const EaseCurve* motion = nullptr,
                  RotationModes rotationMode = RotationModes::Around360) {
        const EaseCurve* curve = motion && *motion ? motion : nullptr;
        if constexpr (std::is_same_v<T, float> || std::is_same_v<T, int> || std::is_same_v<T, engine::Vec2> ||
                      std::is_same_v<T, engine::Vec3> || std::is_same_v<T, engine::Vec4> ||
                      std::is_same_v<T, engine::Color> || std::is_same_v<T, engine::Rect> ||
                      std::is_same_v<T, Utils::DoubleColor> || std::is_same_v<T, Utils::EdgeOffsets>) {
            return EaseValue(type, from, to, time, curve);
        } else if constexpr (std::is_same_v<T, engine::Quat>) {
            return EaseValue(type, from, to, time, curve, rotationMode);
        } else {
            return T{};
        }
    }

private:
    static float EaseValue(EaseTypes type, float from, float to, float time, const EaseCurve* curve);
    static int EaseValue(EaseTypes type, int from, int to, float time, const EaseCurve* curve);
    static engine::Vec2 EaseValue(EaseTypes type, engine::Vec2 from, engine::Vec2 to, float time,
                                  const EaseCurve* curve);
    static engine::Vec3 EaseValue(EaseTypes type, engine::Vec3 from, engine::Vec3 to, float time,
                                  const EaseCurve* curve);
    static engine::Vec4 EaseValue(EaseTypes type, engine::Vec4 from, engine::Vec4 to, float time,
                                  const EaseCurve* curve);
    static engine::Quat EaseValue(EaseTypes type, engine::Quat from, engine::Quat to, float time,
                                  const EaseCurve* curve, RotationModes mode);
    static engine::Color EaseValue(EaseTypes type, engine::Color from, engine::Color to, float time,
                                   const EaseCurve* curve);
    static engine::Rect EaseValue(EaseTypes type, engine::Rect from, engine::Rect to, float time,
                                  const EaseCurve* curve);
    static Utils::DoubleColor EaseValue(EaseTypes type, const Utils::DoubleColor& from,
                                        const Utils::DoubleColor& to, float time, const EaseCurve* curve);
    static Utils::EdgeOffsets EaseValue(EaseTypes type, Utils::EdgeOffsets from, Utils::EdgeOffsets to,
                                        float time, const EaseCurve* curve);
};

}  // namespace OrvexEngine::Interpolations
