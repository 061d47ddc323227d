#pragma once
// The hero's controller: runs, jumps and double-jumps, head-butts with a speed burst, faces his way,
// rides platforms and starts at the checkpoint or the level start. In the flying boss scene the
// same component flies him on the aeroplane instead.

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "game/player/FireScript2D.h"

namespace bramko {

class Skarn : public engine::Behaviour {
public:
    /// Running speed per unit of _Move input outside the head-butt burst, units/s.
    static constexpr float kRunSpeed = 10;
    /// Running speed per unit of _Move input during the head-butt burst, units/s.
    static constexpr float kBurstSpeed = 45;
    /// Vertical speed of the aeroplane while it sinks, units/s (negative: down).
    static constexpr float kSinkSpeed = -4;

    engine::Ref<engine::physics::Body> rb;
    /// Horizontal velocity command in units/s, written by _Move.
    float dirX = 0;
    /// Units/s per unit of _Move input; kBurstSpeed during the head-butt burst.
    float moveSpeed = kRunSpeed;
    /// Upward force of one jump (newtons over one physics step).
    float jumpForce = 500;
    float SpawnSpeed = 0.01f;  // not read
    float floatPower = 0;      // not read
    std::shared_ptr<engine::audio::AudioClip> jump;
    std::shared_ptr<engine::audio::AudioClip> doubleJump;
    std::shared_ptr<engine::audio::AudioClip> die;
    /// The gun, taken from `pistolet` on the first frame.
    engine::Ref<FireScript2D> F2S;
    /// The gun object (a child of the hero).
    engine::Ref<engine::GameObject> pistolet;
    /// The head-butt window is open.
    bool attacking = false;
    /// The speed burst is available.
    bool canBeQuick = true;
    /// Length of the speed burst in seconds.
    float timeToBeSlow = 0.3f;
    std::shared_ptr<engine::audio::AudioClip> HeadFight;
    /// Length of the head-butt window in seconds.
    float attacked = 1;
    /// The head-butt's damage area.
    engine::Ref<engine::physics::Collider> attackTrigger;
    engine::Vec2 speed{50, 50};  // not read

    void _Move(float f) { dirX = moveSpeed * f; }
    void _JumpAndroid();
    void Jump();
    void _Head();
    void DieAudio();

    void onFirstFrame() override;
    void onFrame() override;
    void onPhysicsStep() override;
    void onAfterFrame() override;
    void onCollisionBegin(const engine::Contact& c) override;
    void onCollisionEnd(const engine::Contact& c) override;

    // Own state, for the health component, the camera and tests.
    bool isOnTheGround() const { return onTheGround; }
    bool isDoubleJumpAllowed() const { return doubleJumpAllowed; }
    bool isFacingRight() const { return facingRight; }
    float nextJumpTime() const { return nextFire; }
    float attackTimeLeft() const { return attackTimer; }
    float flyingSpeed() const { return j; }
    bool isClimbing() const { return use_j; }
    engine::anim::Animator* animator() const { return anim.get(); }

    static void registerType(engine::Registry& r);

private:
    void SetSpeedToDefault();
    bool flying() const;
    bool jumpPressed() const;
    /// The jump that goes through the cooldown and uses up the double jump, with its sound; true
    /// when it happened.
    bool cooledDownJump();
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);
    engine::Task climb();

    engine::Ref<engine::anim::Animator> anim;
    bool facingRight = true;
    engine::Vec3 localScale{1, 1, 1};
    bool doubleJumpAllowed = false;
    bool onTheGround = false;
    engine::Ref<engine::GameObject> tower;  // not used
    bool use_j = false;
    float jump_force = 0;  // not read
    float j = kSinkSpeed;
    float fireRate = 0.5f;
    float nextFire = 0;
    [[maybe_unused]] float passive_timer = 5;  // not read
    float attackTimer = 0;
    engine::Vec2 movement;  // not used
};

}  // namespace bramko
