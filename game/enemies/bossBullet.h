#pragma once
// A boss's shot: pushed by the launch its shooter gave it, or aimed at the hero and pushed by the
// distance to him. Scenery ends it.

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class bossBullet : public engine::Behaviour {
public:
    float force = 0;                            // not read
    engine::Ref<engine::GameObject> FirePoint;  // not read
    int damage = 0;
    float speed = 0;                           // not read
    bool Flip = false;                         // not read
    engine::Ref<engine::anim::Animator> anim;  // not read
    /// Launched by conner_poss instead of at the hero.
    bool conner = false;
    /// The launch impulse in newton-seconds; shooters write it before the first frame.
    engine::Vec2 conner_poss;

    void onFirstFrame() override;
    void onTriggerBegin(const engine::Contact& c) override;
    void onBecameInvisible() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::physics::Body> rb;
};

}  // namespace bramko
