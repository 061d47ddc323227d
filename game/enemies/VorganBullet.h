#pragma once
// The final boss's shot: it faces away from the hero and is pushed away from him by the distance
// between them.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class VorganBullet : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> enemy;       // not read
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
