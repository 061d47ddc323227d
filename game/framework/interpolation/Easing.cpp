/*
 * Computes eased values from ten In curves and four ways of applying them. Equation splits the
 * ease type into a family and a form, and the form function scales, mirrors or joins the In curve
 * over a duration of 1. The EaseValue overloads apply this to each component of a larger type, or
 * blend by one weight when a Custom curve is given. Nothing here keeps state, so a result depends
 * on the arguments and the curve alone.
 */
#include "game/framework/interpolation/Easing.h"

#include <cmath>
#include <limits>

namespace OrvexEngine::Interpolations {
namespace {

constexpr float kOvershoot = 1.70158f;  // Back: about 10 % past the ends

// In curves: the fraction of the change reached at time t of a duration d (0 < t < d).
float LinearIn(float t, float d) { return t / d; }
float QuadIn(float t, float d) {
    float u = t / d;
    return u * u;
}
float CubicIn(float t, float d) {
    float u = t / d;
    return u * u * u;
}
float QuartIn(float t, float d) {
    float u = t / d;
    return u * u * u * u;
}
float QuintIn(float t, float d) {
    float u = t / d;
    return u * u * u * u * u;
}
float SineIn(float t, float d) { return 1.0f - std::cos(t / d * (engine::kPi / 2.0f)); }
// Starts at 2^-10, about 0.001, rather than 0; the exact start comes from the limit checks in the
// form functions.
float ExpoIn(float t, float d) { return std::pow(2.0f, 10.0f * (t / d - 1.0f)); }
float CircIn(float t, float d) {
    float u = t / d;
    // The root is real because u stays below 1 here.
    return 1.0f - std::sqrt(1.0f - u * u);
}
float ElasticIn(float t, float d) {
    // Amplitude 1, period 0.3 d; InOut and OutIn reuse this same period.
    float u = t / d;
    // Since p and s both scale with d, the duration cancels out and the shape depends on u alone.
    // The quarter-period shift s makes the sine -1 at u = 1, so the curve arrives at exactly the
    // full change.
    float p = 0.3f * d;
    float s = p / 4.0f;
    return -std::pow(2.0f, 10.0f * (u - 1.0f)) * std::sin(((u - 1.0f) * d - s) * (2.0f * engine::kPi) / p);
}
// Goes below zero first, so the value backs away from its start before moving on: u = 0.5 gives
// 0.25 * (1.35079 - 1.70158), about -0.088.
float BackIn(float t, float d) {
    float u = t / d;
    return u * u * ((kOvershoot + 1.0f) * u - kOvershoot);
}
// Four parabolas of equal steepness, each shifted to its own lowest point and raised to that
// height. They meet at 1 because 7.5625 is 2.75 squared. For v = 0.5 the second applies: v becomes
// -0.04545 and the result is 0.015625 + 0.75 = 0.765625.
float BounceOutCurve(float v) {
    if (v < 1.0f / 2.75f) return 7.5625f * v * v;
    if (v < 2.0f / 2.75f) {
        v -= 1.5f / 2.75f;
        return 7.5625f * v * v + 0.75f;
    }
    if (v < 2.5f / 2.75f) {
        v -= 2.25f / 2.75f;
        return 7.5625f * v * v + 0.9375f;
    }
    v -= 2.625f / 2.75f;
    return 7.5625f * v * v + 0.984375f;
}
// This family is defined by its Out shape, so In is the mirror of it, and Out() mirrors it back.
float BounceIn(float t, float d) { return 1.0f - BounceOutCurve(1.0f - t / d); }

using InCurve = float (*)(float t, float d);

// Families in the order of EaseTypes, four forms each from QuadIn = 2 on.
constexpr InCurve kFamilies[] = {QuadIn, CubicIn, QuartIn,   QuintIn, SineIn,
                                 ExpoIn, CircIn,  ElasticIn, BackIn,  BounceIn};
// The order must match the order within each family in EaseTypes, since Equation casts the
// remainder straight to this.
enum class Form { In, Out, InOut, OutIn };

// The limit checks keep the curve's argument strictly inside the duration and make the ends
// independent of its rounding.
float In(InCurve f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0) return b;
    return b + c * f(t, d);
}

// Runs the In curve backwards from the end. QuadIn at t = 0.25 of 1, from 0 to 1, gives 1 - 0.75 *
// 0.75 = 0.4375.
float Out(InCurve f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0) return b;
    return b + c - c * f(d - t, d);
}

// Each half runs at double speed over half the change. CubicIn at t = 0.25 of 1, from 0 to 1,
// gives 0.5 * 0.125 = 0.0625. At the midpoint Out receives t = 0 and returns b + c / 2, so the
// halves join there.
float InOut(InCurve f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0) return b;
    if (t < d * 0.5f) return In(f, 2.0f * t, b, c * 0.5f, d);
    return Out(f, 2.0f * t - d, b + c * 0.5f, c * 0.5f, d);
}

// The halves swapped: quick at both ends, slow in the middle. QuadIn at t = 0.25 of 1, from 0 to
// 1, gives 0.5 - 0.5 * 0.25 = 0.375.
float OutIn(InCurve f, float t, float b, float c, float d) {
    if (t >= d) return b + c;
    if (t <= 0) return b;
    if (t < d * 0.5f) return Out(f, 2.0f * t, b, c * 0.5f, d);
    return In(f, 2.0f * t - d, b + c * 0.5f, c * 0.5f, d);
}

// The curve's weight for Custom, kept within the two ends.
float CurveWeight(const EaseCurve& curve, float time) {
    return engine::clamp01(curve(engine::clamp01(time)));
}

int CutTowardZero(float v) {
    // A float outside int's range has no int value; saturate instead of overflowing the conversion.
    if (std::isnan(v)) return 0;
    // The limit is 2^31, which a float holds exactly; the largest int does not fit one and would
    // round up to it.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v <= -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

float Easing::Equation(EaseTypes type, float from, float to, float time) {
    // The limits give the ends themselves, not from + (to - from), which can be off by one ulp.
    if (time >= 1.0f) return to;
    if (time <= 0.0f) return from;
    const auto value = static_cast<std::int32_t>(type);
    const float b = from, c = to - from, d = 1.0f;
    // Keeps the table index in range: Linear, Custom and any number outside the enum take the
    // straight line.
    if (value < static_cast<std::int32_t>(EaseTypes::QuadIn) ||
        value > static_cast<std::int32_t>(EaseTypes::BounceOutIn)) {
        return In(LinearIn, time, b, c, d);
    }
    // QuartOut = 11 gives 9 / 4 = 2, QuartIn, and 9 % 4 = 1, Out. The highest value, 41, gives 39
    // / 4 = 9, the last table entry.
    const InCurve f = kFamilies[(value - 2) / 4];
    switch (static_cast<Form>((value - 2) % 4)) {
        case Form::In: return In(f, time, b, c, d);
        case Form::Out: return Out(f, time, b, c, d);
        case Form::InOut: return InOut(f, time, b, c, d);
        case Form::OutIn: return OutIn(f, time, b, c, d);
    }
    return In(LinearIn, time, b, c, d);
}

// With a curve, the curve's own last value decides where the run stops: 0.8 at time 1 ends at 80 %
// of the change. Custom without a curve returns the end at any time, whereas the vector overloads
// ease linearly then.
float Easing::EaseValue(EaseTypes type, float from, float to, float time, const EaseCurve* curve) {
    if (type == EaseTypes::Custom) {
        if (curve) return from + (to - from) * CurveWeight(*curve, time);
        return to;
    }
    return Equation(type, from, to, time);
}

// Fractions are cut, not rounded: 0 to 3, linear at 0.9, is 2.7 and gives 2, so 3 appears only at
// the end.
int Easing::EaseValue(EaseTypes type, int from, int to, float time, const EaseCurve* curve) {
    return CutTowardZero(EaseValue(type, static_cast<float>(from), static_cast<float>(to), time, curve));
}

// Vectors, colours and rectangles: a curve blends every component by the same weight; without one, Custom
// falls back to the linear equation per component (Equation treats Custom as linear).
engine::Vec2 Easing::EaseValue(EaseTypes type, engine::Vec2 from, engine::Vec2 to, float time,
                               const EaseCurve* curve) {
    if (type == EaseTypes::Custom && curve) return engine::Vec2::lerp(from, to, CurveWeight(*curve, time));
    return {Equation(type, from.x, to.x, time), Equation(type, from.y, to.y, time)};
}

engine::Vec3 Easing::EaseValue(EaseTypes type, engine::Vec3 from, engine::Vec3 to, float time,
                               const EaseCurve* curve) {
    if (type == EaseTypes::Custom && curve) return engine::Vec3::lerp(from, to, CurveWeight(*curve, time));
    return {Equation(type, from.x, to.x, time), Equation(type, from.y, to.y, time),
            Equation(type, from.z, to.z, time)};
}

engine::Vec4 Easing::EaseValue(EaseTypes type, engine::Vec4 from, engine::Vec4 to, float time,
                               const EaseCurve* curve) {
    if (type == EaseTypes::Custom && curve) return from + (to - from) * CurveWeight(*curve, time);
    return {Equation(type, from.x, to.x, time), Equation(type, from.y, to.y, time),
            Equation(type, from.z, to.z, time), Equation(type, from.w, to.w, time)};
}

engine::Quat Easing::EaseValue(EaseTypes type, engine::Quat from, engine::Quat to, float time,
                               const EaseCurve* curve, RotationModes mode) {
    if (type == EaseTypes::Custom && curve) {
        // A straight blend of two unit quaternions comes out shorter than 1 between the ends, so
        // it is normalised to remain a rotation.
        const float k = CurveWeight(*curve, time);
        return engine::Quat{engine::lerpf(from.x, to.x, k), engine::lerpf(from.y, to.y, k),
                            engine::lerpf(from.z, to.z, k), engine::lerpf(from.w, to.w, k)}
            .normalized();
    }
    if (mode == RotationModes::Fast) {
        // Component-wise and deliberately not normalised.
        return {Equation(type, from.x, to.x, time), Equation(type, from.y, to.y, time),
                Equation(type, from.z, to.z, time), Equation(type, from.w, to.w, time)};
    }
    // Around360 eases the Euler angles, so a turn can go the long way round (0 to 350 degrees is 350).
    const engine::Vec3 a = from.eulerAngles();
    const engine::Vec3 b = to.eulerAngles();
    return engine::Quat::euler(
        {Equation(type, a.x, b.x, time), Equation(type, a.y, b.y, time), Equation(type, a.z, b.z, time)});
}

engine::Color Easing::EaseValue(EaseTypes type, engine::Color from, engine::Color to, float time,
                                const EaseCurve* curve) {
    if (type == EaseTypes::Custom && curve) return engine::Color::lerp(from, to, CurveWeight(*curve, time));
    return {Equation(type, from.r, to.r, time), Equation(type, from.g, to.g, time),
            Equation(type, from.b, to.b, time), Equation(type, from.a, to.a, time)};
}

engine::Rect Easing::EaseValue(EaseTypes type, engine::Rect from, engine::Rect to, float time,
                               const EaseCurve* curve) {
    if (type == EaseTypes::Custom && curve) {
        const float k = CurveWeight(*curve, time);
        return {engine::lerpf(from.x, to.x, k), engine::lerpf(from.y, to.y, k),
                engine::lerpf(from.width, to.width, k), engine::lerpf(from.height, to.height, k)};
    }
    return {Equation(type, from.x, to.x, time), Equation(type, from.y, to.y, time),
            Equation(type, from.width, to.width, time), Equation(type, from.height, to.height, time)};
}

// Each colour is eased separately, so a Custom curve is called twice per step.
Utils::DoubleColor Easing::EaseValue(EaseTypes type, const Utils::DoubleColor& from,
                                     const Utils::DoubleColor& to, float time, const EaseCurve* curve) {
    return {EaseValue(type, from.First, to.First, time, curve),
            EaseValue(type, from.Second, to.Second, time, curve)};
}

// The sides go through EaseValue, not Equation as the rectangle's do, so for numeric sides Custom
// without a curve jumps to the end.
Utils::EdgeOffsets Easing::EaseValue(EaseTypes type, Utils::EdgeOffsets from, Utils::EdgeOffsets to,
                                     float time, const EaseCurve* curve) {
    return {
        EaseValue(type, from.left, to.left, time, curve), EaseValue(type, from.right, to.right, time, curve),
        EaseValue(type, from.top, to.top, time, curve), EaseValue(type, from.bottom, to.bottom, time, curve)};
}

}  // namespace OrvexEngine::Interpolations
