/*
 * Holds the ground test, turning, jumping and animator helpers of the keyboard characters, and the
 * body of the cats. For a cat, create must come first, because the other steps use the body,
 * animator and scale it stores. The frame step then turns input into dirX, the physics step
 * applies it as velocity, and the step after the frame derives the facing from it. Trigger
 * contacts can interrupt this with a knock-back or death.
 */
#include "game/player/CharacterSupport.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsWorld.h"

namespace bramko {

bool groundUnder(engine::World& w, const engine::Ref<engine::Transform>& check, float radius, int mask) {
    auto* physics = engine::physics::PhysicsWorld::of(w);
    if (!check || !physics) return false;
    const engine::Vec3 p = check->position();
    return physics->overlapCircle({p.x, p.y}, radius, engine::physics::LayerMask(mask)) != nullptr;
}

void turnAround(engine::Transform& self) {
    engine::Vec3 s = self.localScale();
    s.x = -s.x;
    self.setLocalScale(s);
}

void jumpWithForce(engine::physics::Body& rb, float force) {
    // Clearing the fall first makes a jump in mid-air as strong as one from rest.
    rb.setVelocity({rb.velocity().x, 0});
    rb.addForce({0, force});
}

void setAnimBool(engine::anim::Animator* anim, std::string_view name, bool value) {
    if (anim) anim->setBool(name, value);
}

void setAnimFloat(engine::anim::Animator* anim, std::string_view name, float value) {
    if (anim) anim->setFloat(name, value);
}

void fireAnimTrigger(engine::anim::Animator* anim, std::string_view name) {
    if (anim) anim->setTrigger(name);
}

void CatBody::create(engine::Behaviour& owner) {
    rb = owner.gameObject().getComponent<engine::physics::Body>();
    anim = owner.gameObject().getComponent<engine::anim::Animator>();
    // afterFrame writes this copy back every frame, so a scale set elsewhere later does not last.
    localScale = owner.transform().localScale();
}

void CatBody::frame(engine::Behaviour& owner, const CatFlags& f) {
    if (!rb) return;
    auto* in = engine::input::Input::of(owner.world());
    float vy = rb->velocity().y;
    if (in && in->buttonDown("Jump") && !isDead && vy == 0) rb->addForce({0, kJumpForce});
    moveSpeed = in && in->key("LeftShift") ? kRunSpeed : kWalkSpeed;
    bool slide = in && in->key("DownArrow");
    // Runs before dirX is renewed below, so the walking and running flags follow the input of the
    // frame before.
    updateFlags(vy, f);
    setAnimBool(anim.get(), f.sliding, slide && std::abs(dirX) == kRunSpeed);
    // The flags compare dirX for equality with the two speeds, so they count on a full axis: 1 *
    // 10 is running, but 0.5 * 10 = 5 would pass for walking. Once dead, dirX keeps the 0 set in
    // triggerBegin.
    if (!isDead) dirX = (in ? in->axisRaw("Horizontal") : 0) * moveSpeed;
}

void CatBody::updateFlags(float vy, const CatFlags& f) {
    engine::anim::Animator* a = anim.get();
    if (dirX == 0) {
        setAnimBool(a, f.walking, false);
        setAnimBool(a, f.running, false);
    }
    if (vy == 0) {
        setAnimBool(a, f.jumping, false);
        setAnimBool(a, f.falling, false);
    }
    if (std::abs(dirX) == kWalkSpeed && vy == 0) setAnimBool(a, f.walking, true);
    setAnimBool(a, f.running, std::abs(dirX) == kRunSpeed && vy == 0);
    if (vy > 0) setAnimBool(a, f.jumping, true);
    if (vy < 0) {
        setAnimBool(a, f.jumping, false);
        setAnimBool(a, f.falling, true);
    }
}

void CatBody::physicsStep() {
    // Steering during a hurt would overwrite the sideways knock-back.
    if (!rb || isHurting) return;
    rb->setVelocity({dirX, rb->velocity().y});
}

void CatBody::afterFrame(engine::Transform& self) {
    if (dirX > 0) facingRight = true;
    if (dirX < 0) facingRight = false;
    if ((facingRight && localScale.x < 0) || (!facingRight && localScale.x > 0)) localScale.x = -localScale.x;
    self.setLocalScale(localScale);
}

void CatBody::triggerBegin(engine::Behaviour& owner, const engine::Contact& c, const CatFlags& f) {
    bool fire = c.other && c.other->name == kFireName;
    if (fire) --healthPoints;
    // Starting from 3 points, the first two fires hurt and the third falls through to death. Any
    // other contact kills at once, whatever points are left.
    if (fire && healthPoints > 0) {
        fireAnimTrigger(anim.get(), f.hurting);
        owner.startSequence(hurt());
    } else {
        dirX = 0;
        isDead = true;
        fireAnimTrigger(anim.get(), f.dead);
    }
}

engine::Task CatBody::hurt() {
    isHurting = true;
    if (rb) {
        // Starts the push from rest, so it does not depend on the speed at the moment of contact.
        rb->setVelocity({0, 0});
        rb->addForce({facingRight ? -kHurtPush : kHurtPush, kHurtPush});
    }
    co_await engine::wait::seconds(kHurtSeconds);
    isHurting = false;
}

}  // namespace bramko
