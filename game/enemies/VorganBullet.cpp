/*
 * Launches a shot once, on its first frame, and then leaves its flight to the physics body.
 * Contacts are handed to projectileContact together with the damage, and a shot that leaves the
 * view destroys itself.
 */
#include "game/enemies/VorganBullet.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void VorganBullet::onFirstFrame() {
    player = world().findWithTag(tags::Player);
    rb = gameObject().getComponent<engine::physics::Body>();
    // Shot minus hero: a shot at (5, 2) with the hero at (1, 2) passes (4, 0). With no hero found,
    // nothing is pushed.
    if (player) aimAndPush(*this, *rb, (transform().position() - player->transform().position()).xy());
}

void VorganBullet::onTriggerBegin(const engine::Contact& c) {
    projectileContact(*this, c, damage, {tags::Enemy});
}

void VorganBullet::onBecameInvisible() { world().destroy(&gameObject()); }

void VorganBullet::registerType(engine::Registry& r) {
    r.add<VorganBullet>("VorganBullet", "game")
        .field("enemy", &VorganBullet::enemy)
        .field("force", &VorganBullet::force)
        .field("FirePoint", &VorganBullet::FirePoint)
        .field("damage", &VorganBullet::damage)
        .field("speed", &VorganBullet::speed)
        .field("Flip", &VorganBullet::Flip)
        .field("anim", &VorganBullet::anim);
}

}  // namespace bramko
