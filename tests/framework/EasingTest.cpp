/*
 * Checks Easing::Ease, which takes a type, a start value, an end value and a time, first on floats
 * and then on the other value types built from the same curves. The curve table holds the expected
 * weights for an ease from 0 to 1, and three tests read it: one pins the enumeration order, one
 * compares the raw weights, and one stretches them over another range. Later tests cover the exact
 * ends, custom curves, integer truncation, and the separate rules for composites, edge offsets and
 * quaternions. The table and the times are constant, so the tests share no changing state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>

#include "game/framework/interpolation/Easing.h"

using OrvexEngine::Interpolations::EaseCurve;
using OrvexEngine::Interpolations::EaseTypes;
using OrvexEngine::Interpolations::Easing;
using OrvexEngine::Interpolations::LoopTypes;
using OrvexEngine::Interpolations::RotationModes;
using OrvexEngine::Utils::DoubleColor;
using OrvexEngine::Utils::EdgeOffsets;

namespace {

// An absolute tolerance. The table is rounded to seven decimals and the curves run in float, so
// exact equality would fail; a test that stretches the range must stretch this too.
constexpr float kTol = 2e-5f;

// The cast lets loops run over plain integers and also reach values past the last named type, such
// as 42 or 1000.
EaseTypes Type(int value) { return static_cast<EaseTypes>(value); }

// One reference curve. Entry i of the values belongs to entry i of kTimes, so the two arrays must
// change together.
struct CurveRow {
    EaseTypes type;
    std::array<float, 5> values;  // at t = 0.1, 0.25, 0.5, 0.75, 0.9, easing 0 to 1
};

// From the textbook closed forms of each curve (not from the In/Out construction).
const CurveRow kCurves[] = {
    {EaseTypes::QuadIn, {0.0100000f, 0.0625000f, 0.2500000f, 0.5625000f, 0.8100000f}},
    {EaseTypes::QuadOut, {0.1900000f, 0.4375000f, 0.7500000f, 0.9375000f, 0.9900000f}},
    {EaseTypes::QuadInOut, {0.0200000f, 0.1250000f, 0.5000000f, 0.8750000f, 0.9800000f}},
    {EaseTypes::QuadOutIn, {0.1800000f, 0.3750000f, 0.5000000f, 0.6250000f, 0.8200000f}},
    {EaseTypes::CubicIn, {0.0010000f, 0.0156250f, 0.1250000f, 0.4218750f, 0.7290000f}},
    {EaseTypes::CubicOut, {0.2710000f, 0.5781250f, 0.8750000f, 0.9843750f, 0.9990000f}},
    {EaseTypes::CubicInOut, {0.0040000f, 0.0625000f, 0.5000000f, 0.9375000f, 0.9960000f}},
    {EaseTypes::CubicOutIn, {0.2440000f, 0.4375000f, 0.5000000f, 0.5625000f, 0.7560000f}},
    {EaseTypes::QuartIn, {0.0001000f, 0.0039062f, 0.0625000f, 0.3164062f, 0.6561000f}},
    {EaseTypes::QuartOut, {0.3439000f, 0.6835938f, 0.9375000f, 0.9960938f, 0.9999000f}},
    {EaseTypes::QuartInOut, {0.0008000f, 0.0312500f, 0.5000000f, 0.9687500f, 0.9992000f}},
    {EaseTypes::QuartOutIn, {0.2952000f, 0.4687500f, 0.5000000f, 0.5312500f, 0.7048000f}},
    {EaseTypes::QuintIn, {0.0000100f, 0.0009766f, 0.0312500f, 0.2373047f, 0.5904900f}},
    {EaseTypes::QuintOut, {0.4095100f, 0.7626953f, 0.9687500f, 0.9990234f, 0.9999900f}},
    {EaseTypes::QuintInOut, {0.0001600f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9998400f}},
    {EaseTypes::QuintOutIn, {0.3361600f, 0.4843750f, 0.5000000f, 0.5156250f, 0.6638400f}},
    {EaseTypes::SineIn, {0.0123117f, 0.0761205f, 0.2928932f, 0.6173166f, 0.8435655f}},
    {EaseTypes::SineOut, {0.1564345f, 0.3826834f, 0.7071068f, 0.9238795f, 0.9876883f}},
    {EaseTypes::SineInOut, {0.0244717f, 0.1464466f, 0.5000000f, 0.8535534f, 0.9755283f}},
    {EaseTypes::SineOutIn, {0.1545085f, 0.3535534f, 0.5000000f, 0.6464466f, 0.8454915f}},
    {EaseTypes::ExpoIn, {0.0019531f, 0.0055243f, 0.0312500f, 0.1767767f, 0.5000000f}},
    {EaseTypes::ExpoOut, {0.5000000f, 0.8232233f, 0.9687500f, 0.9944757f, 0.9980469f}},
    {EaseTypes::ExpoInOut, {0.0019531f, 0.0156250f, 0.5000000f, 0.9843750f, 0.9980469f}},
    {EaseTypes::ExpoOutIn, {0.3750000f, 0.4843750f, 0.5000000f, 0.5156250f, 0.6250000f}},
    {EaseTypes::CircIn, {0.0050126f, 0.0317542f, 0.1339746f, 0.3385622f, 0.5641101f}},
    {EaseTypes::CircOut, {0.4358899f, 0.6614378f, 0.8660254f, 0.9682458f, 0.9949874f}},
    {EaseTypes::CircInOut, {0.0101021f, 0.0669873f, 0.5000000f, 0.9330127f, 0.9898979f}},
    {EaseTypes::CircOutIn, {0.3000000f, 0.4330127f, 0.5000000f, 0.5669873f, 0.7000000f}},
    {EaseTypes::ElasticIn, {0.0019531f, -0.0055243f, -0.0156250f, 0.0883883f, -0.2500000f}},
    {EaseTypes::ElasticOut, {1.2500000f, 0.9116117f, 1.0156250f, 1.0055243f, 0.9980469f}},
    {EaseTypes::ElasticInOut, {-0.0009766f, -0.0078125f, 0.5000000f, 1.0078125f, 1.0009766f}},
    {EaseTypes::ElasticOutIn, {0.5625000f, 0.5078125f, 0.5000000f, 0.4921875f, 0.4375000f}},
    {EaseTypes::BackIn, {-0.0143142f, -0.0641366f, -0.0876975f, 0.1825903f, 0.5911720f}},
    {EaseTypes::BackOut, {0.4088280f, 0.8174097f, 1.0876975f, 1.0641366f, 1.0143142f}},
    {EaseTypes::BackInOut, {-0.0232253f, -0.0438488f, 0.5000000f, 1.0438487f, 1.0232253f}},
    {EaseTypes::BackOutIn, {0.3529011f, 0.5438487f, 0.5000000f, 0.4561513f, 0.6470989f}},
    {EaseTypes::BounceIn, {0.0118750f, 0.0273438f, 0.2343750f, 0.5273438f, 0.9243750f}},
    {EaseTypes::BounceOut, {0.0756250f, 0.4726562f, 0.7656250f, 0.9726562f, 0.9881250f}},
    {EaseTypes::BounceInOut, {0.0300000f, 0.1171875f, 0.5000000f, 0.8828125f, 0.9700000f}},
    {EaseTypes::BounceOutIn, {0.1512500f, 0.3828125f, 0.5000000f, 0.6171875f, 0.8487500f}},

};
// 0.5 is the seam where the InOut and OutIn forms change halves, and the other times lie in
// mirrored pairs around it. That makes Out checkable against In by eye: QuadOut at 0.1 is 0.19,
// which is 1 minus QuadIn at 0.9 (0.81).
constexpr std::array<float, 5> kTimes = {0.1f, 0.25f, 0.5f, 0.75f, 0.9f};

}  // namespace

// Fails when an enumerator is inserted or reordered. The literals pin single anchors, and the loop
// then ties row i of the table to value 2 + i, so its 40 rows run from QuadIn at 2 to BounceOutIn
// at 41. New table rows must therefore keep the enumeration order.
TEST(EaseTypes, ValuesAreFixed) {
    EXPECT_EQ(static_cast<int>(EaseTypes::Linear), 0);
    EXPECT_EQ(static_cast<int>(EaseTypes::Custom), 1);
    EXPECT_EQ(static_cast<int>(EaseTypes::QuadIn), 2);
    EXPECT_EQ(static_cast<int>(EaseTypes::SineOutIn), 21);
    EXPECT_EQ(static_cast<int>(EaseTypes::ElasticIn), 30);
    EXPECT_EQ(static_cast<int>(EaseTypes::BounceOutIn), 41);
    EXPECT_EQ(static_cast<int>(LoopTypes::Reverse), 1);
    EXPECT_EQ(static_cast<int>(RotationModes::Fast), 0);
    EXPECT_EQ(static_cast<int>(RotationModes::Around360), 1);
    // The table walks the families in enumeration order, four forms each.
    for (std::size_t i = 0; i < std::size(kCurves); ++i)
        EXPECT_EQ(static_cast<int>(kCurves[i].type), 2 + int(i));
}

// Easing from 0 to 1 makes the result equal to the curve's weight, so it compares directly with
// the table.
TEST(Easing, EveryFamilyAndFormMatchesItsCurve) {
    for (const CurveRow& row : kCurves) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            // The streamed text names the type and time, because the failing line alone would not
            // tell which row broke.
            EXPECT_NEAR(Easing::Ease(row.type, 0.0f, 1.0f, kTimes[i]), row.values[i], kTol)
                << "type " << static_cast<int>(row.type) << " at t = " << kTimes[i];
        }
    }
}

TEST(Easing, BeginAndChangeScaleTheCurve) {
    // Catches a form that mixes up its begin and change (the InOut and OutIn halves above all).
    for (const CurveRow& row : kCurves) {
        for (std::size_t i = 0; i < kTimes.size(); ++i) {
            // The change from 2 to -6 is -8, so the expected value is 2 - 8 * weight: QuadIn at
            // 0.5 gives 2 - 8 * 0.25 = 0. The error grows with the size of the change, hence eight
            // times the tolerance.
            EXPECT_NEAR(Easing::Ease(row.type, 2.0f, -6.0f, kTimes[i]), 2.0f - 8.0f * row.values[i], 8 * kTol)
                << "type " << static_cast<int>(row.type) << " at t = " << kTimes[i];
        }
    }
}

TEST(Easing, EndsAreExactForEveryType) {
    // 0.1 + (0.7 - 0.1) is not 0.7 in floats; the ends must be the given values themselves.
    const float from = 0.1f, to = 0.7f;
    // Running to 43 takes in two values beyond BounceOutIn, so unknown types must keep exact ends
    // as well.
    for (int v = 0; v <= 43; ++v) {
        if (Type(v) == EaseTypes::Custom) continue;  // without a curve a float jumps to its end (FloatCustom)
        // Times at or before 0 return the start and times at or past 1 the end, with no
        // extrapolation. The comparison is exact on purpose, since a tolerance would hide an end
        // computed as begin plus change. It also catches ExpoIn, whose formula alone is not zero
        // at the start.
        for (float t : {0.0f, -0.5f, -100.0f}) EXPECT_EQ(Easing::Ease(Type(v), from, to, t), from) << v;
        for (float t : {1.0f, 1.02f, 100.0f}) EXPECT_EQ(Easing::Ease(Type(v), from, to, t), to) << v;
    }
}

TEST(Easing, KnownPoints) {
    // The weight is 0.5 squared, 0.25, and a quarter of 10 is 2.5. QuadOut mirrors this to 0.75,
    // and the two combined forms meet at one half.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::QuadIn, 0.0f, 10.0f, 0.5f), 2.5f);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::QuadOut, 0.0f, 10.0f, 0.5f), 7.5f);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::QuadInOut, 0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::QuadOutIn, 0.0f, 10.0f, 0.5f), 5.0f);
    EXPECT_NEAR(Easing::Ease(EaseTypes::BackIn, 0.0f, 1.0f, 0.5f), -0.0877f, 1e-4f);
    // At 0.5 the curve is on its second arc: 7.5625 * (0.5 - 6/11)^2 + 0.75 = 0.015625 + 0.75.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::BounceOut, 0.0f, 1.0f, 0.5f), 0.765625f);
    // Expo starts with a small jump rather than at zero just after the start.
    EXPECT_NEAR(Easing::Ease(EaseTypes::ExpoIn, 0.0f, 1.0f, 1e-6f), 1.0f / 1024.0f, 1e-6f);
}

TEST(Easing, OvershootFamiliesLeaveTheRange) {
    // Back and Elastic go past the ends in every form; InOut keeps the In curve's constants.
    EXPECT_LT(Easing::Ease(EaseTypes::BackIn, 0.0f, 1.0f, 0.3f), 0.0f);
    EXPECT_GT(Easing::Ease(EaseTypes::BackOut, 0.0f, 1.0f, 0.7f), 1.0f);
    // The first half of InOut is the In curve at doubled time and half height, so 0.15 is compared
    // with half of In at 0.3. A different overshoot constant in the combined form would break this
    // equality.
    EXPECT_NEAR(Easing::Ease(EaseTypes::BackInOut, 0.0f, 1.0f, 0.15f),
                0.5f * Easing::Ease(EaseTypes::BackIn, 0.0f, 1.0f, 0.3f), 1e-6f);
    // The same relation at 0.45 and 0.9: ElasticIn gives -0.25 there, so the combined form should
    // give -0.125.
    EXPECT_NEAR(Easing::Ease(EaseTypes::ElasticInOut, 0.0f, 1.0f, 0.45f),
                0.5f * Easing::Ease(EaseTypes::ElasticIn, 0.0f, 1.0f, 0.9f), 1e-6f);
    // The table puts this point at 1.25, so the bound proves a clear overshoot and not a rounding
    // excess.
    EXPECT_GT(Easing::Ease(EaseTypes::ElasticOut, 0.0f, 1.0f, 0.1f), 1.2f);
    // Bounce never leaves the range.
    for (float t = 0; t <= 1.0f; t += 0.01f) {
        for (EaseTypes type :
             {EaseTypes::BounceIn, EaseTypes::BounceOut, EaseTypes::BounceInOut, EaseTypes::BounceOutIn}) {
            float v = Easing::Ease(type, 0.0f, 1.0f, t);
            // The small margin allows for float rounding where a bounce touches either end of the
            // range.
            EXPECT_GE(v, -1e-6f);
            EXPECT_LE(v, 1.0f + 1e-6f);
        }
    }
}

// Equation is called directly here because Ease treats a float Custom without a curve differently
// and jumps to the end. Each listed value falls back to the straight line, 8 * 0.25 = 2, including
// numbers below and far above the named types.
TEST(Easing, LinearCustomAndUnknownTypesAreLinear) {
    for (int v : {0, 1, 42, 1000, -1}) {
        EXPECT_FLOAT_EQ(Easing::Equation(Type(v), 0.0f, 8.0f, 0.25f), 2.0f) << v;
    }
    EXPECT_FLOAT_EQ(Easing::Ease(Type(42), 0.0f, 8.0f, 0.25f), 2.0f);
}

// Ease takes the curve by pointer, so the lambdas are first stored as EaseCurve objects whose
// addresses can be passed.
TEST(Easing, FloatCustom) {
    const EaseCurve square = [](float t) { return t * t; };
    // Leaves the range on both sides: 1.3 at time 0.9 and -0.3 at time 0.1, so both clamps are
    // exercised.
    const EaseCurve overshoot = [](float t) { return 2.0f * t - 0.5f; };
    // Holds no function, so a pointer to it is not null yet there is nothing to call. Ease has to
    // check for both cases.
    const EaseCurve none;
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 0.5f, &square), 2.5f);
    // The curve's weight is kept within the ends, and the curve is read within [0, 1].
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 0.9f, &overshoot), 10.0f);
    // The weight -0.3 is raised to 0, so the result stays at the start and does not become -3.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 0.1f, &overshoot), 0.0f);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 1.5f, &square), 10.0f);
    // Without a curve (null or empty) a float jumps to its end value.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 0.2f), 10.0f);
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::Custom, 0.0f, 10.0f, 0.2f, &none), 10.0f);
    // A curve is ignored by every other type.
    EXPECT_FLOAT_EQ(Easing::Ease(EaseTypes::QuadIn, 0.0f, 10.0f, 0.5f, &overshoot), 2.5f);
}

TEST(Easing, IntCutsTowardZero) {
    // 2.7 becomes 2, and the mirrored case below gives -2. Rounding down would give -3 there, and
    // rounding to nearest would give 3 and -3.
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, 0, 3, 0.9f), 2);
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, 0, -3, 0.9f), -2);
    EXPECT_EQ(Easing::Ease(EaseTypes::BackIn, 0, 10, 0.5f), 0);    // -0.877
    EXPECT_EQ(Easing::Ease(EaseTypes::BackOut, 0, 10, 0.5f), 10);  // 10.877
    EXPECT_EQ(Easing::Ease(EaseTypes::BackIn, 0, 100, 0.5f), -8);  // -8.77
    // An int without a curve follows the float rule and jumps to its end, whatever the time.
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, 4, 9, 0.1f), 9);
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, 5, 105, 0.0f), 5);
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, 5, 105, 1.0f), 105);
    // Overshooting past int's range saturates instead of overflowing the conversion.
    const int big = std::numeric_limits<int>::max();
    // BackOut at 0.5 has weight 1.0877, so the eased value lies above the largest int. Converting
    // such a float to int is undefined in C++, so the limit must be applied before the cast.
    EXPECT_EQ(Easing::Ease(EaseTypes::BackOut, 0, big, 0.5f), big);
    // -big - 1 is the smallest int; negating big alone stops one short of it.
    EXPECT_EQ(Easing::Ease(EaseTypes::BackOut, 0, -big - 1, 0.5f), -big - 1);
}

TEST(Easing, VectorsColoursAndRectanglesEasePerComponent) {
    using engine::Color;
    using engine::Rect;
    using engine::Vec2;
    using engine::Vec3;
    using engine::Vec4;
    const float q = 0.25f;  // QuadIn at 0.5
    // One component rises while the other falls, so swapped or reused components would show: the
    // second goes 4 - 8 * 0.25 = 2.
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, Vec2{0, 4}, Vec2{8, -4}, 0.5f), (Vec2{8 * q, 4 - 8 * q}));
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, Vec3{0, 0, 4}, Vec3{4, 8, 0}, 0.5f),
              (Vec3{4 * q, 8 * q, 4 - 4 * q}));
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, Vec4{0, 0, 0, 8}, Vec4{4, 8, 12, 0}, 0.5f),
              (Vec4{4 * q, 8 * q, 12 * q, 8 - 8 * q}));
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, Color{0, 0, 0, 1}, Color{1, 0.5f, 0.25f, 0}, 0.5f),
              (Color{q, 0.5f * q, 0.25f * q, 1 - q}));
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadIn, Rect{0, 0, 4, 8}, Rect{4, 8, 0, 0}, 0.5f),
              (Rect{4 * q, 8 * q, 4 - 4 * q, 8 - 8 * q}));
    // At the ends a composite also returns the given value, here with curves that bounce or swing
    // on the way.
    EXPECT_EQ(Easing::Ease(EaseTypes::BounceOut, Vec2{1, 2}, Vec2{3, 4}, 1.0f), (Vec2{3, 4}));
    EXPECT_EQ(Easing::Ease(EaseTypes::ElasticIn, Rect{1, 2, 3, 4}, Rect{5, 6, 7, 8}, 0.0f),
              (Rect{1, 2, 3, 4}));
}

TEST(Easing, CompositeCustom) {
    using engine::Color;
    using engine::Rect;
    using engine::Vec2;
    using engine::Vec3;
    using engine::Vec4;
    // Ignores its time, so a result halfway between the ends can come from the curve's weight but
    // not from the 0.1 or 0.9 passed in.
    const EaseCurve half = [](float) { return 0.5f; };
    const EaseCurve beyond = [](float) { return 3.0f; };
    // With a curve: one weight for every component, kept within the ends.
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vec2{0, 0}, Vec2{4, 8}, 0.1f, &half), (Vec2{2, 4}));
    // The weight 3 is cut to 1, which gives the end value; unclamped, the first component would be
    // 12.
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vec3{0, 0, 0}, Vec3{4, 8, 2}, 0.1f, &beyond), (Vec3{4, 8, 2}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vec4{0, 0, 0, 0}, Vec4{2, 4, 6, 8}, 0.1f, &half),
              (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.9f, &half),
              (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Rect{0, 0, 2, 2}, Rect{4, 4, 6, 10}, 0.1f, &half),
              (Rect{2, 2, 4, 6}));
    // Without a curve these move linearly, unlike a float, which jumps to its end.
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Vec2{0, 0}, Vec2{4, 8}, 0.25f), (Vec2{1, 2}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Color{0, 0, 0, 0}, Color{1, 1, 1, 1}, 0.25f),
              (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, Rect{0, 0, 0, 0}, Rect{4, 4, 4, 4}, 0.25f), (Rect{1, 1, 1, 1}));
}

// The two colours run in opposite directions, so easing one of them twice or swapping them would
// be noticed: at weight 0.25 the first is at 0.25 and the second at 0.75.
TEST(Easing, DoubleColorEasesBothColours) {
    using engine::Color;
    const DoubleColor from{Color{0, 0, 0, 0}, Color{1, 1, 1, 1}};
    const DoubleColor to{Color{1, 1, 1, 1}, Color{0, 0, 0, 0}};
    const DoubleColor mid = Easing::Ease(EaseTypes::QuadIn, from, to, 0.5f);
    EXPECT_EQ(mid.First, (Color{0.25f, 0.25f, 0.25f, 0.25f}));
    EXPECT_EQ(mid.Second, (Color{0.75f, 0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, from, to, 0.25f).First, (Color{0.25f, 0.25f, 0.25f, 0.25f}));
}

TEST(DoubleColor, IndexerGivesBothColoursAndRejectsOthers) {
    DoubleColor pair{engine::Color::black(), engine::Color::white()};
    EXPECT_EQ(pair[0], engine::Color::black());
    EXPECT_EQ(pair[1], engine::Color::white());
    // Assigning through the index must reach the stored member, so the non-const operator has to
    // return a reference.
    pair[1] = engine::Color::clear();
    EXPECT_EQ(pair.Second, engine::Color::clear());
    EXPECT_THROW(pair[2], std::out_of_range);
    // The cast makes the call use an operator that works on a const pair, which must reject a bad
    // index too, here a negative one.
    EXPECT_THROW(static_cast<const DoubleColor&>(pair)[-1], std::out_of_range);
}

TEST(Easing, EdgeOffsetsEaseEachEdgeLikeInt) {
    const EdgeOffsets from{0, 0, 10, -10};
    const EdgeOffsets to{3, -3, 0, 10};
    // Each edge is cut toward zero by itself: 2.7 to 2, -2.7 to -2, then 10 - 9 = 1 and -10 + 18 =
    // 8.
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, from, to, 0.9f), (EdgeOffsets{2, -2, 1, 8}));
    // Without a curve the edges jump to the end as an int does, while Vec2 or Color would move
    // linearly.
    EXPECT_EQ(Easing::Ease(EaseTypes::Custom, from, to, 0.1f), to);
    EXPECT_EQ(Easing::Ease(EaseTypes::BackIn, from, to, 1.0f), to);
}

TEST(Easing, RotationFastEasesComponentsWithoutNormalising) {
    // The default quaternion is the identity, with w at 1, which the expected w below relies on.
    const engine::Quat from{};
    const engine::Quat to = engine::Quat::euler({0, 0, 90});
    const engine::Quat mid = Easing::Ease(EaseTypes::Linear, from, to, 0.5f, nullptr, RotationModes::Fast);
    EXPECT_FLOAT_EQ(mid.z, 0.5f * to.z);
    EXPECT_FLOAT_EQ(mid.w, 0.5f * (1.0f + to.w));
    // Halfway, z is about 0.354 and w about 0.854, a length near 0.924. A normalised result would
    // have length 1 and fail here.
    EXPECT_LT(std::sqrt(engine::Quat::dot(mid, mid)), 0.99f);
    EXPECT_EQ(Easing::Ease(EaseTypes::QuadInOut, from, to, 1.0f, nullptr, RotationModes::Fast), to);
}

// No mode is passed in these calls, so they also pin Around360 as the default.
TEST(Easing, RotationAround360EasesEulerAngles) {
    const engine::Quat from = engine::Quat::euler({0, 0, 0});
    const engine::Quat to = engine::Quat::euler({0, 0, 350});
    // Angles, not the short arc: halfway from 0 to 350 degrees is 175, not -5.
    const engine::Vec3 mid = Easing::Ease(EaseTypes::Linear, from, to, 0.5f).eulerAngles();
    EXPECT_NEAR(mid.z, 175.0f, 1e-3f);
    EXPECT_NEAR(mid.x, 0.0f, 1e-3f);
    // The curve's weight applies to the angle itself: 0.25 * 350 = 87.5.
    const engine::Vec3 quarter = Easing::Ease(EaseTypes::QuadIn, from, to, 0.5f).eulerAngles();
    EXPECT_NEAR(quarter.z, 87.5f, 1e-3f);
    // A missing curve counts as Linear.
    EXPECT_NEAR(Easing::Ease(EaseTypes::Custom, from, to, 0.5f).eulerAngles().z, 175.0f, 1e-3f);
}

// With a usable curve the mode makes no difference: both blend by the curve's weight and return a
// unit quaternion. The weight 0.5 gives 45 degrees, where following the time 0.9 would land near
// 81.
TEST(Easing, RotationCustomBlendsAndNormalises) {
    const EaseCurve half = [](float) { return 0.5f; };
    const engine::Quat from{};
    const engine::Quat to = engine::Quat::euler({0, 0, 90});
    for (RotationModes mode : {RotationModes::Fast, RotationModes::Around360}) {
        const engine::Quat mid = Easing::Ease(EaseTypes::Custom, from, to, 0.9f, &half, mode);
        EXPECT_NEAR(std::sqrt(engine::Quat::dot(mid, mid)), 1.0f, 1e-6f);
        EXPECT_NEAR(mid.eulerAngles().z, 45.0f, 1e-3f);
    }
}

// A type that Ease does not handle still compiles and returns its default value, not a blend. The
// first call passes doubles and gets 0, though halfway would be 2, so float easing needs float
// arguments.
TEST(Easing, TypesWithoutARuleGiveTheirEmptyValue) {
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, 1.0, 3.0, 0.5f), 0.0);
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, std::string("a"), std::string("b"), 0.5f), "");
    EXPECT_EQ(Easing::Ease(EaseTypes::Linear, std::int64_t{2}, std::int64_t{4}, 0.5f), 0);
}
