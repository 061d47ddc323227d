#pragma once
// A level drawn in the Tiled editor (content/maps/<level>.json): the map is the level's source of
// truth, and this component on a scene object turns it into the level.
//
// - Tile layers become a sprite per tile, cut from the tileset's picture on its grid exactly as the
//   editor shows it, and as few static box colliders as cover the solid tiles (tiles whose bool
//   property "solid" is true). Tile layers that are hidden in the editor are not drawn but still
//   collide, so a layer of invisible walls is possible.
// - Object layers place prefabs: an object's class (or the older "type") names a prefab under
//   content/resources, or else a component type (a rectangle then sets its "size" field). Custom
//   properties set fields: "Component.field" (or "Child/Path/Component.field" inside a prefab),
//   typed as in scene files; a string holds a reference by object name or a value as JSON text
//   ("[1, 2]"), and an object property refers to another map object. "tag", "layer", "active" and
//   "parent" (the object, by name, to become a child of) set the object itself.
// - Image layers draw their picture with their parallax factor (ParallaxLayer), repeated along x
//   when the editor's "Repeat X" is on; the string properties "sortingLayer" and "drawMode"
//   ("stretchToView" fills the view) and the int "sortingOrder" say how.
// - Tiles mirrored in the editor are drawn mirrored; rotated tiles are refused.
//
// The map's top-left corner is placed at the object's position; one tile is tileSize world units.
// When the scene is read, the map is read with it: placed objects join the scene (its references can
// name them) and every error of the map fails the scene's load at the map's file:line:col.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Registry.h"
#include "engine/core/World.h"
#include "engine/data/SceneReader.h"
#include "engine/tilemap/TiledMap.h"

namespace engine::render {
class SpriteSheet;
class SpriteRenderer;
}  // namespace engine::render

namespace engine::tilemap {

class Tilemap : public Behaviour, public data::ReadsWithScene {
public:
    /// The map file under content/, e.g. "maps/Scene1.json".
    std::string map;
    /// World units per tile.
    float tileSize = 1;
    std::string sortingLayer = "Default";
    /// Sorting order of the first tile layer; each further tile layer draws one higher.
    int sortingOrder = 0;
    /// Layer of the colliders made for solid tiles (0..31).
    int colliderLayer = 0;
    float friction = 0.4f;

    void readWithScene(World& world, Scene& scene, data::Diagnostics& diag) override;
    void onCreate() override;

    /// Size of the map in tiles, once built.
    int width() const { return model_ ? model_->width : 0; }
    int height() const { return model_ ? model_->height : 0; }
    /// Whether the tile at column x, row y (row 0 at the top) is solid.
    bool solidAt(int x, int y) const;
    /// Colliders made, for tests and the dump.
    int colliderCount() const { return colliders_; }
    /// World position of the centre of tile (x, y).
    Vec2 tileCentre(int x, int y) const;
    /// The map as read, or null before it was.
    const TiledMap* model() const { return model_.get(); }

    struct Box {
        int x, y, w, h;  // in tiles, row 0 at the top
    };
    /// Covers the solid cells (row-major, width w) with few rectangles: runs along rows, then runs of
    /// equal rows stacked. solid must hold w x h cells.
    static std::vector<Box> mergeSolid(const std::vector<bool>& solid, int w, int h);

private:
    bool load(World& w, data::Diagnostics& diag);
    void buildTiles();
    void buildImages();
    void repeatAlongX(GameObject& layer, const render::SpriteRenderer& first);
    void buildColliders();
    std::shared_ptr<TiledMap> model_;
    std::shared_ptr<TiledMap> partial_;  // what a map with errors held, until the scene's load gives up
    std::vector<std::shared_ptr<render::SpriteSheet>> sheets_;  // per tileset, for its picture
    std::vector<bool> solid_;
    int colliders_ = 0;
};

/// Reads the map file `map` (relative to content/) of world's content folder, with its tileset files.
std::shared_ptr<TiledMap> readMapFile(World& world, const std::string& map, data::Diagnostics& diag);

void registerTypes(Registry& r);

}  // namespace engine::tilemap
