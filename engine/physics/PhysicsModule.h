#pragma once
// The physics module's entry points for the program's module list.

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::physics {

/// Registers Body, Collider (abstract), BoxCollider, CircleCollider and CapsuleCollider.
void registerTypes(Registry& r);
/// Adds the PhysicsWorld subsystem (the same with and without a window).
void install(World& w, bool headless);

}  // namespace engine::physics
