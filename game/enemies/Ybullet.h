#pragma once
// A vertical shot: up when the hero is above it, otherwise down.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace bramko {

class Ybullet : public engine::Behaviour {
public:
    float force = 0;  // not read
    int damage = 0;
    /// Units per second along y.
    float speed = 0;
    bool Flip = false;                         // not read
    engine::Ref<engine::anim::Animator> anim;  // not read

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> Player;
    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::physics::Collider> col;  // not read
};

}  // namespace bramko
