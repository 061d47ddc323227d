#pragma once
// The keyboard head-butt: Z opens the damage area for a short moment.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"

namespace bramko {

class SkarnAttack : public engine::Behaviour {
public:
    /// Not read.
    float SpawnSpeed = 0.01f;
    /// The damage area.
    engine::Ref<engine::physics::Collider> attackTrigger;

    void onCreate() override;
    void onFrame() override;

    bool isAttacking() const { return attacking; }

    static void registerType(engine::Registry& r);

private:
    void countDown();

    engine::Ref<engine::physics::Body> rb;
    bool attacking = false;
    float attackTimer = 0;
    float attacked = 0.3f;
    engine::Ref<engine::anim::Animator> anim;
    [[maybe_unused]] float speed = 0;  // not read
    float moveSpeed = 40;              // written every frame, not read
};

}  // namespace bramko
