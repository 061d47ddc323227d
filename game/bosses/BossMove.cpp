/*
 * Drives a boss along its facing and lets it answer a ledge at random with a jump, a lower hop or
 * a turn. Each frame reads both sensors, reacts at most once per ledge, then sets the running
 * speed and the animator flag. The reacted field carries the latch from frame to frame.
 */
#include "game/bosses/BossMove.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

void BossMove::onFirstFrame() {
    takeOwn(myBody, gameObject());
    takeOwn(myAnimator, gameObject());
    if (!groundSensor || !cliffSensor)
        engine::log::error("BossMove on '{}': needs both a groundSensor and a cliffSensor",
                           gameObject().path());
}

// A missing sensor or physics world counts as no ground, so a missing cliffSensor reads as a cliff
// ahead and a missing groundSensor as being in the air.
bool BossMove::groundAt(const engine::Ref<engine::Transform>& sensor) {
    auto* physics = engine::physics::PhysicsWorld::of(world());
    if (!sensor || !physics) return false;
    const engine::Vec3 p = sensor->position();
    return physics->overlapCircle({p.x, p.y}, kSensorRadius, engine::physics::LayerMask(ground)) != nullptr;
}

void BossMove::onFrame() {
    if (!isActive || !myBody) return;
    onGround = groundAt(groundSensor);
    cliffAhead = !groundAt(cliffSensor);
    if (cliffAhead && onGround && !reacted) {
        // The upper bound is exclusive, so Count itself is not drawn.
        react(Reaction(world().random().rangeInt(0, int(Reaction::Count))));
        reacted = true;
    }
    // Re-armed only on firm ground with no cliff ahead. Without the latch, a boss still standing
    // at the ledge would draw a new reaction every frame.
    if (onGround && !cliffAhead && reacted) reacted = false;
    // Comes after the reaction, so a turn made this frame already decides the running direction.
    runAlongFacing(*myBody, transform(), moveSpeed);
    setFlag(myAnimator.get(), "OnGround", onGround);
}

void BossMove::react(Reaction r) {
    const engine::Vec2 v = myBody->velocity();
    switch (r) {
        // Jump and Hop replace only the vertical speed and keep the sideways one, which carries
        // the boss over the gap.
        case Reaction::Jump: myBody->setVelocity({v.x, jumpHeight}); break;
        case Reaction::Hop: myBody->setVelocity({v.x, jumpHeight * kHopShare}); break;
        case Reaction::TurnBack:
        case Reaction::Count:
            myBody->setVelocity({0, v.y});
            transform().setLocalScale({-transform().localScale().x, 1, 1});
            break;
    }
}

void BossMove::registerType(engine::Registry& r) {
    r.add<BossMove>("BossMove", "game")
        .field("onGround", &BossMove::onGround)
        .field("groundSensor", &BossMove::groundSensor)
        .field("cliffAhead", &BossMove::cliffAhead)
        .field("cliffSensor", &BossMove::cliffSensor)
        .field("ground", &BossMove::ground)
        .field("myBody", &BossMove::myBody)
        .field("myAnimator", &BossMove::myAnimator)
        .field("moveSpeed", &BossMove::moveSpeed)
        .field("jumpHeight", &BossMove::jumpHeight)
        .field("isActive", &BossMove::isActive)
        .field("reacted", &BossMove::reacted);
}

}  // namespace bramko
