#pragma once
// The dog: patrols between two x positions, runs at the hero once it has been seen, and bites while
// he is close, through an attack trigger that stays on a moment after he leaves.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

class Dog : public engine::Behaviour {
public:
    /// Farther than this from the hero (units) the dog runs at him and turns to him.
    static constexpr float kRunDistance = 2.5f;
    /// Strike reach, units.
    static constexpr float kReach = 3;
    /// Running speed once the dog has run at the hero, units/s.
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
    /// The melee trigger; switched off on creation.
    engine::Ref<engine::physics::Collider> attackTrigger;
    /// The own animator, taken on creation.
    engine::Ref<engine::anim::Animator> anim;
    /// Running speed, units/s.
    float speed = 0;
    /// Patrol direction, -1 or +1; -1 on creation.
    float dirX = -1;
    float moveSpeed = 3;  // not read
    bool facingRight = false;
    /// The scale the facing step writes back; the own scale on creation.
    engine::Vec3 localScale{1, 1, 1};
    /// Patrol bounds, world x.
    float left = -4, right = 4;
    /// A strike is allowed.
    bool attack = true;
    /// The hero: the object of the first SkarnHP.
    engine::Ref<engine::Transform> player;
    engine::Ref<engine::Transform> Enemy;  // not read
    /// Last distance to the hero in the plane, units.
    float Distance = 0;
    /// Becomes true when the dog is first seen by a camera; never cleared.
    bool isActive = false;
    /// Turned toward a hero on its left.
    bool Flip = false;
    /// Seconds before a strike is allowed again.
    float attackDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> attak;
    /// The patrol bounds apply only while the hero is at least this far, units.
    float limit = 3;

    void AttackAudio();

    void onCreate() override;
    void onFirstFrame() override;
    void onFrame() override;
    void onAfterFrame() override;
    void onBecameVisible() override { isActive = true; }

    /// Pauses of the strike cycle still running.
    std::size_t pausesPending() const { return pause.pending(); }

    static void registerType(engine::Registry& r);

private:
    AttackPause pause;
};

}  // namespace bramko
