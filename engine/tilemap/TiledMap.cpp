/*
 * Parses a Tiled map in JSON form into a TiledMap and answers lookups on it. TiledMap::parse
 * builds the JSON tree and hands it to Reader, which takes the map's size first, then the
 * tilesets, then the layers, because tile numbers are checked against tilesets already read and
 * sorted. Reading goes on past many faults so that one pass reports several, which is why a map
 * that is not null may still be incomplete. Objects, properties and tilesets point into the JSON
 * trees, and TiledMap::documents keeps those alive.
 */
#include "engine/tilemap/TiledMap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine::tilemap {

using data::Diagnostics;
using data::JsonNode;

namespace {

// Group layers nest; deeper nesting than this is surely not a drawn level.
constexpr int kMaxGroupDepth = 16;

// A value that is no string reads as empty, so the comparisons below refuse it like an unknown
// name.
std::string str(const JsonNode& n) { return n.isString() ? n.asString() : std::string(); }

// A whole number member in lo..hi; missing gives fallback when optional, an error otherwise.
bool wholeIn(const JsonNode& at, const char* key, std::int64_t lo, std::int64_t hi, int& out,
             Diagnostics& diag, bool required = true) {
    // out is written only on success. On an error, or when an optional key is missing, it keeps
    // what it held before. The range is checked in 64 bits, ahead of the narrowing to int.
    const JsonNode* n = at.find(key);
    if (!n) {
        if (required) diag.error(at, fmt::format("expected a whole number \"{}\"", key));
        return !required;
    }
    std::int64_t v = 0;
    if (!data::readInt64(*n, v, diag, key)) return false;
    if (v < lo || v > hi) {
        diag.error(*n, fmt::format("{}: {} is outside {}..{}", key, v, lo, hi));
        return false;
    }
    out = int(v);
    return true;
}

// A missing key is no fault and leaves out as it was. Values that are not finite or lie beyond 1e9
// either way are refused, so they never enter the arithmetic on positions.
bool numberOr(const JsonNode& at, const char* key, double& out, Diagnostics& diag) {
    const JsonNode* n = at.find(key);
    if (!n) return true;
    double v = 0;
    if (!data::readDouble(*n, v, diag, key)) return false;
    if (!std::isfinite(v) || std::fabs(v) > 1e9) {
        diag.error(*n, fmt::format("{}: {} is out of range", key, v));
        return false;
    }
    out = v;
    return true;
}

// A broken entry is reported and left out while the others are kept, and an entry without a type
// counts as a string. The name and value nodes are stored as pointers into the tree, so that later
// messages can name the exact place; the tree must outlive the result.
std::vector<MapProperty> readProperties(const JsonNode& at, Diagnostics& diag) {
    std::vector<MapProperty> out;
    const JsonNode* list = at.find("properties");
    if (!list) return out;
    if (!list->isArray()) {
        diag.error(*list, "properties: expected a list of {\"name\", \"type\", \"value\"}");
        return out;
    }
    for (const JsonNode& p : *list) {
        const JsonNode* name = p.find("name");
        const JsonNode* value = p.find("value");
        if (!p.isObject() || !name || !name->isString() || !value) {
            diag.error(p, "a property needs \"name\" and \"value\"");
            continue;
        }
        MapProperty mp;
        mp.name = name->asString();
        mp.nameNode = name;
        mp.value = value;
        if (const JsonNode* t = p.find("type"); t && t->isString()) mp.type = t->asString();
        if (mp.type.empty()) mp.type = "string";
        out.push_back(std::move(mp));
    }
    return out;
}

class Reader {
public:
    Reader(TiledMap& map, const std::string& mapPath, const TiledMap::TilesetReader& readTileset,
           Diagnostics& diag)
        : map_(map), mapPath_(mapPath), readTileset_(readTileset), diag_(diag) {}

    void read(const JsonNode& doc) {
        if (!doc.isObject()) {
            diag_.error(doc, fmt::format("a map is an object, found {}", doc.describe()));
            return;
        }
        if (const JsonNode* o = doc.find("orientation"); o && str(*o) != "orthogonal")
            diag_.error(*o, "only orthogonal maps are supported");
        if (const JsonNode* inf = doc.find("infinite"); inf && inf->isBool() && inf->asBool())
            diag_.error(*inf, "infinite maps are not supported: give the map a fixed size");
        // Both sides are read, so both get their message.
        bool wide = wholeIn(doc, "width", 1, kMaxMapSide, map_.width, diag_);
        bool high = wholeIn(doc, "height", 1, kMaxMapSide, map_.height, diag_);
        bool sized = wide && high;
        // The product is taken in 64 bits. This limit also bounds the memory of each tile layer,
        // since readTiles allocates two arrays with one entry per cell.
        if (sized && std::int64_t(map_.width) * map_.height > kMaxMapTiles) {
            diag_.error(*doc.find("width"), fmt::format("a map of {} x {} tiles is larger than the {} tiles "
                                                        "a map may hold",
                                                        map_.width, map_.height, kMaxMapTiles));
            sized = false;
        }
        wholeIn(doc, "tilewidth", 1, kMaxTilePixels, map_.tileWidth, diag_, false);
        wholeIn(doc, "tileheight", 1, kMaxTilePixels, map_.tileHeight, diag_, false);
        map_.properties = readProperties(doc, diag_);
        // Must come before the layers: readTiles looks up each tile number in the finished list.
        readTilesets(doc);
        const JsonNode* layers = doc.find("layers");
        if (!layers || !layers->isArray()) {
            diag_.error(layers ? *layers : doc, "a map needs a list \"layers\"");
            return;
        }
        // Without a valid size there is no cell count to hold a tile layer against, so no layer is
        // read at all. The starting offsets of 0 and factors of 1 leave top-level layers
        // unchanged.
        if (sized) readLayers(*layers, 0, 0, 0, 1, 1);
    }

private:
    void readTilesets(const JsonNode& doc) {
        const JsonNode* sets = doc.find("tilesets");
        if (!sets) return;  // a map of objects only
        if (!sets->isArray()) {
            diag_.error(*sets, "tilesets: expected a list");
            return;
        }
        for (const JsonNode& entry : *sets) {
            Tileset ts;
            ts.at = &entry;
            int first = 0;
            // The upper bound is the largest number that remains once the flip bits are masked
            // off. readTiles masks them off each cell, so a greater firstgid could not match one.
            if (!entry.isObject() ||
                !wholeIn(entry, "firstgid", 1, std::int64_t(~kTileFlipBits), first, diag_))
                continue;
            ts.firstGid = std::uint32_t(first);
            const JsonNode* body = &entry;
            // Paths are relative to the file that names them, so from switches to the tileset's
            // own path when it has one. A map "maps/cave.json" with the source
            // "../tiles/rock.json" gives "tiles/rock.json", and the picture "rock.png" named in
            // there gives "tiles/rock.png".
            std::string from = mapPath_;
            if (const JsonNode* source = entry.find("source")) {
                std::string path = source->isString() ? relativeToContent(mapPath_, source->asString()) : "";
                if (path.empty()) {
                    diag_.error(*source, "source: expected a tileset file inside the content folder");
                    tilesetFailed_ = true;
                    continue;
                }
                auto doc2 = readTileset_(path, *source, diag_);
                if (!doc2) {
                    tilesetFailed_ = true;
                    continue;
                }
                // The map shares ownership of the tileset's tree, so it lives as long as the map
                // does.
                map_.documents.push_back(doc2);
                body = doc2.get();
                from = path;
            }
            if (readTileset(*body, from, ts))
                map_.tilesets.push_back(std::move(ts));
            else
                tilesetFailed_ = true;
        }
        // tilesetOf takes the last tileset that starts at or below a number, which is right only
        // in ascending order. The file may list them in another order.
        std::sort(map_.tilesets.begin(), map_.tilesets.end(),
                  [](const Tileset& a, const Tileset& b) { return a.firstGid < b.firstGid; });
        for (size_t i = 1; i < map_.tilesets.size(); ++i) {
            const Tileset& prev = map_.tilesets[i - 1];
            // A tileset that starts at 1 with 100 tiles ends at 100: the next may start at 101,
            // but 100 is an overlap. The sum is taken in 64 bits so that it cannot wrap.
            if (std::uint64_t(prev.firstGid) + std::uint64_t(prev.tileCount) > map_.tilesets[i].firstGid)
                diag_.error(*map_.tilesets[i].at, "firstgid overlaps the tiles of the tileset before it");
        }
    }

    bool readTileset(const JsonNode& t, const std::string& from, Tileset& ts) {
        if (!t.isObject()) {
            diag_.error(t, fmt::format("a tileset is an object, found {}", t.describe()));
            return false;
        }
        // Errors are counted from here instead of returning at the first, so each bad number gets
        // its own message before the tileset is given up.
        size_t before = diag_.errorCount();
        if (const JsonNode* n = t.find("name"); n && n->isString()) ts.name = n->asString();
        const JsonNode* image = t.find("image");
        if (!image) {
            diag_.error(t, "a tileset needs one picture (\"image\"): lay the tiles out on a grid");
            return false;
        }
        ts.image = image->isString() ? relativeToContent(from, image->asString()) : "";
        if (ts.image.empty()) diag_.error(*image, "image: expected a picture inside the content folder");
        wholeIn(t, "tilewidth", 1, kMaxTilePixels, ts.tileWidth, diag_);
        wholeIn(t, "tileheight", 1, kMaxTilePixels, ts.tileHeight, diag_);
        wholeIn(t, "columns", 1, kMaxTilesetTiles, ts.columns, diag_);
        wholeIn(t, "tilecount", 1, kMaxTilesetTiles, ts.tileCount, diag_);
        wholeIn(t, "imagewidth", 1, kMaxTilePixels * 64, ts.imageWidth, diag_);
        wholeIn(t, "imageheight", 1, kMaxTilePixels * 64, ts.imageHeight, diag_);
        wholeIn(t, "margin", 0, kMaxTilePixels, ts.margin, diag_, false);
        wholeIn(t, "spacing", 0, kMaxTilePixels, ts.spacing, diag_, false);
        // The arithmetic below divides by columns, so it may run only once all the numbers above
        // were read within their ranges.
        if (diag_.errorCount() != before) return false;
        // Every tile must lie inside the picture, as the editor cuts it.
        std::int64_t rows = (std::int64_t(ts.tileCount) + ts.columns - 1) / ts.columns;
        // rows is rounded up: 10 tiles in 4 columns take (10 + 3) / 4 = 3 rows. With tiles of 16 x
        // 16 pixels, a margin of 1 and a spacing of 2, the picture needs 2 + 64 + 6 = 72 by 2 + 48
        // + 4 = 54 pixels.
        std::int64_t needW = 2 * std::int64_t(ts.margin) + ts.columns * std::int64_t(ts.tileWidth) +
                             (ts.columns - 1) * std::int64_t(ts.spacing);
        std::int64_t needH = 2 * std::int64_t(ts.margin) + rows * std::int64_t(ts.tileHeight) +
                             (rows - 1) * std::int64_t(ts.spacing);
        if (needW > ts.imageWidth || needH > ts.imageHeight) {
            diag_.error(t, fmt::format("{} tiles of {} x {} in {} columns need a picture of {} x {} pixels, "
                                       "but the tileset's is {} x {}",
                                       ts.tileCount, ts.tileWidth, ts.tileHeight, ts.columns, needW, needH,
                                       ts.imageWidth, ts.imageHeight));
            return false;
        }
        // One flag per tile, false unless the tile's "solid" property says otherwise. The ids read
        // below are limited to 0..tileCount - 1, which keeps the index inside.
        ts.solid.assign(size_t(ts.tileCount), false);
        const JsonNode* tiles = t.find("tiles");
        if (!tiles) return true;
        if (!tiles->isArray()) {
            diag_.error(*tiles, "tiles: expected a list");
            return false;
        }
        for (const JsonNode& tile : *tiles) {
            int id = 0;
            if (!tile.isObject() || !wholeIn(tile, "id", 0, ts.tileCount - 1, id, diag_)) continue;
            for (const MapProperty& p : readProperties(tile, diag_)) {
                if (p.name != "solid") continue;
                bool solid = false;
                if (data::readBool(*p.value, solid, diag_, "solid")) ts.solid[size_t(id)] = solid;
            }
        }
        // One bad tile entry fails the whole tileset, though the entries after it were still read
        // for their messages.
        return diag_.errorCount() == before;
    }

    // Flattens the tree of groups: the layers inside go to map_.layers in document order, and a
    // group adds no entry of its own. ox, oy, px and py carry the summed offsets and multiplied
    // factors of the enclosing groups.
    void readLayers(const JsonNode& list, int depth, double ox, double oy, double px, double py) {
        if (depth > kMaxGroupDepth) {
            diag_.error(list, fmt::format("group layers nest deeper than {}", kMaxGroupDepth));
            return;
        }
        for (const JsonNode& l : list) {
            if (!l.isObject()) {
                diag_.error(l, fmt::format("a layer is an object, found {}", l.describe()));
                continue;
            }
            MapLayer layer;
            layer.at = &l;
            if (const JsonNode* n = l.find("name"); n && n->isString()) layer.name = n->asString();
            if (const JsonNode* v = l.find("visible"); v && v->isBool()) layer.visible = v->asBool();
            numberOr(l, "offsetx", layer.offsetX, diag_);
            numberOr(l, "offsety", layer.offsetY, diag_);
            numberOr(l, "parallaxx", layer.parallaxX, diag_);
            numberOr(l, "parallaxy", layer.parallaxY, diag_);
            // A group's offset and parallax apply to everything in it.
            layer.offsetX += ox;
            layer.offsetY += oy;
            // Factors multiply where offsets add up: a layer with offset 4 and factor 0.5, in a
            // group with offset 8 and factor 0.5, ends up with 12 and 0.25.
            layer.parallaxX *= px;
            layer.parallaxY *= py;
            layer.properties = readProperties(l, diag_);
            const JsonNode* type = l.find("type");
            std::string kind = type ? str(*type) : "";
            if (kind == "tilelayer") {
                layer.kind = MapLayer::Kind::Tiles;
                if (readTiles(l, layer)) map_.layers.push_back(std::move(layer));
            } else if (kind == "objectgroup") {
                layer.kind = MapLayer::Kind::Objects;
                // An object layer is kept even when some of its objects are faulty, whereas a tile
                // layer with a fault is dropped.
                readObjects(l, layer);
                map_.layers.push_back(std::move(layer));
            } else if (kind == "imagelayer") {
                layer.kind = MapLayer::Kind::Image;
                if (const JsonNode* r = l.find("repeatx"); r && r->isBool()) layer.repeatX = r->asBool();
                const JsonNode* image = l.find("image");
                layer.image =
                    image && image->isString() ? relativeToContent(mapPath_, image->asString()) : "";
                if (layer.image.empty())
                    diag_.error(image ? *image : l,
                                "an image layer needs a picture inside the content folder");
                else
                    map_.layers.push_back(std::move(layer));
            } else if (kind == "group") {
                const JsonNode* inner = l.find("layers");
                if (inner && inner->isArray())
                    readLayers(*inner, depth + 1, layer.offsetX, layer.offsetY, layer.parallaxX,
                               layer.parallaxY);
                else if (inner)
                    diag_.error(*inner, "layers: expected a list");
            } else {
                diag_.error(type ? *type : l,
                            "a layer's \"type\" is tilelayer, objectgroup, imagelayer or group");
            }
        }
    }

    // Fills gids and flips with one entry per cell, in the order of the data list. False means
    // that at least one error was reported and the layer must not be used.
    bool readTiles(const JsonNode& l, MapLayer& layer) {
        if (const JsonNode* enc = l.find("encoding"); enc && str(*enc) != "csv") {
            diag_.error(*enc, "tile data must be saved as CSV (the map's \"Tile Layer Format\")");
            return false;
        }
        if (l.find("chunks")) {
            diag_.error(*l.find("chunks"), "chunked (infinite) tile layers are not supported");
            return false;
        }
        int w = map_.width, h = map_.height;
        // The range has a single value: a layer may leave out its size, but if it gives one it
        // must be the map's.
        if (l.find("width") && !wholeIn(l, "width", map_.width, map_.width, w, diag_)) return false;
        if (l.find("height") && !wholeIn(l, "height", map_.height, map_.height, h, diag_)) return false;
        const JsonNode* cells = l.find("data");
        const std::int64_t count = std::int64_t(map_.width) * map_.height;  // checked against the limit
        if (!cells || !cells->isArray() || std::int64_t(cells->size()) != count) {
            diag_.error(
                cells ? *cells : l,
                fmt::format("tile data must be a list of {} x {} = {} numbers{}", map_.width, map_.height,
                            count,
                            cells && cells->isArray() ? fmt::format(", found {}", cells->size()) : ""));
            return false;
        }
        layer.gids.resize(size_t(count));
        layer.flips.resize(size_t(count));
        size_t before = diag_.errorCount();
        for (size_t i = 0; i < size_t(count); ++i) {
            const JsonNode& c = (*cells)[i];
            // Whatever is not an integer, or is negative, becomes all ones, so the one comparison
            // below refuses it together with numbers that do not fit in 32 bits.
            std::uint64_t v = c.isInteger() ? c.asUint64() : ~std::uint64_t(0);
            if (c.kind() == JsonNode::Kind::Integer && c.asInt64() < 0) v = ~std::uint64_t(0);
            if (v > 0xFFFFFFFFu) {
                diag_.error(c, "expected a tile number (0 for none)");
                if (diag_.errorCount() - before > 20) return false;  // one broken layer, not a million lines
                continue;
            }
            // A cell packs the tile number and its flip bits into one 32-bit value. Tile 5 with
            // the horizontal bit set is split into 5 for gids and kFlipX for flips; any flip bit
            // besides horizontal and vertical is refused.
            std::uint32_t gid = std::uint32_t(v) & ~kTileFlipBits;
            std::uint32_t flip = std::uint32_t(v) & kTileFlipBits;
            if (flip & ~(kTileFlipHorizontal | kTileFlipVertical)) {
                diag_.error(c, "a rotated tile is not supported: flip it horizontally or vertically only");
                if (diag_.errorCount() - before > 20) return false;
                continue;
            }
            layer.flips[i] = std::uint8_t((flip & kTileFlipHorizontal ? kFlipX : 0) |
                                          (flip & kTileFlipVertical ? kFlipY : 0));
            int local = 0;
            // 0 is an empty cell and belongs to no tileset. local is needed only for the call; the
            // number stored is the one for the whole map.
            if (gid != 0 && !map_.tilesetOf(gid, local) && !tilesetFailed_) {
                diag_.error(c, fmt::format("tile {} is not in any tileset", gid));
                if (diag_.errorCount() - before > 20) return false;
                continue;
            }
            layer.gids[i] = gid;
        }
        return diag_.errorCount() == before;
    }

    void readObjects(const JsonNode& l, MapLayer& layer) {
        const JsonNode* objects = l.find("objects");
        if (!objects) return;
        if (!objects->isArray()) {
            diag_.error(*objects, "objects: expected a list");
            return;
        }
        for (const JsonNode& o : *objects) {
            if (!o.isObject()) {
                diag_.error(o, fmt::format("a map object is an object, found {}", o.describe()));
                continue;
            }
            MapObject mo;
            mo.at = &o;
            // Clamped before the narrowing: a negative id becomes 0 and one too large becomes
            // INT32_MAX, instead of wrapping round to some other object's id.
            if (const JsonNode* id = o.find("id"); id && id->isInteger())
                mo.id = int(std::clamp<std::int64_t>(id->asInt64(), 0, INT32_MAX));
            if (const JsonNode* n = o.find("name"); n && n->isString()) mo.name = n->asString();
            // The class may stand under either key. The first one that is not empty wins, "class"
            // before "type". kindNode is set together with kind, so code that finds kind filled
            // may dereference it.
            for (const char* key : {"class", "type"}) {
                const JsonNode* k = o.find(key);
                if (k && k->isString() && !k->asString().empty() && mo.kind.empty()) {
                    mo.kind = k->asString();
                    mo.kindNode = k;
                }
            }
            for (const char* key : {"x", "y", "width", "height"}) {
                // The four keys start with different letters, so the first letter is enough to
                // pick the member.
                double& v = key[0] == 'x'   ? mo.x
                            : key[0] == 'y' ? mo.y
                            : key[0] == 'w' ? mo.width
                                            : mo.height;
                numberOr(o, key, v, diag_);
            }
            if (!o.find("x") || !o.find("y")) {
                diag_.error(o, "a map object needs \"x\" and \"y\"");
            }
            if (const JsonNode* p = o.find("point"); p && p->isBool()) mo.point = p->asBool();
            // An object with a "gid" shows a tile. Tiled places it by its bottom-left corner and
            // not its top-left, and centre() needs this flag to allow for that.
            mo.tileObject = o.find("gid") != nullptr;
            if (const JsonNode* r = o.find("rotation"); r && r->isNumber() && r->asDouble() != 0)
                diag_.error(*r, "rotated map objects are not supported");
            mo.properties = readProperties(o, diag_);
            // Kept even when broken: its name still stands for it.
            layer.objects.push_back(std::move(mo));
        }
    }

    TiledMap& map_;
    const std::string& mapPath_;
    const TiledMap::TilesetReader& readTileset_;
    Diagnostics& diag_;
    bool tilesetFailed_ = false;  // then tile numbers are not checked: one fault, one message
};

}  // namespace

// Gives the tile's top-left pixel in the picture. With 4 columns, tiles of 16 x 16 pixels, a
// margin of 1 and a spacing of 2, id 6 is column 2 of row 1: x = 1 + 2 * 18 = 37 and y = 1 + 18 =
// 19. columns must not be 0.
void Tileset::tileRect(int id, int& x, int& y) const {
    x = margin + (id % columns) * (tileWidth + spacing);
    y = margin + (id / columns) * (tileHeight + spacing);
}

void MapObject::centre(double& cx, double& cy) const {
    cx = x;
    cy = y;
    if (point) return;
    cx += width / 2;
    // Map y points down, so a tile object's centre lies above its anchor. At (32, 64) with a size
    // of 16 x 16, a rectangle has its centre at (40, 72) and a tile object at (40, 56).
    cy += tileObject ? -height / 2 : height / 2;
}

// Null only when the text is not valid JSON. Faults in the map itself go to diag and the map is
// returned with what could be read, so a caller has to look at diag too.
std::shared_ptr<TiledMap> TiledMap::parse(std::string_view text, const std::string& fileName,
                                          const std::string& mapPath, const TilesetReader& readTileset,
                                          Diagnostics& diag) {
    auto parsed = JsonNode::parse(text, fileName);
    if (!parsed) {
        diag.add(*parsed.error);
        return nullptr;
    }
    auto map = std::make_shared<TiledMap>();
    map->documents.push_back(parsed.root);
    // Reader keeps references to the arguments of this call, so it must not live longer than the
    // call does.
    Reader(*map, mapPath, readTileset, diag).read(*parsed.root);
    return map;
}

// Needs tilesets sorted by firstGid. With sets of 10 tiles from 1 and 50 tiles from 101, number
// 101 is local id 0 of the second, while 11 falls in the gap: the first set is found, but 11 - 1 =
// 10 is past its last tile. On null, localId is left untouched.
const Tileset* TiledMap::tilesetOf(std::uint32_t gid, int& localId) const {
    const Tileset* found = nullptr;
    for (const Tileset& t : tilesets)
        if (t.firstGid <= gid) found = &t;
    if (!found || std::uint64_t(gid) - found->firstGid >= std::uint64_t(found->tileCount)) return nullptr;
    localId = int(gid - found->firstGid);
    return found;
}

// Searches all layers in order and returns the first match, or null. The pointer leads into a
// layer's vector and holds only while that vector is unchanged.
const MapObject* TiledMap::objectById(int id) const {
    for (const MapLayer& l : layers)
        for (const MapObject& o : l.objects)
            if (o.id == id) return &o;
    return nullptr;
}

std::string relativeToContent(const std::string& from, std::string_view named) {
    // An empty result means refused. Backslashes are turned down on each platform, so a map that
    // loads on one system does not fail on another over its separators.
    if (named.empty() || named.front() == '/' || named.find('\\') != std::string_view::npos) return {};
    std::filesystem::path p =
        (std::filesystem::path(from).parent_path() / std::string(named)).lexically_normal();
    std::string s = p.generic_string();
    // The path is normalised as text, without touching the disk, so any ".." that is left stands
    // in front. From "maps/cave.json", "../../rock.png" becomes "../rock.png" and is refused,
    // while "../rock.png" becomes "rock.png" and is accepted.
    if (s.empty() || s == "." || s.starts_with("../") || s == ".." || p.is_absolute()) return {};
    return s;
}

}  // namespace engine::tilemap
