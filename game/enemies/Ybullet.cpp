/*
 * Sends a shot straight up or down, choosing the direction once on its first frame from where the
 * hero stands then. Contacts go to projectileContact with the damage, and leaving the view
 * destroys the shot.
 */
#include "game/enemies/Ybullet.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void Ybullet::onFirstFrame() {
    Player = world().findWithTag(tags::Player);
    rb = gameObject().getComponent<engine::physics::Body>();
    col = gameObject().getComponent<engine::physics::Collider>();
    if (!Player) return;
    // Equal heights count as not above: with speed 5 and both at y = 2 the shot gets (0, -5).
    // Without a hero this is never reached and no velocity is set.
    const bool heroAbove = Player->transform().position().y > transform().position().y;
    rb->setVelocity({0, heroAbove ? speed : -speed});
}

void Ybullet::onTriggerBegin(const engine::Contact& c) { projectileContact(*this, c, damage, {tags::Enemy}); }

void Ybullet::onBecameInvisible() { world().destroy(&gameObject()); }

void Ybullet::registerType(engine::Registry& r) {
    r.add<Ybullet>("Ybullet", "game")
        .field("force", &Ybullet::force)
        .field("damage", &Ybullet::damage)
        .field("speed", &Ybullet::speed)
        .field("Flip", &Ybullet::Flip)
        .field("anim", &Ybullet::anim);
}

}  // namespace bramko
