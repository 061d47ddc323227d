/*
 * Splits the runner's work in two: onFrame catches the jump press and onPhysicsStep moves the
 * body, with isJumping carrying the request between them. A press is therefore kept until the next
 * physics step, even when several frames pass first.
 */
#include "game/player/PlayerMove.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/CharacterSupport.h"

namespace bramko {

void PlayerMove::onCreate() {
    rb = gameObject().getComponent<engine::physics::Body>();
    anim = gameObject().getComponent<engine::anim::Animator>();
}

void PlayerMove::onFrame() {
    auto* in = engine::input::Input::of(world());
    bool jump = in && in->buttonDown("Jump");
    // Tested before the ground jump on purpose of order: that branch arms canDoubleJump, and the
    // other way round one press would arm and spend it at once.
    if (jump && canDoubleJump) {
        canDoubleJump = false;
        isJumping = true;
    }
    // The press that leaves the ground also arms the second jump.
    if (jump && isGrounded) {
        isGrounded = false;
        isJumping = canDoubleJump = startJump = true;
    }
}

void PlayerMove::onPhysicsStep() {
    if (!rb) return;
    auto* in = engine::input::Input::of(world());
    float h = in ? in->axis("Horizontal") : 0;
    rb->setVelocity({h * speed, rb->velocity().y});
    // Clearing the request makes one press set the upward speed in one step only.
    if (isJumping) {
        rb->setVelocity({rb->velocity().x, jumpForce});
        isJumping = false;
    }
    // After a ground jump the first steps may still touch ground; startJump stays set until a step
    // finds none, and only a later landing clears canDoubleJump.
    isGrounded = groundUnder(world(), groundCheck, groundRadius, whatIsGround);
    // Landing without having used the second jump gives it up; the jump's own take-off does not.
    if (!isGrounded)
        startJump = false;
    else if (canDoubleJump && !startJump)
        canDoubleJump = false;
    // With no input neither test holds, so he keeps facing the way he last ran.
    if ((h > 0 && isLookingLeft) || (h < 0 && !isLookingLeft)) {
        turnAround(transform());
        isLookingLeft = !isLookingLeft;
    }
    bool fire = in && in->mouseButton(0);
    setAnimBool(anim.get(), "idle_fire", fire);
    setAnimBool(anim.get(), "jump_fire", fire && !isGrounded);
    setAnimBool(anim.get(), "run_fire", fire && speed > 0);
    setAnimBool(anim.get(), "fall", rb->velocity().y < 0);
}

void PlayerMove::registerType(engine::Registry& r) {
    r.add<PlayerMove>("PlayerMove", "game")
        .field("groundRadius", &PlayerMove::groundRadius)
        .field("whatIsGround", &PlayerMove::whatIsGround)
        .field("groundCheck", &PlayerMove::groundCheck)
        .field("isGrounded", &PlayerMove::isGrounded)
        .field("jumpForce", &PlayerMove::jumpForce)
        .field("speed", &PlayerMove::speed)
        .field("rb", &PlayerMove::rb)
        .field("isLookingLeft", &PlayerMove::isLookingLeft)
        .field("anim", &PlayerMove::anim);
}

}  // namespace bramko
