#pragma once
// What the enemies' projectiles share: how they start off and what ends them.

#include <initializer_list>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Body.h"

namespace bramko {

/// The contact rule of every enemy projectile: a partner tagged "Player" is sent "MakeDamage" with
/// damage and the projectile goes; a partner with one of the tags in removeOn ends it unhurt. It goes
/// at the end of the frame, so touching the hero and another such partner in one step still hurts
/// him, once.
void projectileContact(engine::Behaviour& projectile, const engine::Contact& c, int damage,
                       std::initializer_list<std::string_view> removeOn);

/// Turns the projectile's +x axis along v and pushes its body by the impulse v (newton-seconds),
/// so one launched from farther away flies faster.
void aimAndPush(engine::Behaviour& projectile, engine::physics::Body& rb, engine::Vec2 v);

}  // namespace bramko
