#include "engine/tilemap/Tilemap.h"

#include <algorithm>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/data/Diagnostics.h"
#include "engine/data/Json.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::tilemap {

using data::JsonNode;

namespace {

// Tiled keeps flip flags in the top bits of each tile number.
constexpr std::uint32_t kFlipBits = 0xE0000000u;

struct TileInfo {
    std::string frame;
    bool solid = false;
};

const JsonNode* property(const JsonNode& tile, std::string_view name) {
    const JsonNode* props = tile.find("properties");
    if (!props || !props->isArray()) return nullptr;
    for (const JsonNode& p : *props) {
        const JsonNode* n = p.find("name");
        if (n && n->isString() && n->asString() == name) return p.find("value");
    }
    return nullptr;
}

}  // namespace

std::vector<Tilemap::Box> Tilemap::mergeSolid(const std::vector<bool>& solid, int w, int h) {
    // Runs along each row first.
    std::vector<std::vector<std::pair<int, int>>> runs(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            if (!solid[size_t(y * w + x)]) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && solid[size_t(y * w + x)]) ++x;
            runs[size_t(y)].emplace_back(start, x - start);
        }
    // Then stack runs that match exactly on the rows below.
    std::vector<Box> boxes;
    for (int y = 0; y < h; ++y)
        for (auto& run : runs[size_t(y)]) {
            if (run.second == 0) continue;
            int height = 1;
            for (int y2 = y + 1; y2 < h; ++y2) {
                auto& below = runs[size_t(y2)];
                auto it = std::find(below.begin(), below.end(), run);
                if (it == below.end()) break;
                it->second = 0;  // taken
                ++height;
            }
            boxes.push_back({run.first, y, run.second, height});
        }
    return boxes;
}

bool Tilemap::solidAt(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return false;
    return solid_[size_t(y * width_ + x)];
}

Vec2 Tilemap::tileCentre(int x, int y) const {
    Vec3 origin = transform().position();
    return {origin.x + (float(x) + 0.5f) * tileSize, origin.y - (float(y) + 0.5f) * tileSize};
}

void Tilemap::onCreate() {
    if (map.empty()) return;
    std::string error;
    if (!build(error)) log::error("{}: tile map '{}': {}", gameObject().path(), map, error);
}

bool Tilemap::build(std::string& error) {
    World& w = world();
    const auto& root = w.assets().contentRoot();
    auto file = data::resolveContentPath(root, map, "", &error, "map path");
    if (!file) return false;
    auto text = data::readTextFile(*file, &error);
    if (!text) return false;
    auto parsed = JsonNode::parse(*text, file->string());
    if (!parsed) {
        error = parsed.error->format();
        return false;
    }
    const JsonNode& doc = *parsed.root;
    data::Diagnostics diag;
    auto number = [&](const JsonNode& at, const char* key, int& out) {
        const JsonNode* n = at.find(key);
        if (!n || !n->isInteger() || n->asInt64() < 0 || n->asInt64() > 100000) {
            diag.error(n ? *n : at, std::string("expected a whole number \"") + key + "\"");
            return false;
        }
        out = int(n->asInt64());
        return true;
    };
    if (!doc.isObject()) {
        error = file->string() + ": a map is an object";
        return false;
    }
    const JsonNode* orientation = doc.find("orientation");
    if (orientation && (!orientation->isString() || orientation->asString() != "orthogonal"))
        diag.error(*orientation, "only orthogonal maps are supported");
    number(doc, "width", width_);
    number(doc, "height", height_);

    // Tiles by global id, from every tileset.
    std::map<std::uint32_t, TileInfo> tiles;
    if (const JsonNode* sets = doc.find("tilesets"); sets && sets->isArray()) {
        for (const JsonNode& set : *sets) {
            int first = 0;
            if (!number(set, "firstgid", first)) continue;
            if (set.find("source")) {
                diag.error(set, "external tilesets are not supported: embed the tileset in the map");
                continue;
            }
            const JsonNode* list = set.find("tiles");
            if (!list || !list->isArray()) continue;
            for (const JsonNode& t : *list) {
                int id = 0;
                if (!number(t, "id", id)) continue;
                TileInfo info;
                const JsonNode* frame = property(t, "frame");
                if (!frame || !frame->isString()) {
                    diag.error(t, "a tile needs a string property \"frame\"");
                    continue;
                }
                info.frame = frame->asString();
                if (const JsonNode* s = property(t, "solid"); s && s->isBool()) info.solid = s->asBool();
                tiles[std::uint32_t(first + id)] = info;
            }
        }
    } else {
        diag.error(doc, "a map needs \"tilesets\"");
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }

    solid_.assign(size_t(width_) * size_t(height_), false);
    std::map<std::string, std::shared_ptr<render::Sprite>> sprites;
    const JsonNode* layers = doc.find("layers");
    if (!layers || !layers->isArray()) {
        error = file->string() + ": a map needs \"layers\"";
        return false;
    }
    int layerIndex = 0;
    for (const JsonNode& layer : *layers) {
        const JsonNode* type = layer.find("type");
        if (!type || !type->isString()) continue;
        if (type->asString() == "tilelayer") {
            const JsonNode* cells = layer.find("data");
            if (!cells || !cells->isArray() || int(cells->size()) != width_ * height_) {
                diag.error(cells ? *cells : layer, "tile data must be a list of width x height numbers");
                continue;
            }
            GameObject& holder = w.createObject("Layer " + std::to_string(layerIndex), &transform());
            for (int i = 0; i < width_ * height_; ++i) {
                const JsonNode& c = (*cells)[size_t(i)];
                if (!c.isInteger()) {
                    diag.error(c, "expected a tile number");
                    continue;
                }
                std::uint32_t gid = std::uint32_t(c.asInt64()) & ~kFlipBits;
                if (gid == 0) continue;
                auto it = tiles.find(gid);
                if (it == tiles.end()) {
                    diag.error(c, "tile " + std::to_string(gid) + " is not in any tileset");
                    continue;
                }
                auto& sprite = sprites[it->second.frame];
                if (!sprite) {
                    std::string err;
                    sprite = w.assets().load<render::Sprite>(sheet + "#" + it->second.frame, err);
                    if (!sprite) {
                        diag.error(c, err);
                        continue;
                    }
                }
                int x = i % width_, y = i / width_;
                if (it->second.solid) solid_[size_t(i)] = true;
                GameObject& tile = w.createObject("Tile", &holder.transform());
                Vec2 centre = tileCentre(x, y);
                tile.transform().setPosition({centre.x, centre.y, 0});
                Vec2 sz = sprite->size();
                if (sz.x > 0 && sz.y > 0)
                    tile.transform().setLocalScale({tileSize / sz.x, tileSize / sz.y, 1});
                auto* r = tile.addComponent<render::SpriteRenderer>();
                r->setSprite(sprite);
                r->setSortingLayer(sortingLayer);
                r->sortingOrder = sortingOrder + layerIndex;
            }
        } else if (type->asString() == "objectgroup") {
            const JsonNode* objects = layer.find("objects");
            if (!objects || !objects->isArray()) continue;
            for (const JsonNode& o : *objects) {
                const JsonNode* cls = o.find("class");
                if (!cls || !cls->isString() || cls->asString().empty()) cls = o.find("type");
                if (!cls || !cls->isString() || cls->asString().empty()) continue;
                const JsonNode* ox = o.find("x");
                const JsonNode* oy = o.find("y");
                if (!ox || !oy || !ox->isNumber() || !oy->isNumber()) {
                    diag.error(o, "a placed object needs \"x\" and \"y\"");
                    continue;
                }
                std::string err;
                auto prefab = w.assets().load<Prefab>(cls->asString(), err);
                if (!prefab) {
                    diag.error(*cls, err);
                    continue;
                }
                // Tiled measures in pixels from the top-left, y down.
                Vec3 origin = transform().position();
                int tileW = 32;
                if (const JsonNode* tw = doc.find("tilewidth"); tw && tw->isInteger() && tw->asInt64() > 0)
                    tileW = int(tw->asInt64());
                float px = float(ox->asDouble()) / float(tileW) * tileSize;
                float py = float(oy->asDouble()) / float(tileW) * tileSize;
                GameObject& copy =
                    w.instantiate(*prefab->root, Vec3{origin.x + px, origin.y - py, 0}, Quat{});
                if (const JsonNode* name = o.find("name");
                    name && name->isString() && !name->asString().empty())
                    copy.name = name->asString();
            }
        }
        ++layerIndex;
    }

    // Solid tiles become a few static boxes.
    GameObject& ground = w.createObject("Colliders", &transform());
    ground.setLayer(colliderLayer);
    for (const Box& b : mergeSolid(solid_, width_, height_)) {
        GameObject& box = w.createObject("Ground", &ground.transform());
        Vec2 topLeft = tileCentre(b.x, b.y) - Vec2{tileSize / 2, -tileSize / 2};
        box.transform().setPosition(
            {topLeft.x + float(b.w) * tileSize / 2, topLeft.y - float(b.h) * tileSize / 2, 0});
        box.setLayer(colliderLayer);
        auto* c = box.addComponent<physics::BoxCollider>();
        c->setSize({float(b.w) * tileSize, float(b.h) * tileSize});
        c->setFriction(friction);
        ++colliders_;
    }
    if (diag.hasErrors()) {
        error = diag.format();
        if (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    return true;
}

void registerTypes(Registry& r) {
    r.add<Tilemap>("Tilemap", "tilemap")
        .field("map", &Tilemap::map)
        .field("sheet", &Tilemap::sheet)
        .field("tileSize", &Tilemap::tileSize)
        .field("sortingLayer", &Tilemap::sortingLayer)
        .field("sortingOrder", &Tilemap::sortingOrder)
        .field("colliderLayer", &Tilemap::colliderLayer)
        .field("friction", &Tilemap::friction);
}

}  // namespace engine::tilemap
