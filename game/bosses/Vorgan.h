#pragma once
// The final boss's gun: once he has come into view he fires bursts of shots launched by impulse, all
// of one kind per burst, the kind drawn again after each burst.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Vorgan : public engine::Behaviour {
public:
    /// The tilt of a low shot about the depth axis, degrees.
    static constexpr float kLowShotTilt = 25;
    /// Heights above the muzzle a high shot starts at, and the upward impulse it takes (the same
    /// number), units and newton-seconds.
    static constexpr float kHighShotRise[] = {0.5f, 1, 2};
    /// Downward impulses of a low shot, newton-seconds.
    static constexpr float kLowShotDrop[] = {-2, -3, -4};
    /// How many attack modes there are.
    static constexpr int kAttackModes = 2;

    engine::Ref<engine::physics::Body> rb;  // not used further
    engine::Ref<engine::anim::Animator> anim;
    /// Set when the boss first comes into view; never cleared.
    bool isActive = false;
    /// The hero on foot, taken on the first frame.
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> Boss;  // not read
    bool Flip = false;                    // not read
    /// The shot template (a projectile with My_bossBullet).
    engine::Ref<engine::GameObject> bullet;
    /// The muzzle.
    engine::Ref<engine::GameObject> FirePoint;
    /// Seconds between the shots of a burst.
    float fireDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> fire;
    bool canShoot = true;
    /// A burst sequence runs.
    bool isShooting = false;
    /// fireDelay pauses per burst: a burst is burstCounter + 1 shots.
    int burstCounter = 0;
    /// Seconds of silence after a burst.
    float burstDelay = 0;
    /// Horizontal launch impulses: entry 0 for attack mode 0, entry 1 for mode 1 (only x is used).
    std::vector<engine::Vec2> conner_poss;
    /// The current volley kind, 0 (high shots) or 1 (low, tilted shots).
    int attack_mode = 0;

    /// Draws the attack mode again; the animations call it too.
    void AttackMode();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override;

    static void registerType(engine::Registry& r);

private:
    void shoot();
    engine::Task firePause();
    /// Launch impulse x for the current mode; 0 (reported once) when the list is too short.
    float launchX();

    bool reportedShortList_ = false;
};

}  // namespace bramko
