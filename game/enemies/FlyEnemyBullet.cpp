/*
 * Aims a shot once, at the hero's place on its first frame, and does not steer it afterwards.
 * Contacts go to the shared projectileContact, and leaving the view destroys the shot.
 */
#include "game/enemies/FlyEnemyBullet.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void FlyEnemyBullet::onFirstFrame() {
    player = world().findWithTag(tags::Player);
    rb = gameObject().getComponent<engine::physics::Body>();
    // The vector runs from shot to hero: hero at (3, 1) and shot at (10, 5) give (-7, -4). Without
    // a tagged hero there is no push.
    if (player) aimAndPush(*this, *rb, (player->transform().position() - transform().position()).xy());
}

void FlyEnemyBullet::onTriggerBegin(const engine::Contact& c) {
    projectileContact(*this, c, damage, {tags::Enemy});
}

void FlyEnemyBullet::onBecameInvisible() {
    isActive = false;
    world().destroy(&gameObject());
}

void FlyEnemyBullet::registerType(engine::Registry& r) {
    r.add<FlyEnemyBullet>("FlyEnemyBullet", "game")
        .field("isActive", &FlyEnemyBullet::isActive)
        .field("force", &FlyEnemyBullet::force)
        .field("FirePoint", &FlyEnemyBullet::FirePoint)
        .field("damage", &FlyEnemyBullet::damage)
        .field("speed", &FlyEnemyBullet::speed)
        .field("Flip", &FlyEnemyBullet::Flip)
        .field("anim", &FlyEnemyBullet::anim);
}

}  // namespace bramko
