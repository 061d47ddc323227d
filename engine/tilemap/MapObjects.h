#pragma once
// The objects of a map's object layers, placed in a scene: a prefab copy or an object with one
// component per map object, with the map object's custom properties set on it (see Tilemap.h).

#include <vector>

#include "engine/core/World.h"
#include "engine/data/Diagnostics.h"
#include "engine/tilemap/TiledMap.h"

namespace engine::tilemap {

/// Makes the map's objects as roots of scene that get no moments until finishConstruction. origin is
/// the world position of the map's top-left corner; tileSize the world units per tile. References in
/// properties are resolved against the scene's roots (and the objects made here). Problems go to diag
/// at the map's file:line:col; the objects made are returned either way.
std::vector<GameObject*> placeMapObjects(World& world, Scene& scene, const TiledMap& map, Vec3 origin,
                                         float tileSize, data::Diagnostics& diag);

/// Pixels of the map (from its top-left, y down) to world units.
Vec2 mapToWorld(const TiledMap& map, Vec3 origin, float tileSize, double px, double py);

}  // namespace engine::tilemap
