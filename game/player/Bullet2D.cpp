/*
 * Launches itself with a single impulse on the first frame, then reacts to contacts: enemies and
 * bosses go through the shared damage helper, and leaving the view ends it.
 */
#include "game/player/Bullet2D.h"

#include "engine/core/World.h"
#include "game/foundation/Damage.h"
#include "game/foundation/Names.h"

namespace bramko {

void Bullet2D::onFirstFrame() {
    anim = gameObject().getComponent<engine::anim::Animator>();
    rb = gameObject().getComponent<engine::physics::Body>();
    rb->addImpulse({force, 0});
}

void Bullet2D::onTriggerBegin(const engine::Contact& c) {
    damageTaggedPartner(*this, c, {tags::Enemy, tags::Boss}, damage);
    // Objects on this layer stop the bullet whatever their tag, so the test stands apart from the
    // damage.
    if (c.other && c.other->layer() == layers::BulletStop) world().destroy(&gameObject());
}

void Bullet2D::onBecameInvisible() { world().destroy(&gameObject()); }

void Bullet2D::registerType(engine::Registry& r) {
    r.add<Bullet2D>("Bullet2D", "game").field("damage", &Bullet2D::damage).field("force", &Bullet2D::force);
}

}  // namespace bramko
