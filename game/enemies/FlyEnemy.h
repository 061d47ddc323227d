#pragma once
// A flyer that crosses the screen along its direction while bobbing: up for 3 s, down faster for
// 3 s, so it sinks slowly. It is gone once it leaves the view.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class FlyEnemy : public engine::Behaviour {
public:
    /// Seconds between the turns of the bob.
    static constexpr float kBobPeriod = 3;
    /// Vertical speeds of the bob, units/s: rising, then sinking.
    static constexpr float kRiseSpeed = 2, kSinkSpeed = -3;
    /// Drawn in front of the scenery at this order.
    static constexpr int kDrawOrder = 3;

    /// Speed along each axis, units/s; only x is used.
    engine::Vec2 speed{10, 10};
    /// Flight direction; written by the weapon that launches it.
    engine::Vec2 direction{-1, 0};
    /// This frame's movement, units/s.
    engine::Vec2 movement;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// False once it has left the view.
    bool isActive = true;
    /// Deactivated with the flyer when it leaves the view; may be missing.
    engine::Ref<engine::GameObject> enemy;
    engine::Ref<engine::GameObject> player;  // not read
    /// The next bob turn sinks.
    bool b = false;
    /// Current vertical speed, units/s.
    float pos_y = 0;

    /// The bob turn, every kBobPeriod s.
    void _Pos();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
