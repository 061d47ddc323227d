#pragma once
// How the camera, the safety floor and the menus find the hero: the hero's health component, or in
// the flying scenes the aeroplane's.

#include <optional>
#include <string_view>

#include "engine/core/World.h"

namespace bramko {

/// The first component in the scene whose registered type is typeName (active objects, enabled
/// components), or null. For partners whose class lives outside this folder's dependencies.
engine::Component* findFirstOfType(const engine::World& w, std::string_view typeName);

/// The object of the first SkarnHP, else of the first PlaneHP, or null.
engine::GameObject* findHeroObject(const engine::World& w);

/// The hit points of a health component read through its registered "hp" field; nullopt when it
/// has none.
std::optional<int> registeredHp(const engine::Component& c);

}  // namespace bramko
