/*
 * Deals a projectile's hit on a tagged object. Tags are tried in order and the first match
 * returns, so a partner is damaged at most once per call.
 */
#include "game/foundation/Damage.h"

#include "engine/core/World.h"
#include "game/foundation/Names.h"

namespace bramko {

bool damageTaggedPartner(engine::Behaviour& sender, const engine::Contact& c,
                         std::initializer_list<std::string_view> tags, int damage) {
    // A contact can come without a partner.
    if (!c.other) return false;
    for (std::string_view tag : tags) {
        if (!c.other->compareTag(tag)) continue;
        sender.world().sendMessage(*c.other, messages::MakeDamage, damage);
        sender.world().destroy(&sender.gameObject());
        return true;
    }
    return false;
}

}  // namespace bramko
