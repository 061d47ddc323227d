/*
 * Pushes the shot once on its first frame and then leaves the flight to physics. A contact is
 * passed to projectileContact, and leaving the view destroys the object, so a shot that misses
 * does not stay in the scene.
 */
#include "game/enemies/My_bossBullet.h"

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "game/enemies/Projectile.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_bossBullet::onFirstFrame() {
    engine::Ref<engine::physics::Body> rb = gameObject().getComponent<engine::physics::Body>();
    rb->addImpulse(conner_poss);
}

void My_bossBullet::onTriggerBegin(const engine::Contact& c) {
    // Untagged is in the list so that plain scenery stops the shot.
    projectileContact(*this, c, damage, {tags::Enemy, tags::Untagged});
}

void My_bossBullet::onBecameInvisible() { world().destroy(&gameObject()); }

void My_bossBullet::registerType(engine::Registry& r) {
    r.add<My_bossBullet>("My_bossBullet", "game")
        .field("damage", &My_bossBullet::damage)
        .field("conner_poss", &My_bossBullet::conner_poss);
}

}  // namespace bramko
