/*
 * Holds the contact rule and the launch that enemy shots share. Both work on the projectile passed
 * in and keep no state of their own.
 */
#include "game/enemies/Projectile.h"

#include <cmath>
#include <numbers>

#include "engine/core/World.h"
#include "game/foundation/Damage.h"
#include "game/foundation/Names.h"

namespace bramko {

void projectileContact(engine::Behaviour& projectile, const engine::Contact& c, int damage,
                       std::initializer_list<std::string_view> removeOn) {
    if (!c.other) return;
    // The hero is tried first, and the removal tags are looked at only if he was not the partner.
    if (damageTaggedPartner(projectile, c, {tags::Player}, damage)) return;
    for (std::string_view tag : removeOn)
        if (c.other->compareTag(tag)) {
            projectile.world().destroy(&projectile.gameObject());
            return;
        }
}

void aimAndPush(engine::Behaviour& projectile, engine::physics::Body& rb, engine::Vec2 v) {
    // atan2 copes with v.x = 0: (0, 5) gives 90 degrees and (-3, 0) gives 180.
    const float degrees = std::atan2(v.y, v.x) * 180 / std::numbers::pi_v<float>;
    projectile.transform().setEulerAngles({0, 0, degrees});
    rb.addImpulse(v);
}

}  // namespace bramko
