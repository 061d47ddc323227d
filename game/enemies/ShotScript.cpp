/*
 * Decides when a flyer's shot ends and does not move it. A trigger contact goes to
 * projectileContact, which hurts the hero or removes the shot at an object tagged as an enemy, and
 * leaving the view destroys it as well.
 */
#include "game/enemies/ShotScript.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void ShotScript::onFirstFrame() {
    player = world().findWithTag(tags::Player);
    rb = gameObject().getComponent<engine::physics::Body>();
}

void ShotScript::onTriggerBegin(const engine::Contact& c) {
    // Untagged is not listed here, unlike in My_bossBullet, so untagged scenery does not stop this
    // shot.
    projectileContact(*this, c, damage, {tags::Enemy});
}

void ShotScript::onBecameInvisible() {
    isActive = false;
    world().destroy(&gameObject());
}

void ShotScript::registerType(engine::Registry& r) {
    r.add<ShotScript>("ShotScript", "game")
        .field("force", &ShotScript::force)
        .field("damage", &ShotScript::damage)
        .field("speed", &ShotScript::speed)
        .field("Flip", &ShotScript::Flip)
        .field("anim", &ShotScript::anim)
        .field("isEnemyShot", &ShotScript::isEnemyShot)
        .field("isActive", &ShotScript::isActive);
}

}  // namespace bramko
