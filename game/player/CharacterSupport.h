#pragma once
// What the small keyboard characters share: the ground circle under their feet, the turn by the
// scale's sign, the jump by one push of force, and the walking-and-hurting body of the two cats.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Task.h"
#include "engine/physics/Body.h"

namespace bramko {

/// True when a collider on one of the layers of mask (bit n = layer n) overlaps the circle of radius
/// units around check. No check transform, or no physics: false.
bool groundUnder(engine::World& w, const engine::Ref<engine::Transform>& check, float radius, int mask);

/// Negates self's local x scale: the characters face by its sign.
void turnAround(engine::Transform& self);

/// Sets the vertical velocity to 0 and pushes up with force newtons over the next physics step.
void jumpWithForce(engine::physics::Body& rb, float force);

/// Sets an animation flag, number or trigger when there is an animator (tests and scenes may leave
/// it out).
void setAnimBool(engine::anim::Animator* anim, std::string_view name, bool value);
void setAnimFloat(engine::anim::Animator* anim, std::string_view name, float value);
void fireAnimTrigger(engine::anim::Animator* anim, std::string_view name);

/// The animation names of one of the two cats; the rest of them is the same.
struct CatFlags {
    std::string_view walking, running, jumping, falling, sliding, hurting, dead;
};

/// The cat's body: walks at 5 units/s and runs at 10 with Left Shift, jumps from standing still,
/// loses a life to each object named "Fire" it touches (and is knocked back) and dies of the last
/// one or of touching any other trigger. Its owner forwards its moments here.
class CatBody {
public:
    /// Walking and running speed, units/s.
    static constexpr float kWalkSpeed = 5;
    static constexpr float kRunSpeed = 10;
    /// Upward force of a jump, newtons over one physics step.
    static constexpr float kJumpForce = 600;
    /// Knock-back of a hurt, newtons over one physics step (x away from the facing).
    static constexpr float kHurtPush = 200;
    /// How long a hurt holds the cat's own steering off, game seconds.
    static constexpr float kHurtSeconds = 0.5f;
    /// The name of the objects that cost a life instead of all of them.
    static constexpr std::string_view kFireName = "Fire";

    float dirX = 0;
    float moveSpeed = kWalkSpeed;
    int healthPoints = 3;
    bool isHurting = false;
    bool isDead = false;
    bool facingRight = true;
    engine::Vec3 localScale{1, 1, 1};

    void create(engine::Behaviour& owner);
    void frame(engine::Behaviour& owner, const CatFlags& f);
    void physicsStep();
    void afterFrame(engine::Transform& self);
    void triggerBegin(engine::Behaviour& owner, const engine::Contact& c, const CatFlags& f);

    engine::physics::Body* body() const { return rb.get(); }
    engine::anim::Animator* animator() const { return anim.get(); }

private:
    void updateFlags(float vy, const CatFlags& f);
    engine::Task hurt();

    engine::Ref<engine::physics::Body> rb;
    engine::Ref<engine::anim::Animator> anim;
};

}  // namespace bramko
