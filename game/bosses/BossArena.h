#pragma once
// What the walking bosses share: turning toward the hero by world scale, and the arena's laser
// barriers they close when they come into view and their health opens at their death.

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace bramko {

/// The facing step of the walking bosses: with the hero left of self and self's world horizontal
/// scale exactly 1, self's horizontal scale is negated; then, with him right of it and the world
/// scale exactly -1, negated back. Any other scale (0.5, a parent's mirror) is left alone.
void faceHeroByWorldScale(engine::Transform& self, float heroX);

/// Calls _Lazer_On_Off(on) on every My_Lazer of the loaded scenes.
void switchArenaLasers(engine::World& w, bool on);

}  // namespace bramko
