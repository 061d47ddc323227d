#pragma once
// The wheel in the final arena: each hit turns it; brought to exactly 0 hit points it goes down
// (raising isAttack, which fires the laser), rests, and comes back up with fresh hit points. Left
// alone for 10 s it shows its spinning hint.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/CircleCollider.h"

namespace bramko {

class Koleso : public engine::Behaviour {
public:
    /// Hit points the wheel comes back up with after each rest.
    static constexpr int kFreshHp = 9;
    /// Seconds without hits before the hint shows.
    static constexpr float kHintAfter = 10;
    /// The hint's turn per frame, degrees.
    static constexpr float kHintTurn = 2;

    /// Turned by (X, Y, Z) on each hit.
    engine::Ref<engine::GameObject> rotation_object;
    /// Set by the first hit.
    bool round = false;
    engine::Ref<engine::anim::Animator> anim;
    /// The turn per hit, degrees.
    float X = 0, Y = 0, Z = 0;
    int hp = 0;
    engine::Ref<engine::GameObject> enemy;  // not read
    /// The wheel's own machine gun, when it has one; not used further.
    engine::Ref<engine::Behaviour> es;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    std::shared_ptr<engine::audio::AudioClip> die, hit;
    /// The wheel is down; the laser reads and clears it.
    bool isAttack = false;
    /// Its own circle collider, off while it rests.
    engine::Ref<engine::physics::CircleCollider> cc;
    /// fireDelay pauses of the rest.
    int burstCounter = 0;
    /// Seconds of the rest after its pauses.
    float burstDelay = 0;
    bool canShoot = true;  // no reader
    /// Seconds of each pause of the rest.
    float fireDelay = 0;
    /// Seconds since the last hit.
    float no_damage = 0;
    /// The hint, shown while no_damage is over kHintAfter and always spinning.
    engine::Ref<engine::GameObject> koleso;

    void MakeDamage(int damage);
    /// Plays die here; the animations call it.
    void DieAudio();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task Pause();
};

}  // namespace bramko
