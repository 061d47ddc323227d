#pragma once
// Bullet components of the hero's gun. Each sends "MakeDamage" to what it hits and removes itself.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

/// Hits objects tagged "Enemy".
class Bullet : public engine::Behaviour {
public:
    /// Not read.
    float force = 0;
    int damage = 0;
    /// Not read.
    float speed = 0;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::physics::Body> rb;
    [[maybe_unused]] bool Flip = false;        // not used
    engine::Ref<engine::anim::Animator> anim;  // not used
};

}  // namespace bramko
