#pragma once
// The walking dog: paces between two x positions by moving itself, faces the hero set in the scene
// and bites while he is close.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

class DogMove : public engine::Behaviour {
public:
    /// Strike reach, units.
    static constexpr float kReach = 2.5f;

    /// The own animator, taken on creation.
    engine::Ref<engine::anim::Animator> anim;
    float dirX = 0;  // not read
    /// Walking speed, units/s.
    float moveSpeed = 3;
    /// Walking toward +x.
    bool moveRight = true;
    /// Patrol bounds, world x.
    float right = 4, left = -4;
    /// The own body, taken on creation.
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
    float speed = 0;  // not read
    /// A strike is allowed.
    bool attack = true;
    /// The hero, set in the scene.
    engine::Ref<engine::Transform> player;
    /// The point whose distance to the hero is measured.
    engine::Ref<engine::Transform> Enemy;
    /// Last distance from Enemy to the hero in the plane, units.
    float Distance = 0;
    /// Becomes true when the dog is first seen by a camera; never cleared.
    bool isActive = false;
    /// Turned toward a hero on its left.
    bool Flip = false;
    /// Seconds before a strike is allowed again.
    float attackDelay = 0;
    std::shared_ptr<engine::audio::AudioClip> attak;

    void AttackAudio();

    void onCreate() override;
    void onFrame() override;
    void onBecameVisible() override { isActive = true; }

    static void registerType(engine::Registry& r);

private:
    AttackPause pause;
};

}  // namespace bramko
