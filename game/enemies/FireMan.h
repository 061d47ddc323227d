#pragma once
// The fire-thrower: runs at the hero from afar, stops within throwing range and throws fire through
// its attack trigger while he stays near. Placed with no speed, it stands its ground.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

class FireMan : public engine::Behaviour {
public:
    /// Farther than this from the hero (units) it runs at him.
    static constexpr float kRunDistance = 7;
    /// Farther than this (units) it also turns to him and takes the chase speed.
    static constexpr float kTurnDistance = 10;
    /// Throwing reach, units.
    static constexpr float kReach = 7;
    /// Running speed once it has turned to the hero, units/s.
    static constexpr float kChaseSpeed = 5;

    /// The body whose velocity is set; the own one on creation.
    engine::Ref<engine::physics::Body> rb;
    /// The attack trigger is on.
    bool attacking = false;
    /// Seconds left with the trigger on.
    float attackTimer = 0;
    /// Seconds the trigger stays on after the hero was last in reach.
    float attacked = 0.3f;
    float SpawnSpeed = 0.01f;  // not read
    /// The fire trigger; switched off on creation.
    engine::Ref<engine::physics::Collider> attackTrigger;
    /// The own animator, taken on creation.
    engine::Ref<engine::anim::Animator> anim;
    /// Running speed, units/s; 0 or less on creation keeps it standing for good.
    float speed = 0;
    /// A strike is allowed.
    bool attack = true;
    /// The hero: the object of the first SkarnHP, else of the first PlaneHP.
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> Enemy;  // not read
    /// Last distance to the hero in the plane, units.
    float Distance = 0;
    /// Becomes true when it is first seen by a camera; never cleared.
    bool isActive = false;
    /// Turned toward a hero on its left.
    bool Flip = false;
    /// Seconds before a strike is allowed again.
    float attackDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> fire;
    /// Set on creation: speed was 0 or less.
    bool cant_move = false;

    void FireAudio();

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);

private:
    AttackPause pause;
};

}  // namespace bramko
