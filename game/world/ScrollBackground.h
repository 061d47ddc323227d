#pragma once
// An endless strip that moves at scrollSpeed and jumps back by 32 units each time it has gone that
// far: a picture whose pattern repeats every 32 units (or a divisor of it) shows no seam.

#include "engine/core/Registry.h"

namespace bramko {

class ScrollBackground : public engine::Behaviour {
public:
    /// Units/s of game time; negative moves left.
    float scrollSpeed = -5;
    /// Where the strip started, in its parent's space (the world for a root object).
    engine::Vec2 startPos;

    /// The loop length, units.
    static constexpr float kLoop = 32;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

/// t - floor(t / length) * length: a value in [0, length).
float repeatAlong(float t, float length);

}  // namespace bramko
