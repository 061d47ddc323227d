#pragma once
// An enemy's hit points; at death its corpse reshapes itself, moves to the corpse layer and half a
// second later drops out of physics, still drawn.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/PhysicsWorld.h"

namespace bramko {

class EnemyHP3 : public engine::Behaviour {
public:
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;      // not read
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;

    void MakeDamage(int damage);
    /// Plays die here; the death animation calls it.
    void DieAudio();

    void onFirstFrame() override;

    /// What the last corpse ray met (tests false when it met nothing).
    const engine::physics::Hit& lastRayHit() const { return hit; }

    static void registerType(engine::Registry& r);

private:
    engine::Task _OffPhysic();

    engine::Ref<engine::anim::Animator> anim;
    engine::Ref<engine::Behaviour> es;
    engine::Ref<engine::Behaviour> biter;  // the fish's chaser, when it is one
    engine::Ref<engine::Behaviour> gun;    // the runner's, speed gun's or saucer's own gun, when it is one
    engine::physics::Hit hit;
};

}  // namespace bramko
