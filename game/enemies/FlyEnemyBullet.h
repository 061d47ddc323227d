#pragma once
// A flying enemy's shot, sent off toward the hero: it faces him and is pushed by the distance to
// him, like the bosses' aimed shots.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class FlyEnemyBullet : public engine::Behaviour {
public:
    /// False once it has left the view.
    bool isActive = true;
    float force = 0;                            // not read
    engine::Ref<engine::GameObject> FirePoint;  // not read
    int damage = 0;
    float speed = 0;                           // not read
    bool Flip = false;                         // not read
    engine::Ref<engine::anim::Animator> anim;  // not read

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::physics::Body> rb;
};

}  // namespace bramko
