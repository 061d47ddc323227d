#pragma once
// A constant-velocity mover for shots and simple flyers.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class MoveScript : public engine::Behaviour {
public:
    /// Speed along each axis, units/s.
    engine::Vec2 speed{10, 10};
    /// Scales the speed per axis; (-1, 0) flies left.
    engine::Vec2 direction{-1, 0};
    /// This frame's velocity, units/s.
    engine::Vec2 movement;

    void onFrame() override;
    void onPhysicsStep() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::physics::Body> rb;
};

}  // namespace bramko
