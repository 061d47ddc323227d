/*
 * Launches a shot on its first frame by one of two routes, then leaves the flight to physics.
 * Contacts go to projectileContact with the damage, and leaving the view destroys the shot.
 */
#include "game/enemies/bossBullet.h"

#include "engine/core/World.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"
#include "game/player/HeroLookup.h"

namespace bramko {

void bossBullet::onFirstFrame() {
    if (engine::GameObject* hero = findHeroObject(world())) player = &hero->transform();
    rb = gameObject().getComponent<engine::physics::Body>();
    // conner wins even when a hero was found. Otherwise the vector is hero minus shot: from (5, 2)
    // to a hero at (1, 2) it is (-4, 0). With neither, the shot gets no push.
    if (conner)
        rb->addImpulse(conner_poss);
    else if (player)
        aimAndPush(*this, *rb, (player->position() - transform().position()).xy());
}

void bossBullet::onTriggerBegin(const engine::Contact& c) {
    projectileContact(*this, c, damage, {tags::Enemy, tags::Untagged});
}

void bossBullet::onBecameInvisible() { world().destroy(&gameObject()); }

void bossBullet::registerType(engine::Registry& r) {
    r.add<bossBullet>("bossBullet", "game")
        .field("force", &bossBullet::force)
        .field("FirePoint", &bossBullet::FirePoint)
        .field("damage", &bossBullet::damage)
        .field("speed", &bossBullet::speed)
        .field("Flip", &bossBullet::Flip)
        .field("anim", &bossBullet::anim)
        .field("conner", &bossBullet::conner)
        .field("conner_poss", &bossBullet::conner_poss);
}

}  // namespace bramko
