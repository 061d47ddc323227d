#pragma once
// The second boss's hit points. Each hit takes its capsule collider away for 6 s, so the hero's
// shots pass through it meanwhile; at death the boss stops and its body stays as a corpse.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/physics/BoxCollider.h"
#include "game/bosses/Boss2Fire.h"

namespace bramko {

class Boss2HP : public engine::Behaviour {
public:
    /// Game seconds without the capsule collider after each hit.
    static constexpr float kGuardSeconds = 6;
    /// Draw order of the corpse within its sorting layer.
    static constexpr int kCorpseDrawOrder = 1;

    bool isDead = false;
    /// Set on every hit; only GetInvulnerable clears it.
    bool isHit = false;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    int hp = 0;
    /// The boss's body object: its sprite and 2D body become the corpse.
    engine::Ref<engine::GameObject> Boss;
    /// The own Boss2Fire, taken on the first frame; switched off at death.
    engine::Ref<Boss2Fire> B2F;
    engine::Ref<engine::GameObject> FirePoint;  // not read
    /// The own box collider, taken on the first frame.
    engine::Ref<engine::physics::BoxCollider> bc;
    std::shared_ptr<engine::audio::AudioClip> hit;
    std::shared_ptr<engine::audio::AudioClip> die;
    /// Game seconds GetInvulnerable lasts.
    float hpDeley = 0;
    /// Hidden on the first frame.
    engine::Ref<engine::GameObject> strelochka;
    float fireRate = 3;  // not read
    float nextFire = 0;  // not read

    /// Receives "MakeDamage".
    void MakeDamage(int damage);
    /// Starts the invulnerable spell: the collisions between the boss layers 8 and 9 are off for
    /// hpDeley seconds, then isHit clears. Nothing in the game starts it; an animation may.
    void GetInvulnerable();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task guard();
    engine::Task invulnerable();
    void capsule(bool on);
};

}  // namespace bramko
