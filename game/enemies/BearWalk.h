#pragma once
// The bear's walk: paces between two x positions, facing its way, and wakes its gun.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class BearWalk : public engine::Behaviour {
public:
    /// Walking direction, -1 or +1.
    float dirX = -1;
    /// Walking speed, units/s.
    float moveSpeed = 3;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    bool facingRight = false;
    /// The scale the facing step writes back; the own scale on the first frame.
    engine::Vec3 localScale{1, 1, 1};
    engine::Ref<engine::GameObject> Player;  // not read
    /// Patrol bounds, world x.
    float right = 4, left = -4;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The machine gun on the same object, taken on the first frame by its type name; switched on
    /// while the stored scale's x is above 1.
    engine::Ref<engine::Behaviour> MG;

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
