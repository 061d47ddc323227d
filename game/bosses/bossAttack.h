#pragma once
// The sword boss: walks at the hero while he is far, stands and throws a shot while he is at middle
// distance, swings its sword (its first child, switched by the attack animation) when he is close,
// and closes the arena's laser barriers when it comes into view.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "game/player/Skarn.h"

namespace bramko {

class bossAttack : public engine::Behaviour {
public:
    /// Between these distances to the hero (units, both excluded) it stands and throws.
    static constexpr float kThrowNear = 8;
    static constexpr float kThrowFar = 12;
    /// Nearer than this (units) it swings its sword.
    static constexpr float kStrikeReach = 6;
    /// Walking speed, units/s.
    static constexpr float kWalkSpeed = 5;
    /// Launch impulse of a throw toward +x (newton-seconds; mirrored for a boss facing -x).
    static constexpr engine::Vec2 kThrowImpulse{10, -4};
    /// Tilt of a thrown shot about the depth axis for a boss facing +x, degrees (mirrored for -x).
    static constexpr float kThrowTilt = -27;

    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The hero: the first Skarn, taken on the first frame.
    engine::Ref<Skarn> player;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// Set when the boss first comes into view; never cleared.
    bool isActive = false;
    std::shared_ptr<engine::audio::AudioClip> atack;
    std::shared_ptr<engine::audio::AudioClip> Hit;  // not read
    std::shared_ptr<engine::audio::AudioClip> die;  // not read
    std::shared_ptr<engine::audio::AudioClip> walk;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// Units/s: 0 while throwing, kWalkSpeed while walking.
    float speed = 0;
    /// The thrown projectile's template (it carries My_bossBullet).
    engine::Ref<engine::GameObject> bullet;
    /// Seconds between throws.
    float fireRate = 1;
    /// Game time of the earliest next throw.
    float nextFire = 0;

    /// Shows / hides the sword (the first child); called by the attack animation.
    void _Sword();
    void _OffSword();
    /// The step and the swing sounds; called by the walk and attack animations.
    void WalkAudio();
    void AttackAudio();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override;

    static void registerType(engine::Registry& r);

private:
    void showSword(bool on);
    void throwShot();
};

}  // namespace bramko
