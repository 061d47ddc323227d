#pragma once
// The second boss's legs and guns: it walks at the hero while he is far, stands and fires fans of
// three shots at middle distance, bombs him when he comes close, closes the arena's laser barriers when
// it comes into view and brings the first turret group out and in on a fixed cycle.

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/physics/Body.h"
#include "game/bosses/My_EnemyShooting2.h"
#include "game/player/Skarn.h"

namespace bramko {

class Boss2Fire : public engine::Behaviour {
public:
    static constexpr float kWalkSpeed = 5;        // units/s
    static constexpr float kFanNear = 10;         // units: fans only beyond this...
    static constexpr float kFanFar = 14;          // ...and below this; beyond it the boss walks
    static constexpr float kBombReach = 7;        // units: bombs below this
    static constexpr float kTurretWait = 5;       // s before the first group comes out, and out
    static constexpr float kInactivePoll = 0.5f;  // s between looks while the boss is not yet seen

    /// Set when the boss first comes into view; never cleared.
    bool isActive = false;
    /// The own body, taken on the first frame.
    engine::Ref<engine::physics::Body> rb;
    /// The own animator, taken on the first frame.
    engine::Ref<engine::anim::Animator> anim;
    /// The hero (the first Skarn), taken on the first frame.
    engine::Ref<Skarn> player;
    std::shared_ptr<engine::audio::AudioClip> bomb;
    std::shared_ptr<engine::audio::AudioClip> fire;
    std::shared_ptr<engine::audio::AudioClip> walk;
    /// Units/s: 0 while firing, 5 while walking.
    float speed = kWalkSpeed;
    /// The fan's shot template (a bossBullet launched by its conner_poss).
    engine::Ref<engine::GameObject> bullet;
    /// The first turret group: every My_EnemyShooting2 on an active object at the first frame.
    std::vector<engine::Ref<My_EnemyShooting2>> turrets;
    /// Seconds between fans.
    float fireRate = 2;
    /// Game time of the earliest next fan, s.
    float nextFire = 0;

    /// Brings every turret of the first group out (b true) or in.
    void _Turrets(bool b);
    /// Play walk / bomb at the boss; the walk and bomb animations call them.
    void WalkAudio();
    void BombAudio();

    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override;

    static void registerType(engine::Registry& r);

private:
    void fan();
    void faceHero(float heroX);
    engine::Task _Turrests_Fire();

    bool reportedNoMuzzle_ = false;
};

}  // namespace bramko
