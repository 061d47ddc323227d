#pragma once
// The animation module's entry points for the program's module list.

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::anim {

/// Animator.
void registerTypes(Registry& r);
/// Adds the animation system and the controller loader. Controllers name sprites, so the render
/// module must be installed too (its sprite loader).
void install(World& w, bool headless);

}  // namespace engine::anim
