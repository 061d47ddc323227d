/*
 * Turns the mover's ground flag and the body's velocity into two animator parameters each frame,
 * without changing either.
 */
#include "game/player/PlayerAnim.h"

#include <cmath>

#include "game/player/CharacterSupport.h"

namespace bramko {

void PlayerAnim::onCreate() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    rb = gameObject().getComponent<engine::physics::Body>();
    pm = gameObject().getComponent<PlayerMove>();
}

void PlayerAnim::onFrame() {
    // Without a mover or a body the last pose stays.
    if (!pm || !rb) return;
    if (pm->isGrounded) {
        setAnimBool(anim.get(), "isJumping", false);
        // The sign is dropped, so running left at -6 gives the same 6 as running right.
        setAnimFloat(anim.get(), "speed", std::abs(rb->velocity().x));
    } else {
        setAnimFloat(anim.get(), "speed", 0);
        setAnimBool(anim.get(), "isJumping", true);
    }
}

void PlayerAnim::registerType(engine::Registry& r) {
    r.add<PlayerAnim>("PlayerAnim", "game")
        .field("anim", &PlayerAnim::anim)
        .field("rb", &PlayerAnim::rb)
        .field("pm", &PlayerAnim::pm);
}

}  // namespace bramko
