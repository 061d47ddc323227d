/*
 * Names the easing curves, loop styles and rotation modes an interpolation is set up with.
 */
#pragma once

#include <cstdint>

namespace OrvexEngine::Interpolations {

// Values are stored in scene data; keep them fixed.
enum class EaseTypes : std::int32_t {
    Linear = 0,
    Custom = 1,  // follow a designer-edited curve over [0, 1]
    // From here each family takes four consecutive values: In, Out, InOut, OutIn. Easing splits
    // the number by that pattern, so CubicOutIn = 9 gives family (9 - 2) / 4 = 1 and form 7 % 4 =
    // 3.
    QuadIn = 2,
    QuadOut = 3,
    QuadInOut = 4,
    QuadOutIn = 5,
    CubicIn = 6,
    CubicOut = 7,
    CubicInOut = 8,
    CubicOutIn = 9,
    QuartIn = 10,
    QuartOut = 11,
    QuartInOut = 12,
    QuartOutIn = 13,
    QuintIn = 14,
    QuintOut = 15,
    QuintInOut = 16,
    QuintOutIn = 17,
    SineIn = 18,
    SineOut = 19,
    SineInOut = 20,
    SineOutIn = 21,
    ExpoIn = 22,
    ExpoOut = 23,
    ExpoInOut = 24,
    ExpoOutIn = 25,
    CircIn = 26,
    CircOut = 27,
    CircInOut = 28,
    CircOutIn = 29,
    ElasticIn = 30,
    ElasticOut = 31,
    ElasticInOut = 32,
    ElasticOutIn = 33,
    BackIn = 34,
    BackOut = 35,
    BackInOut = 36,
    BackOutIn = 37,
    BounceIn = 38,
    BounceOut = 39,
    BounceInOut = 40,
    BounceOutIn = 41,
};

enum class LoopTypes : std::int32_t { Restart = 0, Reverse = 1 };

// Fast blends the quaternion's components, Around360 the Euler angles.
enum class RotationModes : std::int32_t { Fast = 0, Around360 = 1 };

}  // namespace OrvexEngine::Interpolations
