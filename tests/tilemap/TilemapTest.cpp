// Tile maps: solid tiles merged into few colliders, sprites for every tile, bad maps reported.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/data/SceneReader.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/render/RenderModule.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/Tilemap.h"
#include "tests/support/TempDir.h"

using namespace engine;
using engine::tilemap::Tilemap;

TEST(Tilemap, SolidCellsMergeIntoFewRectangles) {
    struct Case {
        int w, h;
        std::vector<int> cells;
        size_t boxes;
    };
    const Case cases[] = {
        {4, 1, {1, 1, 1, 1}, 1},
        {4, 1, {1, 0, 1, 1}, 2},
        {3, 3, {1, 1, 1, 1, 1, 1, 1, 1, 1}, 1},  // a full block is one box
        {3, 2, {1, 1, 0, 1, 1, 1}, 2},           // rows of different length stay apart
        {2, 2, {0, 0, 0, 0}, 0},
    };
    for (const Case& c : cases) {
        std::vector<bool> solid(c.cells.begin(), c.cells.end());
        auto boxes = Tilemap::mergeSolid(solid, c.w, c.h);
        EXPECT_EQ(boxes.size(), c.boxes);
        int covered = 0;
        for (auto& b : boxes) covered += b.w * b.h;
        EXPECT_EQ(covered, std::count(c.cells.begin(), c.cells.end(), 1));
    }
}

namespace {

struct MapWorld {
    Registry registry;
    std::unique_ptr<World> world;
    explicit MapWorld(const std::filesystem::path& content) {
        render::registerTypes(registry);
        physics::registerTypes(registry);
        tilemap::registerTypes(registry);
        world = std::make_unique<World>(registry);
        render::install(*world, true);
        physics::install(*world, true);
        data::installContent(*world, content);
    }
};

const std::filesystem::path kContent = std::string(BRAMKO_SOURCE_DIR) + "/tests/tilemap/fixtures/content";

}  // namespace

TEST(Tilemap, BuildsSpritesAndCollidersWithTheTopLeftAtTheObject) {
    MapWorld m(kContent);
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    o.transform().setLocalPosition({10, 4, 0});
    auto* map = static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"));
    map->map = "maps/Small.json";
    m.world->finishConstruction(o);
    EXPECT_EQ(map->width(), 6);
    EXPECT_EQ(map->height(), 4);
    EXPECT_TRUE(map->solidAt(0, 2));
    EXPECT_FALSE(map->solidAt(5, 0));  // the crate is scenery
    EXPECT_TRUE(map->solidAt(0, 3));
    EXPECT_EQ(map->colliderCount(), 2);  // the two ground runs, two rows deep each
    EXPECT_EQ(o.getComponentsInChildren<render::SpriteRenderer>().size(), 11u);
    Vec2 c = map->tileCentre(0, 0);
    EXPECT_FLOAT_EQ(c.x, 10.5f);
    EXPECT_FLOAT_EQ(c.y, 3.5f);
    auto boxes = o.getComponentsInChildren<physics::BoxCollider>();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_FLOAT_EQ(boxes[0]->size().x, 2);
    EXPECT_FLOAT_EQ(boxes[1]->size().x, 3);
    EXPECT_FLOAT_EQ(boxes[1]->transform().position().x, 10 + 3 + 1.5f);
    EXPECT_FLOAT_EQ(boxes[1]->size().y, 2);
    EXPECT_FLOAT_EQ(boxes[1]->transform().position().y, 4 - 3.0f);
}

TEST(Tilemap, BadMapsAreReportedWithTheirPlace) {
    testing_support::TempDir dir;
    std::filesystem::copy(kContent, dir.path(), std::filesystem::copy_options::recursive);
    dir.write("maps/Bad.json", R"({"width": 2, "height": 1, "tilesets": [{"firstgid": 1, "tiles": []}],
        "layers": [{"type": "tilelayer", "data": [1, 0]}]})");
    MapWorld m(dir.path());
    engine::log::Capture cap;
    GameObject& o = m.world->createObjectDeferred("Ground", nullptr);
    static_cast<Tilemap*>(m.world->addComponent(o, "Tilemap"))->map = "maps/Bad.json";
    m.world->finishConstruction(o);
    EXPECT_TRUE(cap.contains("Bad.json:2:51: tile 1 is not in any tileset")) << cap.text();
    engine::log::Capture cap2;
    GameObject& o2 = m.world->createObjectDeferred("Ground2", nullptr);
    static_cast<Tilemap*>(m.world->addComponent(o2, "Tilemap"))->map = "../outside.json";
    m.world->finishConstruction(o2);
    EXPECT_TRUE(cap2.contains("leaves the content folder")) << cap2.text();
}
