#pragma once
// A level's ground drawn in the Tiled editor: a map in Tiled's JSON format (orthogonal, tile data as
// a list of numbers) becomes sprites for every tile and as few static box colliders as cover the
// solid tiles. Tiles name their sprite frame and whether they are solid in the tileset's per-tile
// properties "frame" (a frame of the component's sheet) and "solid" (bool).
//
// The map's top-left corner is placed at the object's position; one tile is one world unit wide
// unless tileSize says otherwise. Object layers may place prefabs: an object whose class (or type)
// names a prefab under content/resources is copied at the object's place, with its name.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace engine::tilemap {

class Tilemap : public Behaviour {
public:
    /// The map file under content/, e.g. "maps/Scene1.json".
    std::string map;
    /// The sprite sheet whose frames the tiles name, e.g. "sprites/tiles".
    std::string sheet = "sprites/tiles";
    /// World units per tile.
    float tileSize = 1;
    std::string sortingLayer = "Default";
    int sortingOrder = 0;
    /// Layer of the colliders made for solid tiles (0..31).
    int colliderLayer = 0;
    float friction = 0.4f;

    void onCreate() override;

    /// Size of the map in tiles, once built.
    int width() const { return width_; }
    int height() const { return height_; }
    /// Whether the tile at column x, row y (row 0 at the top) is solid.
    bool solidAt(int x, int y) const;
    /// Colliders made, for tests and the dump.
    int colliderCount() const { return colliders_; }
    /// World position of the centre of tile (x, y).
    Vec2 tileCentre(int x, int y) const;

    struct Box {
        int x, y, w, h;  // in tiles, row 0 at the top
    };
    /// Covers the solid cells (row-major, width w) with few rectangles: runs along rows, then runs of
    /// equal rows stacked.
    static std::vector<Box> mergeSolid(const std::vector<bool>& solid, int w, int h);

private:
    bool build(std::string& error);
    int width_ = 0, height_ = 0, colliders_ = 0;
    std::vector<bool> solid_;
};

void registerTypes(Registry& r);

}  // namespace engine::tilemap
