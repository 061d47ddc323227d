// The spawner's near and far rules: it makes its copy when the hero is within 30 units, makes it
// again once it is gone, hands a dog or fish its patrol bounds, pulls the copies of its kind to
// itself when it makes none, and removes itself once the hero is more than 50 units past.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/World.h"
#include "engine/tilemap/MapObjects.h"
#include "engine/tilemap/TiledMap.h"
#include "game/enemies/Dog.h"
#include "game/enemies/Fish.h"
#include "game/enemies/My_Spawn.h"
#include "tests/game/flyers/FlyerFixture.h"

using flyertest::Sky;

namespace {

/// A spawner of the shipped prefab `what` at `dx` units right of the hero, level with him.
bramko::My_Spawn& spawner(Sky& s, const std::string& what, float dx, bool makes = true, float left = 0,
                          float right = 0) {
    const engine::Vec3 hero = s.hero().transform().position();
    engine::GameObject& o =
        s.build("Spawner", {hero.x + dx, hero.y}, engine::Json::array({{{"type", "My_Spawn"}}}));
    auto* sp = o.getComponent<bramko::My_Spawn>();
    sp->prefab = &s.prefab(what);
    sp->firts = makes;
    sp->left = left;
    sp->right = right;
    return *sp;
}

/// Frames until pred holds, or -1 after max.
template <class P>
int framesUntil(Sky& s, P pred, int max) {
    for (int i = 1; i <= max; ++i) {
        s.frames(1);
        if (pred()) return i;
    }
    return -1;
}

}  // namespace

TEST(My_Spawn, MakesItsCopyOnlyWithinThirtyUnits) {
    struct Case {
        float dx;
        bool made;
    };
    const Case cases[] = {{29, true}, {-29, true}, {30, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dx);
        Sky s;
        bramko::My_Spawn& sp = spawner(s, "Dog", c.dx);
        engine::Ref<bramko::My_Spawn> alive = &sp;
        const int frame = framesUntil(
            s, [&] { return static_cast<bool>(sp.spawn); }, 60);
        if (c.made) {
            // The first check comes one interval (0.3 s, 15 frames) after its first frame, which
            // comes in the first or the second frame after it was placed.
            EXPECT_GE(frame, 15);
            EXPECT_LE(frame, 17);
            EXPECT_EQ(s.copiesOf("Dog"), 1);
            EXPECT_NEAR(sp.spawn->transform().position().x, sp.transform().position().x, 1e-4);
            EXPECT_NE(sp.spawn->getComponent<bramko::Dog>(), nullptr);
        } else {
            EXPECT_EQ(frame, -1);
            EXPECT_EQ(s.copiesOf("Dog"), 0);
        }
        EXPECT_TRUE(alive);
    }
}

TEST(My_Spawn, RemovesItselfOnceTheHeroIsMoreThanFiftyUnitsPast) {
    struct Case {
        float past;
        bool removed;
    };
    const Case cases[] = {{50.1f, true}, {50, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.past);
        Sky s;
        engine::Ref<bramko::My_Spawn> sp = &spawner(s, "Dog", -c.past);
        const int frame = framesUntil(
            s, [&] { return !sp; }, 50);
        if (c.removed) {
            EXPECT_GE(frame, 15) << "at its first check";
            EXPECT_LE(frame, 17);
        } else {
            EXPECT_EQ(frame, -1);
        }
        EXPECT_EQ(s.copiesOf("Dog"), 0) << "too far to make anything";
    }
}

TEST(My_Spawn, MakesItAgainOnceTheCopyIsGone) {
    Sky s;
    bramko::My_Spawn& sp = spawner(s, "Dog", 8);
    ASSERT_TRUE(s.runUntil([&] { return static_cast<bool>(sp.spawn); }, 20));
    engine::GameObject* first = sp.spawn.get();
    s.frames(30);
    EXPECT_EQ(sp.spawn.get(), first) << "one copy while it lives";
    EXPECT_EQ(s.copiesOf("Dog"), 1);
    s.w().destroy(first);
    s.frames(1);
    EXPECT_FALSE(sp.spawn) << "missing once destroyed";
    ASSERT_TRUE(s.runUntil([&] { return static_cast<bool>(sp.spawn); }, 20));
    EXPECT_EQ(s.copiesOf("Dog"), 1);
    EXPECT_NEAR(sp.spawn->transform().position().x, sp.transform().position().x, 0.2f);
}

TEST(My_Spawn, AnEnemyTemplateChecksEveryHalfSecondAndIsNeverPulled) {
    struct Case {
        const char* prefab;
        float interval;
        bool pulled;
    };
    const Case cases[] = {{"Dog", 0.3f, true}, {"FlyEnemy", 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        Sky s;
        bramko::My_Spawn& maker = spawner(s, c.prefab, 5);
        bramko::My_Spawn& puller = spawner(s, c.prefab, 12, false);
        s.frames(1);
        EXPECT_FLOAT_EQ(maker.time, c.interval);
        EXPECT_FLOAT_EQ(puller.time, c.interval);
        EXPECT_EQ(maker.spawns.size(), 2u);
        const int made = framesUntil(
                             s, [&] { return static_cast<bool>(maker.spawn); }, 40) +
                         1;
        // Placed, then a frame or two to its first frame, then one interval.
        const int interval = static_cast<int>(std::lround(c.interval / 0.02f));
        EXPECT_GE(made, interval + 1);
        EXPECT_LE(made, interval + 2);
        bool atPuller = false;
        for (int i = 0; i < 40 && maker.spawn; ++i) {
            s.frames(1);
            if (maker.spawn &&
                std::abs(maker.spawn->transform().position().x - puller.transform().position().x) < 1e-4f)
                atPuller = true;
        }
        EXPECT_EQ(atPuller, c.pulled);
        EXPECT_FALSE(puller.spawn) << "a spawner that makes nothing keeps nothing";
    }
}

TEST(My_Spawn, HandsItsDogOrFishThePatrolBounds) {
    for (const char* kind : {"Dog", "Fish"}) {
        SCOPED_TRACE(kind);
        Sky s;
        s.heroTo(-29);
        s.frames(5);
        bramko::My_Spawn& sp = spawner(s, kind, 29, true, -10, 10);
        ASSERT_TRUE(s.runUntil([&] { return static_cast<bool>(sp.spawn); }, 20));
        engine::GameObject& o = *sp.spawn;
        if (auto* dog = o.getComponent<bramko::Dog>()) {
            EXPECT_EQ(dog->left, -10);
            EXPECT_EQ(dog->right, 10);
        } else {
            auto* fish = o.getComponent<bramko::Fish>();
            ASSERT_TRUE(fish);
            EXPECT_EQ(fish->left, -10);
            EXPECT_EQ(fish->right, 10);
        }
        float lo = 0, hi = 0;
        ASSERT_TRUE(s.runUntil(
            [&] {
                lo = std::min(lo, o.transform().position().x);
                hi = std::max(hi, o.transform().position().x);
                return lo < -10 && hi > 10;
            },
            1100))
            << "patrolled only " << lo << " to " << hi;
        s.frames(100);
        lo = std::min(lo, o.transform().position().x);
        hi = std::max(hi, o.transform().position().x);
        EXPECT_GT(lo, -10.6f);
        EXPECT_LT(hi, 10.6f);
    }
}

TEST(My_Spawn, ALevelMapWritesItsTemplateAndBounds) {
    // As a level map gives it: a point object of class My_Spawn with "Component.field" properties,
    // the template written as JSON text.
    const std::string text = R"({"width": 40, "height": 10, "tilewidth": 32, "tileheight": 32, "layers": [
        {"type": "objectgroup", "name": "Enemies", "objects": [
          {"id": 1, "name": "DogSpawn", "type": "My_Spawn", "x": 320, "y": 288, "point": true, "properties": [
            {"name": "My_Spawn.prefab", "type": "string", "value": "{\"prefab\": \"Dog\"}"},
            {"name": "My_Spawn.firts", "type": "bool", "value": true},
            {"name": "My_Spawn.left", "type": "float", "value": -10},
            {"name": "My_Spawn.right", "type": "float", "value": 10}]}]}]})";
    Sky s;
    engine::data::Diagnostics diag;
    auto map = engine::tilemap::TiledMap::parse(text, "Spawns.json", "maps/Spawns.json", {}, diag);
    ASSERT_TRUE(map);
    ASSERT_FALSE(diag.hasErrors()) << diag.format();
    // The map's top-left corner at (-10, 10), one tile a unit: the spawner stands at (0, 1).
    auto made = engine::tilemap::placeMapObjects(s.w(), s.w().activeScene(), *map, {-10, 10, 0}, 1, diag);
    ASSERT_FALSE(diag.hasErrors()) << diag.format();
    ASSERT_EQ(made.size(), 1u);
    for (engine::GameObject* o : made) s.w().finishConstruction(*o);
    auto* sp = made[0]->getComponent<bramko::My_Spawn>();
    ASSERT_TRUE(sp);
    EXPECT_EQ(sp->prefab.get(), &s.prefab("Dog"));
    EXPECT_TRUE(sp->firts);
    EXPECT_EQ(sp->left, -10);
    EXPECT_EQ(sp->right, 10);
    ASSERT_TRUE(s.runUntil([&] { return static_cast<bool>(sp->spawn); }, 20));
    EXPECT_EQ(sp->spawn->getComponent<bramko::Dog>()->left, -10);
}
