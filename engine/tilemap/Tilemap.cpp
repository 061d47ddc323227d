/*
 * Turns a Tiled map into game objects in two stages. Loading reads the map and its tilesets from
 * the content folder, checks that each picture has a matching sprite sheet, and stores the model
 * and sheets in the component only if no error was added on the way. Building then makes child
 * objects from the stored model: image layers, one object per drawn tile, and merged collision
 * boxes. When readWithScene has already loaded the map, onCreate only builds; for a tilemap made
 * in code, onCreate loads first. The tile pass fills solid_, which the collider pass reads, so
 * tiles must be built before colliders.
 */
#include "engine/tilemap/Tilemap.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>

#include "engine/core/Log.h"
#include "engine/data/ContentPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/MapObjects.h"
#include "engine/tilemap/ParallaxLayer.h"

namespace engine::tilemap {

namespace fs = std::filesystem;
using data::Diagnostics;
using data::JsonNode;

namespace {

// Works on the text of the path alone, so it gives a name for messages even when the file does not
// exist.
std::string shownPath(World& w, const std::string& rel) {
    return (w.assets().contentRoot() / rel).lexically_normal().string();
}

// The text of a file of the content folder; a problem goes to diag at `at`, or at the file itself.
std::optional<std::string> readContentText(World& w, const std::string& rel, const JsonNode* at,
                                           const char* what, Diagnostics& diag) {
    // Shared by the three steps below: whichever fails leaves its reason here, and the single
    // report at the end sends it on.
    std::string err;
    auto report = [&](const std::string& msg) {
        if (at)
            diag.error(*at, msg);
        else
            diag.error(shownPath(w, rel), msg);
    };
    auto file = data::resolveContentPath(w.assets().contentRoot(), rel, "", &err, what);
    std::error_code ec;
    // The error_code form does not throw; if the file system cannot answer, it returns false and
    // the file is reported as not existing. Setting err also keeps the read on the next line from
    // running.
    if (file && !fs::exists(*file, ec)) err = fmt::format("{} '{}' does not exist", what, rel);
    auto text = file && err.empty() ? data::readTextFile(*file, &err) : std::nullopt;
    if (!text) report(err);
    return text;
}

// Errors get one of two places: a tileset that cannot be read is reported at the map node naming
// it, while bad JSON is reported with the parser's own error, made under the tileset's path.
std::shared_ptr<const JsonNode> readContentJson(World& w, const std::string& rel, const JsonNode& at,
                                                Diagnostics& diag) {
    auto text = readContentText(w, rel, &at, "tileset", diag);
    if (!text) return nullptr;
    auto parsed = JsonNode::parse(*text, shownPath(w, rel));
    if (!parsed) diag.add(*parsed.error);
    return parsed.root;
}

// The sheet of a picture: sprites/tiles.png is described by sprites/tiles.sprite.json.
std::shared_ptr<render::SpriteSheet> sheetFor(World& w, const std::string& image, int width, int height,
                                              const JsonNode& at, Diagnostics& diag) {
    std::string stem = fs::path(image).replace_extension().generic_string();
    std::string err;
    auto sheet = w.assets().load<render::SpriteSheet>(stem, err);
    if (!sheet) {
        diag.error(at, fmt::format("the picture '{}' needs its sprite sheet '{}.sprite.json' beside it: {}",
                                   image, stem, err));
        return nullptr;
    }
    if (sheet->missingPicture) {
        diag.error(at, fmt::format("the picture '{}' cannot be read", image));
        return nullptr;
    }
    // Both sides are normalised as text, so 'sprites/../a.png' equals 'a.png'. The disk is not
    // consulted, so links and letter case are not resolved.
    if (fs::path(sheet->textureFile).lexically_normal() !=
        (w.assets().contentRoot() / image).lexically_normal()) {
        diag.error(at, fmt::format("the sprite sheet '{}.sprite.json' draws another picture than '{}'", stem,
                                   image));
        return nullptr;
    }
    // A width of 0 means the caller has no size to compare, as with image layers. For tilesets the
    // sizes must agree, because tile rectangles are counted in the tileset's pixels but divided by
    // the texture's size when sprites are cut.
    if (width > 0 && (sheet->texture->width() != width || sheet->texture->height() != height)) {
        diag.error(at,
                   fmt::format("'{}' is {} x {} pixels, but the tileset says {} x {}: open the tileset in "
                               "Tiled and save it again",
                               image, sheet->texture->width(), sheet->texture->height(), width, height));
        return nullptr;
    }
    return sheet;
}

// Names must match exactly. The first of several equal names wins, and null means the layer does
// not have the property.
const MapProperty* property(const MapLayer& l, std::string_view name) {
    for (const MapProperty& p : l.properties)
        if (p.name == name) return &p;
    return nullptr;
}

}  // namespace

std::shared_ptr<TiledMap> readMapFile(World& world, const std::string& map, Diagnostics& diag) {
    // No JSON node names the map itself, so null is passed and a failure is reported against the
    // file.
    auto text = readContentText(world, map, nullptr, "map", diag);
    if (!text) return nullptr;
    auto readTileset = [&world](const std::string& path, const JsonNode& at, Diagnostics& d) {
        return readContentJson(world, path, at, d);
    };
    return TiledMap::parse(*text, shownPath(world, map), map, readTileset, diag);
}

// Covers the solid cells with boxes that do not overlap: runs along rows first, then equal runs
// joined downwards. Rows 110 and 110 give one box 2 x 2; rows 111 and 110 give two, since the runs
// differ in length. A grid shorter than w x h gives no boxes.
std::vector<Tilemap::Box> Tilemap::mergeSolid(const std::vector<bool>& solid, int w, int h) {
    std::vector<Box> boxes;
    if (w <= 0 || h <= 0 || solid.size() < size_t(w) * size_t(h)) return boxes;
    auto at = [&](int x, int y) { return solid[size_t(y) * size_t(w) + size_t(x)]; };
    // Runs along each row first.
    std::vector<std::vector<std::pair<int, int>>> runs(static_cast<size_t>(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            if (!at(x, y)) {
                ++x;
                continue;
            }
            int start = x;
            while (x < w && at(x, y)) ++x;
            runs[size_t(y)].emplace_back(start, x - start);
        }
    // Then stack runs that match exactly on the rows below.
    for (int y = 0; y < h; ++y)
        for (auto& run : runs[size_t(y)]) {
            // Length 0 marks a run already swallowed by a box from a row above. Real runs are at
            // least 1 long, so the mark cannot be mistaken for one, nor matched by the search
            // below.
            if (run.second == 0) continue;
            int height = 1;
            for (int y2 = y + 1; y2 < h; ++y2) {
                auto& below = runs[size_t(y2)];
                auto it = std::find(below.begin(), below.end(), run);
                // The first row without an identical run ends the box, so it cannot reach across a
                // gap.
                if (it == below.end()) break;
                it->second = 0;  // taken
                ++height;
            }
            boxes.push_back({run.first, y, run.second, height});
        }
    return boxes;
}

bool Tilemap::solidAt(int x, int y) const {
    // Anything outside the map counts as open. Without the bounds test, x = -1 in row 1 of a map
    // 10 wide would wrap to index 9, the last cell of row 0.
    if (!model_ || x < 0 || y < 0 || x >= model_->width || y >= model_->height) return false;
    return solid_[size_t(y) * size_t(model_->width) + size_t(x)];
}

// The object's position is the map's top-left corner. Rows count downwards while world y grows
// upwards, hence the minus: with origin (0, 0) and tileSize 1, cell (2, 3) has its centre at (2.5,
// -3.5).
Vec2 Tilemap::tileCentre(int x, int y) const {
    Vec3 origin = transform().position();
    return {origin.x + (float(x) + 0.5f) * tileSize, origin.y - (float(y) + 0.5f) * tileSize};
}

bool Tilemap::load(World& w, Diagnostics& diag) {
    // The caller's diag may already hold errors, so success is judged by whether the count grew,
    // not by whether it is zero.
    size_t before = diag.errorCount();
    auto model = readMapFile(w, map, diag);
    if (!model) return false;
    if (diag.errorCount() != before) {
        // Kept apart from model_, which stays null, so that readWithScene can still take the
        // object names from a map with errors.
        partial_ = std::move(model);
        return false;
    }
    std::vector<std::shared_ptr<render::SpriteSheet>> sheets;
    // One entry per tileset in the same order, null on failure, because buildTiles uses a
    // tileset's index to find its sheet. A null comes with an error, so such a list is not stored.
    for (const Tileset& t : model->tilesets)
        sheets.push_back(sheetFor(w, t.image, t.imageWidth, t.imageHeight, *t.at, diag));
    for (const MapLayer& l : model->layers) {
        if (l.kind != MapLayer::Kind::Image) continue;
        // Called for its checks only; buildImages loads the sheet again by the same name.
        sheetFor(w, l.image, 0, 0, *l.at, diag);
        for (const char* key : {"sortingLayer", "drawMode"})
            if (const MapProperty* p = property(l, key); p && !p->value->isString())
                diag.error(*p->value, fmt::format("{}: expected a string", key));
        // The value is thrown away here. The point is to report a bad one now, since buildImages
        // converts these properties without testing them.
        if (const MapProperty* p = property(l, "sortingOrder")) {
            int order = 0;
            data::readInt(*p->value, order, diag, "sortingOrder");
        }
    }
    if (diag.errorCount() != before) return false;
    // Reached only after all checks passed, so a non-null model_ means a map that loaded without
    // errors.
    model_ = std::move(model);
    sheets_ = std::move(sheets);
    return true;
}

void Tilemap::readWithScene(World& w, Scene& scene, Diagnostics& diag) {
    if (map.empty() || model_) return;
    if (load(w, diag)) {
        // Only the map's objects are placed at this stage; pictures, tiles and colliders wait for
        // onCreate.
        placeMapObjects(w, scene, *model_, transform().position(), tileSize, diag);
        return;
    }
    // The load fails; the scene's references to the map's objects should not each say so again.
    if (partial_)
        for (const MapLayer& l : partial_->layers)
            for (const MapObject& o : l.objects)
                if (!o.name.empty()) w.createObjectDeferred(o.name, nullptr, &scene);
    partial_.reset();
}

void Tilemap::onCreate() {
    if (map.empty()) return;
    if (!model_) {
        // Made in code rather than read with a scene: the map's objects join this object's scene now.
        Diagnostics diag;
        // Without a scene the objects are not placed, but the map still gets its pictures, tiles
        // and colliders.
        if (load(world(), diag) && gameObject().scene()) {
            auto made = placeMapObjects(world(), *gameObject().scene(), *model_, transform().position(),
                                        tileSize, diag);
            // A second pass, begun once placeMapObjects has made the whole set.
            for (GameObject* o : made) world().finishConstruction(*o);
        }
        // No caller takes these diagnostics, so they go to the log. Errors from placing objects do
        // not stop the building below; only a failed load does, by leaving model_ null.
        for (const data::Diagnostic& d : diag.items()) log::error("{}: {}", gameObject().path(), d.format());
        if (!model_) return;
    }
    buildImages();
    buildTiles();
    buildColliders();
}

void Tilemap::buildImages() {
    World& w = world();
    for (const MapLayer& l : model_->layers) {
        if (l.kind != MapLayer::Kind::Image || !l.visible) continue;
        std::string err;
        auto sheet =
            w.assets().load<render::SpriteSheet>(fs::path(l.image).replace_extension().generic_string(), err);
        if (!sheet) continue;  // checked when the map was read
        GameObject& o = w.createObject(l.name.empty() ? "Image" : l.name, &transform());
        Vec2 at = mapToWorld(*model_, transform().position(), tileSize, l.offsetX, l.offsetY);
        o.transform().setPosition({at.x, at.y, transform().position().z});
        // One picture pixel is as wide as one pixel of a tile, as the editor draws it.
        float perPixel = tileSize / float(model_->tileWidth) * sheet->pixelsPerUnit;
        // With tileSize 1, tiles of 32 pixels and 100 pixels per unit, the scale is 100 / 32 =
        // 3.125. A picture 320 pixels wide, 3.2 units unscaled, then spans 10 units, which is ten
        // tiles.
        o.transform().setLocalScale({perPixel, perPixel, 1});
        auto* r = o.addComponent<render::SpriteRenderer>();
        r->setSprite(render::Sprite::fromTexture(sheet->texture, sheet->pixelsPerUnit, {0, 1}));
        r->setSortingLayer(sortingLayer);
        if (const MapProperty* p = property(l, "sortingLayer")) r->setSortingLayer(p->value->asString());
        // The narrowing relies on load having passed this value through readInt. Without the
        // property the renderer keeps its default order; the tilemap's own sortingOrder is given
        // to tiles only.
        if (const MapProperty* p = property(l, "sortingOrder")) r->sortingOrder = int(p->value->asInt64());
        if (const MapProperty* p = property(l, "drawMode"); p && p->value->asString() == "stretchToView")
            r->setDrawMode(render::DrawMode::StretchToView);
        // A layer with both factors at 1 moves with the level and needs no component.
        if (l.parallaxX != 1 || l.parallaxY != 1) {
            auto* parallax = o.addComponent<ParallaxLayer>();
            parallax->factor = {float(l.parallaxX), float(l.parallaxY)};
            parallax->anchorX = transform().position().x;
        }
        // Must stay last, because the copies take their sprite, sorting layer and order from the
        // renderer as it stands now, and the test needs the final draw mode.
        if (l.repeatX && r->drawMode() != render::DrawMode::StretchToView) repeatAlongX(o, *r);
    }
}

void Tilemap::repeatAlongX(GameObject& layer, const render::SpriteRenderer& first) {
    // Copies side by side from one picture left of the map to its right edge: a layer that scrolls
    // slower than the level shows no more of itself than that.
    float picture = first.sprite()->size().x;  // in the layer's own units
    // Dividing by the layer's scale brings the map's width into the units of the picture. A map of
    // 25 units at scale 3.125 is 8 wide; with a picture of 3.2, copies is ceil(2.5) = 3, so k runs
    // over -1, 1 and 2, and 0 is the original.
    float mapWidth = float(model_->width) * tileSize / layer.transform().localScale().x;
    int copies = int(std::ceil(mapWidth / picture));
    for (int k = -1; k < copies; ++k) {
        if (k == 0) continue;
        // Being children of the layer, the copies move and scale with it.
        GameObject& copy = world().createObject(layer.name, &layer.transform());
        copy.transform().setLocalPosition({float(k) * picture, 0, 0});
        auto* r = copy.addComponent<render::SpriteRenderer>();
        r->setSprite(first.sprite());
        r->setSortingLayer(first.sortingLayer());
        r->sortingOrder = first.sortingOrder;
    }
}

void Tilemap::buildTiles() {
    World& w = world();
    const int mw = model_->width, mh = model_->height;
    // Sized even when no tile is solid, since mergeSolid and solidAt index it by cell.
    solid_.assign(size_t(mw) * size_t(mh), false);
    // One sprite per tile of each tileset, cut on the tileset's grid.
    std::vector<std::vector<std::shared_ptr<render::Sprite>>> sprites(model_->tilesets.size());
    int tileLayer = 0;
    for (const MapLayer& l : model_->layers) {
        if (l.kind != MapLayer::Kind::Tiles) continue;
        // A hidden layer gets no holder and draws nothing, yet its tiles are still walked below
        // for their solid flag, so it can serve as an unseen collision layer.
        GameObject* holder =
            l.visible ? &w.createObject("Layer " + std::to_string(tileLayer), &transform()) : nullptr;
        // The zero origin makes this a pure displacement, to be added to each tile's centre.
        Vec2 shift = mapToWorld(*model_, {0, 0, 0}, tileSize, l.offsetX, l.offsetY);
        for (size_t i = 0; i < l.gids.size(); ++i) {
            if (l.gids[i] == 0) continue;
            int id = 0;
            const Tileset* ts = model_->tilesetOf(l.gids[i], id);
            if (!ts) continue;  // checked when the map was read
            // tilesetOf returns a pointer into model_->tilesets, so the distance from its start is
            // the index shared by sprites and sheets_.
            size_t set = size_t(ts - model_->tilesets.data());
            // Comes before the holder test so that hidden layers count. One solid tile in any
            // layer is enough, and no later layer clears the cell.
            if (ts->solid[size_t(id)]) solid_[i] = true;
            if (!holder) continue;
            auto& cache = sprites[set];
            // Sized once, on the tileset's first drawn tile, so the reference taken next stays
            // valid and unused tilesets cost nothing.
            if (cache.empty()) cache.resize(size_t(ts->tileCount));
            auto& sprite = cache[size_t(id)];
            if (!sprite) {
                const auto& sheet = sheets_[set];
                int px = 0, py = 0;
                ts->tileRect(id, px, py);
                sprite = std::make_shared<render::Sprite>();
                sprite->texture = sheet->texture;
                float tw = float(sheet->texture->width()), th = float(sheet->texture->height());
                // Given as fractions of the texture: a 16 pixel tile at px = 32 in a texture 64
                // wide starts at 0.5 and is 0.25 wide.
                sprite->uv = {float(px) / tw, float(py) / th, float(ts->tileWidth) / tw,
                              float(ts->tileHeight) / th};
                sprite->pixelSize = {float(ts->tileWidth), float(ts->tileHeight)};
                sprite->pixelsPerUnit = sheet->pixelsPerUnit;
            }
            // Cells are stored row by row: in a map 10 wide, index 23 is x = 3, y = 2.
            int x = int(i % size_t(mw)), y = int(i / size_t(mw));
            GameObject& tile = w.createObject("Tile", &holder->transform());
            Vec2 centre = tileCentre(x, y) + shift;
            tile.transform().setPosition({centre.x, centre.y, 0});
            Vec2 sz = sprite->size();
            // A tile the editor mirrored is drawn mirrored.
            float sx = l.flips[i] & kFlipX ? -1.0f : 1.0f, sy = l.flips[i] & kFlipY ? -1.0f : 1.0f;
            // Fits the sprite to one cell whatever its pixel size. A sprite 0.16 units wide with
            // tileSize 1 gets scale 6.25, or -6.25 when mirrored; an empty size would divide by
            // zero, so it keeps its scale.
            if (sz.x > 0 && sz.y > 0)
                tile.transform().setLocalScale({sx * tileSize / sz.x, sy * tileSize / sz.y, 1});
            auto* r = tile.addComponent<render::SpriteRenderer>();
            r->setSprite(sprite);
            r->setSortingLayer(sortingLayer);
            // Each tile layer sorts one step after the tile layer before it. Hidden layers count
            // too, so hiding one does not renumber the rest.
            r->sortingOrder = sortingOrder + tileLayer;
        }
        ++tileLayer;
    }
}

void Tilemap::buildColliders() {
    World& w = world();
    GameObject& ground = w.createObject("Colliders", &transform());
    ground.setLayer(colliderLayer);
    // Merging keeps the number of colliders low: a flat floor 200 tiles long becomes one box.
    for (const Box& b : mergeSolid(solid_, model_->width, model_->height)) {
        GameObject& box = w.createObject("Ground", &ground.transform());
        // Steps from the centre of the first cell to its top-left corner, from which half the
        // box's size leads to its centre. With origin (0, 0) and tileSize 1, a box at (2, 3) of 4
        // x 1 tiles has its corner at (2, -3) and its centre at (4, -3.5).
        Vec2 topLeft = tileCentre(b.x, b.y) - Vec2{tileSize / 2, -tileSize / 2};
        box.transform().setPosition(
            {topLeft.x + float(b.w) * tileSize / 2, topLeft.y - float(b.h) * tileSize / 2, 0});
        box.setLayer(colliderLayer);
        auto* c = box.addComponent<physics::BoxCollider>();
        c->setSize({float(b.w) * tileSize, float(b.h) * tileSize});
        c->setFriction(friction);
        ++colliders_;
    }
}

void registerTypes(Registry& r) {
    r.add<Tilemap>("Tilemap", "tilemap")
        .field("map", &Tilemap::map)
        .field("tileSize", &Tilemap::tileSize)
        .field("sortingLayer", &Tilemap::sortingLayer)
        .field("sortingOrder", &Tilemap::sortingOrder)
        .field("colliderLayer", &Tilemap::colliderLayer)
        .field("friction", &Tilemap::friction);
    // Registered together with Tilemap, because buildImages adds this component to layers that
    // scroll at their own rate.
    registerParallaxLayer(r);
}

}  // namespace engine::tilemap
