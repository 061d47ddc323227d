#pragma once
// What the enemies' health components share: the hit, the corpse and the partners they switch off
// at death. The partners (walkers and guns) live in components reached by their registered type
// name, so a health component works whichever of them its enemy carries.

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/enemies/EnemySupport.h"

namespace bramko {

namespace enemy_anim {
inline constexpr std::string_view Hit = "hit";
inline constexpr std::string_view Hit2 = "hit2";
inline constexpr std::string_view Die = "die";
}  // namespace enemy_anim

/// How a member shows a hit: the trigger "hit", or the flag "hit" or "hit2" set for good.
enum class HitSignal { Trigger, HitFlag, Hit2Flag };

/// hp falls by damage, then anim shows the hit. True when hp is now 0 or below. A missing
/// animator is the scene's fault: it is reported and the rest of the hit does not happen.
bool loseHitPoints(int& hp, int damage, const engine::Ref<engine::anim::Animator>& anim,
                   HitSignal signal = HitSignal::Trigger);

// Corpse steps on an enemy's body object. Each reports a missing body object, sprite or 2D body as
// who's error and returns false; the caller's later death steps then do not happen.

/// Draws target's sprite at order within its sorting layer.
bool setDrawOrder(const engine::Component& who, engine::GameObject* target, int order);
/// Takes target's 2D body out of physics: it stays in place and drawn, with no gravity or contacts.
bool stopSimulating(const engine::Component& who, engine::GameObject* target);
/// Both, in this order: the corpse most members leave.
bool layCorpse(const engine::Component& who, engine::GameObject* target, int order);
/// Clears target's enabled flag; what names the field for the error when it is missing.
bool switchOff(const engine::Component& who, const engine::Ref<engine::Behaviour>& target,
               std::string_view what);

}  // namespace bramko
