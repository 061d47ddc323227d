/*
 * Decides each frame whether a press of "Jump" is a first jump, an air jump or nothing. Being on
 * the ground renews the air jump, and using it in the air spends it.
 */
#include "game/player/DoubleJump.h"

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "game/player/CharacterSupport.h"

namespace bramko {

void DoubleJump::onCreate() { rb = gameObject().getComponent<engine::physics::Body>(); }

void DoubleJump::onFrame() {
    if (!rb) return;
    auto* in = engine::input::Input::of(world());
    bool jump = in && in->buttonDown("Jump");
    // Standing is the hero's rule: a vertical speed of exactly 0.
    onTheGround = rb->velocity().y == 0;
    if (onTheGround) {
        // Renewed by standing, not by jumping, so a body that falls off an edge still has one jump
        // in the air.
        doubleJumpAllowed = true;
        if (jump) jumpWithForce(*rb, jumpForce);
    } else if (jump && doubleJumpAllowed) {
        jumpWithForce(*rb, jumpForce);
        doubleJumpAllowed = false;
    }
    dirX = (in ? in->axis("Horizontal") : 0) * moveSpeed;
}

void DoubleJump::registerType(engine::Registry& r) {
    r.add<DoubleJump>("DoubleJump", "game")
        .field("jumpForce", &DoubleJump::jumpForce)
        .field("moveSpeed", &DoubleJump::moveSpeed)
        .field("rb", &DoubleJump::rb);
}

}  // namespace bramko
