/*
 * Splits the control of a runner between two moments. The physics step sets the horizontal speed,
 * the facing and the ground state; the frame step reads the jump key and relies on the ground
 * state that the last physics step left.
 */
#include "game/player/CharacterControllerScript.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/CharacterSupport.h"

namespace bramko {

void CharacterControllerScript::onCreate() {
    rigidBody = gameObject().getComponent<engine::physics::Body>();
    anim = gameObject().getComponent<engine::anim::Animator>();
}

void CharacterControllerScript::turn() {
    isFacingRight = !isFacingRight;
    turnAround(transform());
}

void CharacterControllerScript::Run() {
    if (!rigidBody) return;
    auto* in = engine::input::Input::of(world());
    float h = in ? in->axis("Horizontal") : 0;
    setAnimFloat(anim.get(), "Speed", std::abs(h));
    // Only x is replaced, so falling and jumping carry on: h = 0.5 with moveSpeed 10 gives 5
    // units/s sideways and the old y.
    rigidBody->setVelocity({h * moveSpeed, rigidBody->velocity().y});
    // Turns only when axis and facing disagree; at h = 0 the last facing stays.
    if ((h > 0 && !isFacingRight) || (h < 0 && isFacingRight)) turn();
    isGrounded = groundUnder(world(), groundCheck, groundRadius, whatIsGround);
    setAnimBool(anim.get(), "Ground", isGrounded);
    setAnimFloat(anim.get(), "vSpeed", rigidBody->velocity().y);
}

void CharacterControllerScript::onFrame() {
    auto* in = engine::input::Input::of(world());
    if (!rigidBody || !isGrounded || !in || !in->keyDown("Space")) return;
    // Takes the animation off the ground at once; the next Run writes the flag again from the
    // ground test.
    setAnimBool(anim.get(), "Ground", false);
    rigidBody->addForce({0, kJumpForce});
}

void CharacterControllerScript::registerType(engine::Registry& r) {
    r.add<CharacterControllerScript>("CharacterControllerScript", "game")
        .field("rigidBody", &CharacterControllerScript::rigidBody)
        .field("moveSpeed", &CharacterControllerScript::moveSpeed)
        .field("isFacingRight", &CharacterControllerScript::isFacingRight)
        .field("anim", &CharacterControllerScript::anim)
        .field("isGrounded", &CharacterControllerScript::isGrounded)
        .field("groundCheck", &CharacterControllerScript::groundCheck)
        .field("whatIsGround", &CharacterControllerScript::whatIsGround)
        .op("Run", &CharacterControllerScript::Run);
}

}  // namespace bramko
