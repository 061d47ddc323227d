#pragma once
// A gunner's straight shot: flies level toward the hero, or always to +x when deregabl is set.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace bramko {

class EnemyBullet2 : public engine::Behaviour {
public:
    float force = 0;  // not read
    int damage = 0;
    /// Units per second along x.
    float speed = 0;
    bool Flip = false;                         // not read
    engine::Ref<engine::anim::Animator> anim;  // not read
    /// Flies to +x whatever side the hero is on.
    bool deregabl = false;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::physics::Collider> col;  // not read
};

}  // namespace bramko
