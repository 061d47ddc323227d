/*
 * Splits the walk over three callbacks that share dirX. The frame step turns it at the patrol
 * bounds, the physics step makes it a velocity, and the step after the frame makes it the visible
 * facing.
 */
#include "game/enemies/BearWalk.h"

#include "engine/core/World.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

void BearWalk::onFirstFrame() {
    localScale = transform().localScale();
    takeOwn(rb, gameObject());
    takeOwn(anim, gameObject());
    if (!MG) MG = behaviourOfType(gameObject(), enemy_types::MashinGun);
}

void BearWalk::onFrame() {
    turnAtPatrolBounds(transform().position().x, left, right, dirX);
    // With a stored x scale of 1.5 the gun is enabled again on every frame; at exactly 1, or at a
    // negative x, this line leaves it alone.
    if (localScale.x > 1 && MG) MG->setEnabled(true);
}

void BearWalk::onPhysicsStep() {
    // The vertical velocity is passed through, so walking does not cancel a fall.
    if (rb) rb->setVelocity({dirX * moveSpeed, rb->velocity().y});
    setFlag(anim.get(), "run", true);
}

void BearWalk::onAfterFrame() { faceWalkingDirection(transform(), dirX, facingRight, localScale); }

void BearWalk::registerType(engine::Registry& r) {
    r.add<BearWalk>("BearWalk", "game")
        .field("dirX", &BearWalk::dirX)
        .field("moveSpeed", &BearWalk::moveSpeed)
        .field("rb", &BearWalk::rb)
        .field("facingRight", &BearWalk::facingRight)
        .field("localScale", &BearWalk::localScale)
        .field("Player", &BearWalk::Player)
        .field("right", &BearWalk::right)
        .field("left", &BearWalk::left)
        .field("anim", &BearWalk::anim)
        .field("MG", &BearWalk::MG);
}

}  // namespace bramko
