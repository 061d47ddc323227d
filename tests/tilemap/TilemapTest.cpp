// Levels from Tiled maps: tiles cut on the tileset's grid, solid tiles merged into few colliders,
// prefabs placed with their fields set from the map, parallax images, and bad or hostile maps
// reported at their place without crashing.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderModule.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/ParallaxLayer.h"
#include "engine/tilemap/Tilemap.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::tilemap::TiledMap;
using engine::tilemap::Tilemap;

namespace {

// A component of the test's own, with one field of each kind a map property can set.
struct Marker : Behaviour {
    Ref<GameObject> target;
    Vec2 offset;
    std::string label;
    Color tint = Color::white();
    int count = 0;
    bool armed = false;
};

// The registry comes before the world so that it outlives it. Just the render, physics and tilemap
// types and the marker are registered, so a scene or map here can name no component of the game.
struct MapWorld {
    Registry registry;
    std::unique_ptr<World> world;
    explicit MapWorld(const std::filesystem::path& content) {
        render::registerTypes(registry);
        physics::registerTypes(registry);
        tilemap::registerTypes(registry);
        registry.add<Marker>("Marker", "test")
            .field("target", &Marker::target)
            .field("offset", &Marker::offset)
            .field("label", &Marker::label)
            .field("tint", &Marker::tint)
            .field("count", &Marker::count)
            .field("armed", &Marker::armed);
        world = makeWorld(content);
    }
    // Separate from the constructor because content validation asks for fresh worlds of the same
    // kind.
    std::unique_ptr<World> makeWorld(const std::filesystem::path& content) {
        auto w = std::make_unique<World>(registry);
        render::install(*w, true);
        physics::install(*w, true);
        data::installContent(*w, content);
        return w;
    }
    // Loads scenes/<name>.json; the message when it fails.
    std::string load(const std::string& name) {
        world->setProject({{name}, name, {}});
        // Stays empty when the load succeeds, which is what the tests compare with.
        std::string error;
        world->loadSceneNow(name, &error);
        return error;
    }
};

const std::filesystem::path kContent = std::string(BRAMKO_SOURCE_DIR) + "/tests/tilemap/fixtures/content";

// A scratch content folder: the fixtures plus the files a test writes.
struct Scratch {
    testing_support::TempDir dir;
    // Tests add broken maps to the copy, so the fixtures in the source tree stay as they are. The
    // copy has to be recursive, because scenes, maps and sprites are in subfolders.
    Scratch() { std::filesystem::copy(kContent, dir.path(), std::filesystem::copy_options::recursive); }
    void write(const std::string& rel, const std::string& text) const { dir.write(rel, text); }
    // A scene holding a Tilemap of maps/<map>.json at (0, 4) and a Marker pointing at "Crate A".
    void levelScene(const std::string& map) const {
        // The scene itself holds no "Crate A", so the watcher's reference can be resolved only
        // once the map has placed its objects.
        write("scenes/Level.json", R"({"objects": [
            {"name": "Level", "transform": {"position": [0, 4]},
             "components": [{"type": "Tilemap", "map": "maps/)" +
                                       map + R"(.json"}]},
            {"name": "Watcher", "components": [{"type": "Marker", "target": {"ref": "Crate A"}}]}]})");
    }
};

std::string objectLayer(const std::string& objects) {
    return R"({"orientation": "orthogonal", "width": 4, "height": 4, "tilewidth": 32, "tileheight": 32,
 "layers": [{"type": "objectgroup", "name": "things", "objects": [)" +
           objects + "]}]}";
}

}  // namespace

TEST(Tilemap, SolidCellsMergeIntoFewRectangles) {
    struct Case {
        int w, h;
        std::vector<int> cells;
        size_t boxes;
    };
    // Cells are listed row by row. In the case with rows of 2 and 3 solid cells the runs differ in
    // length, so two boxes are left, covering 2 + 3 = 5 cells.
    const Case cases[] = {
        {4, 1, {1, 1, 1, 1}, 1},
        {4, 1, {1, 0, 1, 1}, 2},
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},  // a full block is one box
        {3, 2, {1, 1, 0, 1, 1, 1}, 2},           // rows of different length stay apart
        {2, 2, {0, 0, 0, 0}, 0},
        {3, 3, {1, 1}, 0},  // fewer cells than the size says: nothing, rather than reading past them
    };
    for (const Case& c : cases) {
        std::vector<bool> solid(c.cells.begin(), c.cells.end());
        auto boxes = Tilemap::mergeSolid(solid, c.w, c.h);
        EXPECT_EQ(boxes.size(), c.boxes);
        int covered = 0;
        for (auto& b : boxes) covered += b.w * b.h;
        // The list that is too short is left out, since it gives no boxes although it holds two
        // solid cells. In the others, an area unlike the count of solid cells would mean a cell
        // lost or covered twice.
        if (c.cells.size() == size_t(c.w * c.h)) {
            EXPECT_EQ(covered, std::count(c.cells.begin(), c.cells.end(), 1));
        }
    }
}

TEST(Tilemap, BuildsSpritesCutOnTheTilesetGridAndCollidersWithTheTopLeftAtTheObject) {
    MapWorld m(kContent);
    // Created deferred so that the map's path can be set before the component is constructed.
    // Finishing the construction is what reads the map and builds the tiles.
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    o.transform().setLocalPosition({10, 4, 0});
    auto* map = static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"));
    map->map = "maps/Small.json";
    m.world->finishConstruction(o);
    EXPECT_EQ(map->width(), 6);
    EXPECT_EQ(map->height(), 4);
    // Takes the column and then the row, with row 0 at the top, so this is the first cell of the
    // ground's upper row.
    EXPECT_TRUE(map->solidAt(0, 2));
    EXPECT_FALSE(map->solidAt(5, 0));  // the crate is not marked solid in this tileset
    EXPECT_TRUE(map->solidAt(0, 3));
    // Cells outside the map are simply not solid. With 6 columns the valid ones are 0 to 5, so -1
    // and 6 test both sides.
    EXPECT_FALSE(map->solidAt(-1, 0));
    EXPECT_FALSE(map->solidAt(6, 0));
    EXPECT_EQ(map->colliderCount(), 2);  // the two ground runs, two rows deep each
    auto renderers = o.getComponentsInChildren<render::SpriteRenderer>();
    // The ground runs are 2 and 3 tiles wide and two rows deep, which makes 10 tiles, and the
    // crate is the eleventh.
    ASSERT_EQ(renderers.size(), 11u);
    // The crate is tile 7: column 3, row 1 of a grid of 32-pixel cells with a 2-pixel gutter.
    const render::Sprite& crate = *renderers[0]->sprite();
    // The picture is 4 x 32 + 3 x 2 = 134 pixels wide and columns start 34 apart, so column 3
    // starts at pixel 102. Multiplying by 134 turns the 0 to 1 coordinate back into pixels.
    EXPECT_FLOAT_EQ(crate.uv.x * 134, 3 * 34);
    EXPECT_FLOAT_EQ(crate.uv.y * 134, 34);
    EXPECT_FLOAT_EQ(crate.uv.width * 134, 32);
    // The object at (10, 4) is the map's top-left corner, so the first tile's centre is half a
    // unit to the right and half a unit down.
    Vec2 c = map->tileCentre(0, 0);
    EXPECT_FLOAT_EQ(c.x, 10.5f);
    EXPECT_FLOAT_EQ(c.y, 3.5f);
    auto boxes = o.getComponentsInChildren<physics::BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0]->size().x, 2);
    EXPECT_FLOAT_EQ(boxes[1]->size().x, 3);
    // The second run starts at column 3 and is 3 wide, so its centre is 1.5 further on, at 14.5.
    // It fills rows 2 and 3, whose middle is 3 units below the top, at y 1.
    EXPECT_FLOAT_EQ(boxes[1]->transform().position().x, 10 + 3 + 1.5f);
    EXPECT_FLOAT_EQ(boxes[1]->size().y, 2);
    EXPECT_FLOAT_EQ(boxes[1]->transform().position().y, 4 - 3.0f);
}

TEST(Tilemap, TilesMirroredInTheEditorAreDrawnMirrored) {
    Scratch s;
    // Tile 1 as it is, mirrored left-right, top-bottom, and both (Tiled's top bits).
    s.write("maps/Flips.json", R"({"width": 4, "height": 1, "tilewidth": 32, "tileheight": 32,
        "tilesets": [{"firstgid": 1, "source": "../sprites/tiles.tsj"}],
        "layers": [{"type": "tilelayer", "data": [1, 2147483649, 1073741825, 3221225473]}]})");
    MapWorld m(s.dir.path());
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    auto* map = static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"));
    map->map = "maps/Flips.json";
    m.world->finishConstruction(o);
    auto tiles = o.getComponentsInChildren<render::SpriteRenderer>();
    ASSERT_EQ(tiles.size(), 4u);
    // Mirroring appears as a negative scale. 2147483649 is 2^31 + 1, tile 1 with the left-right
    // bit, so its x scale is -1; 1073741825 is 2^30 + 1 and turns y; the last number has both
    // bits.
    const Vec2 expected[] = {{1, 1}, {-1, 1}, {1, -1}, {-1, -1}};
    for (size_t i = 0; i < 4; ++i) {
        Vec3 scale = tiles[i]->transform().localScale();
        EXPECT_FLOAT_EQ(scale.x, expected[i].x) << i;
        EXPECT_FLOAT_EQ(scale.y, expected[i].y) << i;
    }
    // The mirror bits have to be taken off before the tile is looked up, or the last three would
    // not be found solid. All four then merge into one box.
    EXPECT_EQ(map->colliderCount(), 1) << "mirrored tiles are as solid as the others";
}

TEST(Tilemap, TilesetFilesBesideTheirPictureAndHiddenLayersThatOnlyCollide) {
    Scratch s;
    s.write("maps/Walls.json", R"({"orientation": "orthogonal", "width": 3, "height": 1, "tilewidth": 32,
        "tileheight": 32, "tilesets": [{"firstgid": 1, "source": "../sprites/tiles.tsj"}],
        "layers": [{"type": "tilelayer", "data": [1, 0, 9]},
                   {"type": "tilelayer", "visible": false, "data": [0, 6, 0]}]})");
    MapWorld m(s.dir.path());
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    auto* map = static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"));
    map->map = "maps/Walls.json";
    m.world->finishConstruction(o);
    EXPECT_TRUE(map->solidAt(0, 0));   // ground, solid in the tileset file
    EXPECT_TRUE(map->solidAt(1, 0));   // the hidden wall
    EXPECT_FALSE(map->solidAt(2, 0));  // spikes are scenery
    // The first two cells come from different layers, one of them hidden, yet make one box: solid
    // cells are gathered over the whole map before they are merged.
    EXPECT_EQ(map->colliderCount(), 1);
    // The two drawn are tiles 1 and 9 of the visible layer.
    EXPECT_EQ(o.getComponentsInChildren<render::SpriteRenderer>().size(), 2u);  // the wall is not drawn
}

TEST(Tilemap, AMapObjectPlacesAPrefabWithItsFieldsSetFromProperties) {
    Scratch s;
    // A bare property name such as tag, layer or parent sets the object itself, Component.field
    // sets a field, and a path before a slash picks a child. Vectors come as JSON text inside a
    // string property.
    s.write("maps/Placed.json", objectLayer(R"(
        {"id": 1, "name": "Crate A", "type": "Crate", "x": 48, "y": 32, "point": true, "properties": [
           {"name": "tag", "type": "string", "value": "Loot"},
           {"name": "layer", "type": "int", "value": 9},
           {"name": "SpriteRenderer.sortingOrder", "type": "int", "value": 7},
           {"name": "SpriteRenderer.color", "type": "color", "value": "#80ff0000"},
           {"name": "BoxCollider.size", "type": "string", "value": "[2, 0.5]"},
           {"name": "Lid/SpriteRenderer.enabled", "type": "bool", "value": false}]},
        {"id": 2, "name": "Sign", "class": "Marker", "x": 0, "y": 64, "width": 64, "height": 32, "properties": [
           {"name": "Marker.target", "type": "object", "value": 1},
           {"name": "Marker.offset", "type": "string", "value": "{\"x\": 1.5, \"y\": -2}"},
           {"name": "Marker.label", "type": "string", "value": "[not JSON, just words]"},
           {"name": "Marker.tint", "type": "color", "value": "#ff336699"},
           {"name": "Marker.count", "type": "int", "value": 3},
           {"name": "Marker.armed", "type": "bool", "value": true},
           {"name": "parent", "type": "string", "value": "Crate A"}]})"));
    s.levelScene("Placed");
    MapWorld m(s.dir.path());
    ASSERT_EQ(m.load("Level"), "");
    GameObject* crate = m.world->find("Crate A");
    ASSERT_NE(crate, nullptr);
    // 48 px right and 32 px down from the map's top-left corner at (0, 4), 32 px to a unit.
    EXPECT_FLOAT_EQ(crate->transform().position().x, 1.5f);
    EXPECT_FLOAT_EQ(crate->transform().position().y, 3.0f);
    EXPECT_EQ(crate->tag, "Loot");
    EXPECT_EQ(crate->layer(), 9);
    auto* r = crate->getComponent<render::SpriteRenderer>();
    EXPECT_EQ(r->sortingOrder, 7);
    EXPECT_FLOAT_EQ(r->color.r, 1.0f);
    // The colour #80ff0000 starts with its alpha, 0x80 or 128, followed by full red.
    EXPECT_NEAR(r->color.a, 128 / 255.0f, 1e-6);
    EXPECT_FLOAT_EQ(crate->getComponent<physics::BoxCollider>()->size().x, 2);
    EXPECT_FLOAT_EQ(crate->getComponent<physics::BoxCollider>()->size().y, 0.5f);
    EXPECT_FALSE(
        crate->transform().find("Lid")->gameObject().getComponent<render::SpriteRenderer>()->enabled());

    // A component type as the class, on a rectangle, made a child of the crate by name.
    Transform* sign = crate->transform().find("Sign");
    ASSERT_NE(sign, nullptr);
    auto* marker = sign->gameObject().getComponent<Marker>();
    ASSERT_NE(marker, nullptr);
    // The property's value is 1, the crate's id in the map, and it arrives as a reference to the
    // object that was placed for it.
    EXPECT_EQ(marker->target.get(), crate);
    EXPECT_FLOAT_EQ(marker->offset.x, 1.5f);
    EXPECT_FLOAT_EQ(marker->offset.y, -2);
    // The text begins like a JSON list, but the field is a string, so it is taken as it stands.
    EXPECT_EQ(marker->label, "[not JSON, just words]");
    EXPECT_NEAR(marker->tint.r, 0x33 / 255.0f, 1e-6);  // Tiled writes #AARRGGBB
    EXPECT_NEAR(marker->tint.b, 0x99 / 255.0f, 1e-6);
    EXPECT_EQ(marker->count, 3);
    EXPECT_TRUE(marker->armed);
    // The rectangle starts at (0, 64) and is 64 x 32 pixels, so its centre is at (32, 80), or 1
    // unit right and 2.5 down from the map's corner at (0, 4). Being a child of the crate must not
    // shift it.
    EXPECT_FLOAT_EQ(sign->position().x, 1);  // the rectangle's centre, kept when it was parented
    EXPECT_FLOAT_EQ(sign->position().y, 1.5f);
    // The scene's own objects can name what the map placed.
    EXPECT_EQ(m.world->find("Watcher")->getComponent<Marker>()->target.get(), crate);
}

TEST(Tilemap, MistakesInAMapFailTheSceneLoadAtTheMapsLineAndColumn) {
    struct Case {
        const char* objects;
        const char* expected;
    };
    // The place points at the part at fault: a misspelt field at the property's name, column 22,
    // and an unreadable value at the value itself, column 69. Lines after the first object line
    // count on from 2.
    const Case cases[] = {
        {R"({"id": 1, "name": "Crate A", "type": "Crates", "x": 0, "y": 0})",
         R"(Placed.json:2:104: there is no prefab or component type 'Crates')"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0, "properties": [
            {"name": "BoxCollider.sise", "type": "string", "value": "[1, 1]"}]})",
         "Placed.json:3:22: BoxCollider has no field 'sise' (did you mean 'size'?)"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0, "properties": [
            {"name": "BoxCollider.size", "type": "string", "value": "[1, "}]})",
         "Placed.json:3:69: BoxCollider.size: expected Vec2 written as JSON"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0, "properties": [
            {"name": "Body.mass", "type": "float", "value": 1}]})",
         "Placed.json:3:22: 'Crate A' has no component Body"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0, "properties": [
            {"name": "lyer", "type": "int", "value": 1}]})",
         "Placed.json:3:14: map objects have no property 'lyer' (set fields as Component.field) (did you "
         "mean "
         "'layer'?)"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0},
            {"id": 2, "name": "Sign", "type": "Marker", "x": 0, "y": 0, "properties": [
            {"name": "Marker.target", "type": "string", "value": "Nobody"}]})",
         "Placed.json:4:66: 'Nobody' names no object of the scene or the map"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0},
            {"id": 2, "name": "Sign", "type": "Marker", "x": 0, "y": 0, "properties": [
            {"name": "Marker.count", "type": "string", "value": "3.5"}]})",
         "Placed.json:4:65: Marker.count: expected a whole number, found 3.5"},
        {R"({"id": 1, "name": "Crate A", "type": "Crate", "x": "left", "y": 0})",
         "Placed.json:2:118: x: expected a number, found a string"},
    };
    for (const Case& c : cases) {
        Scratch s;
        s.write("maps/Placed.json", objectLayer(c.objects));
        s.levelScene("Placed");
        MapWorld m(s.dir.path());
        std::string error = m.load("Level");
        // Searched for as a part of the message, so that text around the place and the reason does
        // not matter.
        EXPECT_NE(error.find(c.expected), std::string::npos) << c.objects << "\n" << error;
        // The message has no line break at its end, so a second fault would show as the first one.
        EXPECT_EQ(std::count(error.begin(), error.end(), '\n'), 0) << "one fault, one message:\n" << error;
        EXPECT_EQ(m.world->find("Watcher"), nullptr) << "a bad map must not replace the scene";
    }
}

TEST(Tilemap, ValidatingContentReadsEachScenesMap) {
    Scratch s;
    s.write("maps/Placed.json", objectLayer(R"({"id": 1, "name": "Crate A", "type": "Crate", "x": 0, "y": 0,
        "properties": [{"name": "Crate.size", "type": "int", "value": 1}]})"));
    s.levelScene("Placed");
    MapWorld m(s.dir.path());
    // The validator gets a function that makes worlds instead of a world, so it can use its own
    // without touching the one in m. "Crate" is a prefab and no component, which is the fault it
    // should find in the map.
    auto diag = data::validateContent(s.dir.path(), [&] { return m.makeWorld(s.dir.path()); });
    EXPECT_NE(diag.format().find("Placed.json:3:33: 'Crate A' has no component Crate"), std::string::npos)
        << diag.format();
}

TEST(Tilemap, HostileSizesAreRefusedBeforeAnythingIsAllocated) {
    struct Case {
        const char* width;
        const char* height;
        const char* expected;
    };
    // Each side is checked against 1 to 10000 first and the product after that. 10000 x 10000
    // passes the first check and fails the second, and 512 x 513 = 262656 is just over the 262144
    // allowed.
    const Case cases[] = {
        {"50000", "50000", "width: 50000 is outside 1..10000"},
        {"100000", "100000", "width: 100000 is outside 1..10000"},
        {"2147483647", "2", "width: 2147483647 is outside 1..10000"},
        {"10000", "10000", "a map of 10000 x 10000 tiles is larger than the 262144 tiles"},
        {"512", "513", "a map of 512 x 513 tiles is larger"},
        {"-3", "5", "width: -3 is outside"},
        {"0", "5", "width: 0 is outside"},
        {"4", "1e300", "height:"},
        {"4", "\"tall\"", "height:"},
    };
    for (const Case& c : cases) {
        // A little tile data follows the size, so that reading it in spite of the refusal would
        // leave a layer behind.
        std::string text = std::string(R"({"width": )") + c.width + R"(, "height": )" + c.height +
                           R"(, "layers": [{"type": "tilelayer", "data": [1, 2, 3]}]})";
        data::Diagnostics diag;
        auto map = TiledMap::parse(text, "Huge.json", "maps/Huge.json", {}, diag);
        // Parsing gives back a map even when it finds faults; the diagnostics tell whether it can
        // be used.
        ASSERT_NE(map, nullptr);
        EXPECT_TRUE(map->layers.empty()) << "no tile data is read for a refused size";
        EXPECT_NE(diag.format().find(c.expected), std::string::npos) << text << "\n" << diag.format();
        EXPECT_NE(diag.format().find("Huge.json:1:"), std::string::npos) << diag.format();
    }
    // The largest map there may be is read.
    std::string cells;
    // 512 x 512 is exactly the 262144 tiles allowed, so this checks that the limit itself still
    // passes.
    for (int i = 0; i < 512 * 512; ++i) cells += i ? ",0" : "0";
    data::Diagnostics largest;
    auto big = TiledMap::parse(
        R"({"width": 512, "height": 512, "layers": [{"type": "tilelayer", "data": [)" + cells + "]}]}",
        "Largest.json", "maps/Largest.json", {}, largest);
    EXPECT_FALSE(largest.hasErrors()) << largest.format();
    ASSERT_EQ(big->layers.size(), 1u);
    EXPECT_EQ(big->layers[0].gids.size(), 512u * 512u);
    // Tile data that does not match the size is refused with the counts.
    data::Diagnostics diag;
    auto map =
        TiledMap::parse(R"({"width": 3, "height": 2, "layers": [{"type": "tilelayer", "data": [0, 0]}]})",
                        "Short.json", "maps/Short.json", {}, diag);
    ASSERT_NE(map, nullptr);
    EXPECT_TRUE(map->layers.empty());
    // Column 68 is the opening bracket of the data list, as the fault is the length of the list
    // and not one number in it.
    EXPECT_NE(diag.format().find("Short.json:1:68: tile data must be a list of 3 x 2 = 6 numbers, found 2"),
              std::string::npos)
        << diag.format();
}

TEST(Tilemap, BadTilesetsAndTilesAreReportedWithTheirPlace) {
    struct Case {
        const char* map;
        const char* expected;
    };
    // Paths are taken from the map's own folder, so ../sprites stays inside the content and ../../
    // leaves it. 15 tiles in 4 columns need 4 rows, hence a picture of 4 x 32 = 128 pixels each
    // way. 536870913 is 2^29 + 1, tile 1 with the rotation bit.
    const Case cases[] = {
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "tiles": []}],
             "layers": [{"type": "tilelayer", "data": [1, 0]}]})",
         "Bad.json:1:40: a tileset needs one picture"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "source": "../sprites/tiles.tsj"}],
             "layers": [{"type": "tilelayer", "data": [16, 0]}]})",
         "Bad.json:2:56: tile 16 is not in any tileset"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "source": "../sprites/none.tsj"}],
             "layers": [{"type": "tilelayer", "data": [1, 0]}]})",
         "Bad.json:1:66: tileset 'sprites/none.tsj' does not exist"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "source": "../../outside.tsj"}],
             "layers": [{"type": "tilelayer", "data": [1, 0]}]})",
         "Bad.json:1:66: source: expected a tileset file inside the content folder"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "image": "../sprites/tiles.png",
             "imagewidth": 100, "imageheight": 100, "tilewidth": 32, "tileheight": 32, "columns": 4,
             "tilecount": 15}], "layers": [{"type": "tilelayer", "data": [1, 0]}]})",
         "Bad.json:1:40: 15 tiles of 32 x 32 in 4 columns need a picture of 128 x 128 pixels, but the "
         "tileset's "
         "is 100 x 100"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "image": "../sprites/tiles.png",
             "imagewidth": 140, "imageheight": 140, "tilewidth": 32, "tileheight": 32, "columns": 4,
             "tilecount": 15}], "layers": [{"type": "tilelayer", "data": [1, 0]}]})",
         "Bad.json:1:40: 'sprites/tiles.png' is 134 x 134 pixels, but the tileset says 140 x 140"},
        {R"({"width": 2, "height": 1, "layers": [{"type": "tilelayer", "encoding": "base64", "data": "AAAA"}]})",
         "Bad.json:1:72: tile data must be saved as CSV"},
        {R"({"width": 2, "height": 1, "layers": [{"type": "tilelayer", "data": [-1, 0]}]})",
         "Bad.json:1:69: expected a tile number"},
        {R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "source": "../sprites/tiles.tsj"}],
             "layers": [{"type": "tilelayer", "data": [536870913, 0]}]})",
         "Bad.json:2:56: a rotated tile is not supported"},
        {R"({"width": 2, "height": 1, "orientation": "isometric", "layers": []})",
         "Bad.json:1:42: only orthogonal maps are supported"},
        {R"({"width": 2, "height": 1, "layers": [{"type": "imagelayer", "image": "../sprites/sky.png"}]})",
         "Bad.json:1:38: the picture 'sprites/sky.png' needs its sprite sheet"},
    };
    for (const Case& c : cases) {
        Scratch s;
        s.write("maps/Bad.json", c.map);
        MapWorld m(s.dir.path());
        // Here the map is built on a single object and not through a scene load, so its faults go
        // to the log instead of an error string. The capture must start before the construction is
        // finished.
        log::Capture cap;
        GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
        static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"))->map = "maps/Bad.json";
        m.world->finishConstruction(o);
        EXPECT_TRUE(cap.contains(c.expected)) << c.map << "\n" << cap.text();
        // Logged messages end with a line break, so one break means one message, where the scene
        // load's error string above has none.
        EXPECT_EQ(std::count(cap.text().begin(), cap.text().end(), '\n'), 1) << "one fault, one message:\n"
                                                                             << cap.text();
        // Tiles and layers are made as children of the object, so having none shows that the map
        // was given up as a whole.
        EXPECT_EQ(o.transform().childCount(), 0) << "nothing is built from a bad map";
    }
    Scratch s;
    MapWorld m(s.dir.path());
    log::Capture cap;
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    // The map's own path is held to the content folder too, just as a tileset's is.
    static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"))->map = "../outside.json";
    m.world->finishConstruction(o);
    EXPECT_TRUE(cap.contains("leaves the content folder")) << cap.text();
}

TEST(Tilemap, ImageLayersScrollWithTheirParallaxFactor) {
    // A map at the world's origin, and one placed far along x: each layer stands where its map puts it
    // while the camera is at the map's left edge.
    for (float mapX : {0.0f, 600.0f}) {
        SCOPED_TRACE(mapX);
        Scratch s;
        s.write("maps/Sky.json", R"({"width": 4, "height": 4, "tilewidth": 32, "tileheight": 32, "layers": [
        {"type": "imagelayer", "name": "far", "image": "../sprites/tiles.png", "offsetx": 64, "offsety": 0,
         "parallaxx": 0.25, "parallaxy": 1,
         "properties": [{"name": "sortingLayer", "type": "string", "value": "Default"},
                        {"name": "sortingOrder", "type": "int", "value": -5}]}]})");
        MapWorld m(s.dir.path());
        GameObject& cam = m.world->createObject("Camera");
        cam.tag = "MainCamera";
        cam.addComponent<render::Camera>();
        // The camera starts at the map's left edge, the position at which a layer should stand at
        // its plain offset.
        cam.transform().setPosition({mapX, 0, -10});
        GameObject& o = m.world->createObjectDeferred("Level", nullptr);
        o.transform().setPosition({mapX, 0, 0});
        // The path is set between adding the component and finishing the construction, which is
        // when the map is read.
        static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"))->map = "maps/Sky.json";
        m.world->finishConstruction(o);
        // The layer's object takes its name from the layer in the map.
        Transform* far = o.transform().find("far");
        ASSERT_NE(far, nullptr);
        auto* r = far->gameObject().getComponent<render::SpriteRenderer>();
        EXPECT_EQ(r->sortingOrder, -5);
        EXPECT_FLOAT_EQ(r->sprite()->pixelSize.x, 134);  // the whole picture, as the editor shows it
        // A frame has to run after each move of the camera, as the layer follows it during the
        // frame.
        m.world->runFrame(0.02f);
        // Were the scroll measured from the world's origin, the map at 600 would have its layer
        // 600 x 0.75 = 450 units too far right.
        EXPECT_FLOAT_EQ(far->position().x, mapX + 2);  // 64 px from the map's left edge
        cam.transform().setPosition({mapX + 8, 0, -10});
        m.world->runFrame(0.02f);
        // With a factor of 0.25 the layer goes along with the camera for the other 0.75: the
        // camera moves 8 units, the layer 6, so on screen it slides back by 2.
        EXPECT_FLOAT_EQ(far->position().x, mapX + 2 + 8 * 0.75f);  // a quarter of the way with the level
        EXPECT_FLOAT_EQ(far->position().y, 0);
        EXPECT_EQ(far->childCount(), 0) << "drawn once unless it repeats";
    }
}

TEST(Tilemap, ARepeatingImageLayerCoversTheMapsWidth) {
    Scratch s;
    // A 134-pixel picture across a map of 40 tiles of 32 pixels: 1,280 pixels.
    s.write("maps/Hills.json", R"({"width": 40, "height": 4, "tilewidth": 32, "tileheight": 32, "layers": [
        {"type": "imagelayer", "name": "hills", "image": "../sprites/tiles.png", "repeatx": true,
         "parallaxx": 0.5}]})");
    MapWorld m(s.dir.path());
    GameObject& o = m.world->createObjectDeferred("Level", nullptr);
    static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"))->map = "maps/Hills.json";
    m.world->finishConstruction(o);
    Transform* hills = o.transform().find("hills");
    ASSERT_NE(hills, nullptr);
    // Starts with the picture drawn by the layer's own object, 134 / 32 = 4.1875 units wide, and
    // the loop then widens the span by the copies below it.
    float left = hills->position().x, right = left + 134 / 32.0f;
    for (Transform* c : hills->children()) {
        auto* r = c->gameObject().getComponent<render::SpriteRenderer>();
        left = std::min(left, r->bounds().x);
        right = std::max(right, r->bounds().xMax());
    }
    // One spare picture stands left of the map's edge at x 0, so the leftmost starts at about
    // -4.19.
    EXPECT_LE(left, -134 / 32.0f + 0.01f) << "one picture to the left of the map";
    EXPECT_GE(right, 40.0f) << "and up to its right edge";
    // The last picture may reach past the map's edge at 40, but by less than its own width, or it
    // would be one too many.
    EXPECT_LT(right, 40.0f + 134 / 32.0f) << "but no further";
    // The layer's own object draws one picture and its children the other ten, eleven in all: ten
    // across the map, since 1280 / 134 is about 9.55, and the spare one.
    EXPECT_EQ(hills->childCount(), 10) << "ceil(1280 / 134) = 10 pictures cover the map, one more its left";
}
