#pragma once
// The patrolling fish: paces between two x positions, facing its way, and holds still while the hero
// is near (a gun on the same object then does the fighting). Every fish shows the attack flag that
// the attack triggers share.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Fish : public engine::Behaviour {
public:
    /// The hero distance limit while a gun on the same object sees him, and while it does not, units.
    static constexpr float kLimitGunSees = 18, kLimitGunBlind = 4;

    /// Walking direction, -1 or +1.
    float dirX = -1;
    /// Walking speed, units/s.
    float moveSpeed = 3;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    bool facingRight = false;
    /// The scale the facing step writes back; the own scale on the first frame.
    engine::Vec3 localScale{1, 1, 1};
    /// Patrol bounds, world x.
    float left = -4, right = 4;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// Last distance to the hero in space, units (the largest float while there is no hero).
    float dist = 0;
    /// Nearer than this to the hero (units) the fish holds still; set from its name on the first
    /// frame and from its gun every frame.
    float limit = 15;
    /// The hero: the object of the first SkarnHP, else of the first PlaneHP; taken on the first frame.
    engine::Ref<engine::Transform> player;
    /// The machine gun on the same object, taken on the first frame by its type name; may be missing.
    engine::Ref<engine::Component> mashinegun;

    /// The attack flag every fish of the world shares; the attack triggers write it.
    static bool isAttacking(engine::World& w);
    static void setIsAttacking(engine::World& w, bool on);

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;

    static void registerType(engine::Registry& r);

private:
    bool patrolling() const { return dist >= limit; }
};

}  // namespace bramko
