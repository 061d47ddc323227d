// Feeds arbitrary bytes to the Tiled map reader, as a map and as the tileset files it names. It must
// never crash or allocate past its limits, every error must name a place, and a map it accepts must
// hold tile data of exactly its size, within the limits, that the collider merge covers exactly.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/tilemap/Tilemap.h"

namespace {

using namespace engine;

void check(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    auto readTileset = [text](const std::string&, const data::JsonNode&, data::Diagnostics& diag) {
        auto parsed = data::JsonNode::parse(text, "content/sprites/fuzz.tsj");
        if (!parsed) diag.add(*parsed.error);
        return parsed.root;
    };
    data::Diagnostics diag;
    auto map = tilemap::TiledMap::parse(text, "content/maps/fuzz.json", "maps/fuzz.json", readTileset, diag);
    for (const auto& d : diag.items()) check(!d.file.empty() && !d.message.empty());
    if (!map || diag.hasErrors()) return 0;
    check(map->width >= 1 && map->height >= 1 && map->width <= tilemap::kMaxMapSide &&
          map->height <= tilemap::kMaxMapSide &&
          std::int64_t(map->width) * map->height <= tilemap::kMaxMapTiles);
    for (const auto& layer : map->layers) {
        if (layer.kind != tilemap::MapLayer::Kind::Tiles) continue;
        check(layer.gids.size() == size_t(map->width) * size_t(map->height));
        std::vector<bool> solid(layer.gids.size());
        size_t count = 0;
        for (size_t i = 0; i < solid.size(); ++i) {
            int id = 0;
            const tilemap::Tileset* ts = layer.gids[i] ? map->tilesetOf(layer.gids[i], id) : nullptr;
            check(layer.gids[i] == 0 || ts);
            solid[i] = ts && ts->solid[size_t(id)];
            count += solid[i];
        }
        size_t covered = 0;
        for (const auto& b : tilemap::Tilemap::mergeSolid(solid, map->width, map->height))
            covered += size_t(b.w) * size_t(b.h);
        check(covered == count);
    }
    return 0;
}
