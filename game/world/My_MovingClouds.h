#pragma once
// Puts a drifting cloud bank (the object's first child) back once it has drifted far to the left,
// and once when the player has come far enough.

#include "engine/core/Registry.h"

namespace bramko {

class My_MovingClouds : public engine::Behaviour {
public:
    /// Seconds between the checks.
    static constexpr float kInterval = 3;
    /// The bank's local x below which it goes back, and where it goes back to.
    static constexpr float kDriftedOff = -620;
    static constexpr engine::Vec3 kBack{-343, -2.6f, 0};
    /// The player's world x at which the bank goes back once.
    static constexpr float kPlayerReach = 343;

    engine::Ref<engine::Transform> player;
    bool one_time = false;

    void _Cloud();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
