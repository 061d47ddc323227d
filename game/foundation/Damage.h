#pragma once
// The damage rule every projectile shares: when the partner of a contact carries one of the tags,
// send it "MakeDamage" (no receiver needed) and remove the projectile after the receivers ran.

#include <initializer_list>
#include <string_view>

#include "engine/core/Component.h"

namespace bramko {

/// True when c's partner carried one of tags and was sent the damage (the sender then goes at the
/// end of the frame).
bool damageTaggedPartner(engine::Behaviour& sender, const engine::Contact& c,
                         std::initializer_list<std::string_view> tags, int damage);

}  // namespace bramko
