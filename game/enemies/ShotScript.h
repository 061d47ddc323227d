#pragma once
// A flyer's shot. Something else on its object moves it; it only hurts the hero and ends.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace bramko {

class ShotScript : public engine::Behaviour {
public:
    float force = 0;  // not read
    int damage = 0;
    float speed = 0;                           // not read
    bool Flip = false;                         // not read
    engine::Ref<engine::anim::Animator> anim;  // not read
    /// Written by the weapon that fires it; not read.
    bool isEnemyShot = false;
    /// False once it has left the view.
    bool isActive = true;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> player;  // not read
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::physics::Collider> col;  // not read
};

}  // namespace bramko
