#pragma once
// A level map as the Tiled editor saves it (JSON, orthogonal, tile layers as CSV lists), read and
// checked without touching a world: tilesets (embedded or .tsj files beside the pictures), tile
// layers, object layers, image layers and group layers, with every value's place kept for messages.
//
// Limits: a side of at most kMaxMapSide tiles and at most kMaxMapTiles tiles in all, so a hostile map
// is refused before anything is allocated for it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/Diagnostics.h"
#include "engine/data/Json.h"

namespace engine::tilemap {

/// Longest side of a map, in tiles.
inline constexpr std::int64_t kMaxMapSide = 10000;
/// Most tiles a map may hold (width x height); each drawn tile becomes an object.
inline constexpr std::int64_t kMaxMapTiles = std::int64_t(1) << 18;
/// Largest tile, in pixels.
inline constexpr std::int64_t kMaxTilePixels = 4096;
/// Most tiles in one tileset.
inline constexpr std::int64_t kMaxTilesetTiles = 65536;

/// A custom property as Tiled writes it: {"name", "type", "value"}.
struct MapProperty {
    std::string name;
    std::string type;  ///< "string", "int", "float", "bool", "color", "file", "object" or "class"
    const data::JsonNode* nameNode = nullptr;
    const data::JsonNode* value = nullptr;
};

struct Tileset {
    std::uint32_t firstGid = 1;
    std::string name;
    /// The picture, relative to the content folder ("sprites/tiles.png").
    std::string image;
    int imageWidth = 0, imageHeight = 0;
    int tileWidth = 0, tileHeight = 0;
    int columns = 0, tileCount = 0;
    int margin = 0, spacing = 0;
    std::vector<bool> solid;  ///< per tile id: the tile's bool property "solid"
    const data::JsonNode* at = nullptr;
    /// Pixel rectangle of tile id in the picture (x, y from the top-left).
    void tileRect(int id, int& x, int& y) const;
};

struct MapObject {
    int id = 0;
    std::string name;
    /// The prefab or component type to place: Tiled's "class" (or the older "type").
    std::string kind;
    /// Pixels from the map's top-left corner, y down. For a rectangle, its top-left corner; for a tile
    /// object (gid), its bottom-left corner.
    double x = 0, y = 0, width = 0, height = 0;
    bool point = false;
    bool tileObject = false;
    std::vector<MapProperty> properties;
    const data::JsonNode* at = nullptr;
    const data::JsonNode* kindNode = nullptr;
    /// Centre of the object in map pixels (the point itself for a point).
    void centre(double& cx, double& cy) const;
    bool isRectangle() const { return !point && width > 0 && height > 0; }
};

struct MapLayer {
    enum class Kind : std::uint8_t { Tiles, Objects, Image };
    Kind kind = Kind::Tiles;
    std::string name;
    bool visible = true;
    double offsetX = 0, offsetY = 0;  ///< pixels
    double parallaxX = 1, parallaxY = 1;
    bool repeatX = false;             ///< Image: the picture repeats along x across the map
    std::vector<std::uint32_t> gids;  ///< Tiles: width x height tile numbers, row by row, flip bits cleared
    std::vector<std::uint8_t> flips;  ///< Tiles: per cell, kFlipX and kFlipY as the editor mirrored it
    std::vector<MapObject> objects;   ///< Objects
    std::string image;                ///< Image: the picture relative to the content folder
    std::vector<MapProperty> properties;
    const data::JsonNode* at = nullptr;
};

class TiledMap {
public:
    /// Reads a tileset file (path relative to the content folder); null with an error at `at` in diag.
    using TilesetReader = std::function<std::shared_ptr<const data::JsonNode>(
        const std::string& path, const data::JsonNode& at, data::Diagnostics& diag)>;

    /// Reads a map. mapPath is the map's path relative to the content folder ("maps/Scene1.json"),
    /// against which the tilesets and pictures it names are found. Every problem goes to diag with its
    /// place. The result is null only when the text is not JSON; otherwise it holds what could be read,
    /// and is fit to build a level from only when diag got no error.
    static std::shared_ptr<TiledMap> parse(std::string_view text, const std::string& fileName,
                                           const std::string& mapPath, const TilesetReader& readTileset,
                                           data::Diagnostics& diag);

    int width = 0, height = 0;            ///< tiles
    int tileWidth = 32, tileHeight = 32;  ///< pixels
    std::vector<Tileset> tilesets;
    /// In drawing order; group layers are flattened into their children.
    std::vector<MapLayer> layers;
    std::vector<MapProperty> properties;

    /// The tileset holding gid and the tile's id in it; null when none does.
    const Tileset* tilesetOf(std::uint32_t gid, int& localId) const;
    /// The object with Tiled's id, or null.
    const MapObject* objectById(int id) const;

    /// Keeps the parsed documents (the map's and its tilesets') alive for the nodes above.
    std::vector<std::shared_ptr<const data::JsonNode>> documents;
};

/// Tiled's flip flags live in the top bits of a tile number: mirrored left-right, top-bottom, along
/// the diagonal (a rotation), and a hexagonal turn.
inline constexpr std::uint32_t kTileFlipBits = 0xF0000000u;
inline constexpr std::uint32_t kTileFlipHorizontal = 0x80000000u;
inline constexpr std::uint32_t kTileFlipVertical = 0x40000000u;
/// MapLayer::flips bits.
inline constexpr std::uint8_t kFlipX = 1, kFlipY = 2;

/// A path named inside a file at `from` (relative to the content folder), as a path relative to the
/// content folder; empty when it would leave the content folder.
std::string relativeToContent(const std::string& from, std::string_view named);

}  // namespace engine::tilemap
