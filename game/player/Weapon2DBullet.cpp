/*
 * A bullet ends by whichever comes first: the timer started on its first frame or a contact with a
 * non-trigger collider.
 */
#include "game/player/Weapon2DBullet.h"

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/player/Weapon2DTarget.h"

namespace bramko {

void Weapon2DBullet::onFirstFrame() { world().destroy(&gameObject(), kLifeSeconds); }

void Weapon2DBullet::onTriggerBegin(const engine::Contact& c) {
    auto* partner = dynamic_cast<engine::physics::Collider*>(c.otherCollider);
    // Trigger areas are passed through: they neither take damage from the bullet nor stop it.
    if (!c.other || !partner || partner->isTrigger()) return;
    if (auto* target = c.other->getComponent<Weapon2DTarget>()) target->DoAction(damage);
    world().destroy(&gameObject());
}

void Weapon2DBullet::registerType(engine::Registry& r) {
    r.add<Weapon2DBullet>("Weapon2DBullet", "game").field("damage", &Weapon2DBullet::damage);
}

}  // namespace bramko
