// The shipped flyer, its egg, the beetle and the melee trigger, placed as a level places them:
// each wires itself, does its work against the shipped hero and, for the enemies, dies to his
// bullets with its sound.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tilemap/MapObjects.h"
#include "engine/tilemap/TiledMap.h"
#include "game/enemies/Fish.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/FlyEnemyFire.h"
#include "game/enemies/FlyEnemyHP.h"
#include "game/enemies/New.h"
#include "game/enemies/PingvinHP.h"
#include "tests/game/flyers/FlyerFixture.h"

using flyertest::Sky;

namespace {

/// Drops one hero bullet at a time on body until its animator shows "die"; the bullets it took.
int shootDown(Sky& s, engine::GameObject& body) {
    auto* anim = body.getComponent<engine::anim::Animator>();
    int shots = 0;
    // The limit makes a body that cannot be killed return 10 and fail the caller's check instead
    // of looping for ever. One that is already dying returns 0.
    while (!anim->getBool("die") && shots < 10) {
        engine::GameObject& bullet = s.make("Bullet_Bramko", 0);
        // The target may move, so its place is read anew for each bullet, and it is set before
        // finishConstruction so that the bullet's creation calls already find it there.
        bullet.transform().setPosition(body.transform().position());
        s.w().finishConstruction(bullet);
        ++shots;
        s.frames(1);
    }
    return shots;
}

}  // namespace

TEST(FlyerPrefabs, TheFlyerDropsEggsAndFallsToTwoBullets) {
    Sky s;
    engine::GameObject& o = s.place("FlyEnemy", 6);
    o.transform().setPosition({6, 3, 0});
    EXPECT_EQ(o.tag, "Enemy");
    auto* fire = o.getComponent<bramko::FlyEnemyFire>();
    ASSERT_TRUE(fire);
    EXPECT_EQ(fire->weapon.size(), 2u) << "one weapon in each claw";
    auto* hp = o.getComponent<bramko::FlyEnemyHP>();
    ASSERT_TRUE(hp);
    EXPECT_EQ(hp->hp, 2);
    auto* anim = o.getComponent<engine::anim::Animator>();
    for (const char* p : {"hit", "die"}) EXPECT_TRUE(anim->hasParameter(p)) << p;

    ASSERT_TRUE(s.runUntil([&] { return s.copiesOf("FlyShot") > 0; }, 10)) << "no egg dropped in view";
    EXPECT_GE(s.soundsOf("audio/flyer_drop"), 1);
    EXPECT_EQ(o.getComponent<engine::render::SpriteRenderer>()->sortingOrder, 3);
    EXPECT_LT(o.getComponent<engine::physics::Body>()->velocity().x, 0) << "crossing toward the hero";

    EXPECT_EQ(shootDown(s, o), 2);
    EXPECT_FALSE(fire->enabled()) << "its health stops its weapons";
    EXPECT_FALSE(o.getComponent<engine::physics::Body>()->simulated());
    EXPECT_TRUE(s.runUntil([&] { return s.soundsOf("audio/enemy_die") > 0; }, 5))
        << "the death animation calls DieAudio";
    // Counted after the death: eggs already falling may go during the 100 frames, so fewer is fine
    // and more is not. The animator is read again afterwards, so the dead flyer has to stay in the
    // world that long.
    const int eggs = s.copiesOf("FlyShot");
    s.frames(100);
    EXPECT_LE(s.copiesOf("FlyShot"), eggs) << "a dead flyer drops no more eggs";
    EXPECT_EQ(anim->currentStateName(), "die");
}

TEST(FlyerPrefabs, TheEggHurtsTheHeroOnceAndGoes) {
    Sky s;
    s.frames(5);
    const int before = s.heroHp();
    engine::GameObject& egg = s.make("FlyShot", 0);
    egg.transform().setPosition(s.hero().transform().position() + engine::Vec3{0, 0.3f, 0});
    s.w().finishConstruction(egg);
    engine::Ref<engine::GameObject> alive = &egg;
    s.frames(3);
    // The loss has to be exactly 1: an egg that overlaps the hero for more than one frame must not
    // hurt him twice.
    EXPECT_EQ(s.heroHp(), before - 1);
    EXPECT_FALSE(alive);
}

TEST(FlyerPrefabs, TheBeetlePacesBetweenItsPointsAndFallsToTwoBullets) {
    Sky s;
    s.heroTo(-15);
    engine::GameObject& root = s.place("New", 6);
    engine::GameObject& beetle = root.transform().find("Beetle")->gameObject();
    EXPECT_EQ(beetle.tag, "Enemy");
    auto* walker = beetle.getComponent<bramko::New>();
    ASSERT_TRUE(walker);
    ASSERT_EQ(walker->Points.size(), 2u);
    EXPECT_EQ(walker->Points[0].get(), root.transform().find("Left"));
    // Both start at the beetle's x of 6 and widen frame by frame. The wait ends once it has passed
    // the points at 2 and 10, 4 units either side, and the checks below allow an overshoot of less
    // than 0.2.
    float lo = 6, hi = 6;
    ASSERT_TRUE(s.runUntil(
        [&] {
            lo = std::min(lo, beetle.transform().position().x);
            hi = std::max(hi, beetle.transform().position().x);
            return lo < 2 && hi > 10;
        },
        600));
    EXPECT_GT(lo, 1.8f);
    EXPECT_LT(hi, 10.2f);
    // The turning points hang under the root. If the beetle moved the root instead of itself, they
    // would travel along and it would never reach them.
    EXPECT_NEAR(root.transform().position().x, 6, 1e-4) << "the points stay where they were put";

    EXPECT_EQ(shootDown(s, beetle), 2);
    EXPECT_FALSE(beetle.getComponent<engine::physics::Body>()->simulated());
    EXPECT_TRUE(s.runUntil([&] { return s.soundsOf("audio/enemy_die") > 0; }, 5));
}

TEST(FlyerPrefabs, TheBeetleStingsTheHeroItWalksInto) {
    Sky s;
    s.frames(5);
    const int before = s.heroHp();
    // With points 4 units either side, this beetle paces from -2 to 6. Any drop in the hero's hit
    // points ends the wait; the amount is not checked.
    s.place("New", 2);
    EXPECT_TRUE(s.runUntil([&] { return s.heroHp() < before; }, 200));
}

TEST(FlyerPrefabs, TheMeleeTriggerRaisesTheFishFlag) {
    Sky s;
    s.hero().name = "Player";
    s.frames(5);
    s.place("MeleeTrigger", 6);
    s.frames(2);
    // The flag is asked of the world, not of a fish, so the test places none. Two frames follow
    // each move of the hero, so that entering or leaving the trigger is noticed before the flag is
    // read.
    EXPECT_FALSE(bramko::Fish::isAttacking(s.w()));
    s.heroTo(6);
    s.frames(2);
    EXPECT_TRUE(bramko::Fish::isAttacking(s.w()));
    s.heroTo(-3);
    s.frames(2);
    EXPECT_FALSE(bramko::Fish::isAttacking(s.w()));
}

TEST(FlyerPrefabs, ALevelMapGivesTheBeetleTurningPointsOfItsOwn) {
    // Two marker points (the empty component) and a beetle whose points are set to them by name.
    const std::string text = R"({"width": 40, "height": 10, "tilewidth": 32, "tileheight": 32, "layers": [
        {"type": "objectgroup", "name": "Enemies", "objects": [
          {"id": 1, "name": "PatrolA", "type": "distance", "x": 288, "y": 288, "point": true},
          {"id": 2, "name": "PatrolB", "type": "distance", "x": 416, "y": 288, "point": true},
          {"id": 3, "name": "Beetle1", "type": "New", "x": 352, "y": 288, "point": true, "properties": [
            {"name": "Beetle/New.Speed", "type": "float", "value": 3},
            {"name": "Beetle/New.Points", "type": "string",
             "value": "[{\"ref\": \"PatrolA\", \"component\": \"Transform\"}, {\"ref\": \"PatrolB\", \"component\": \"Transform\"}]"}]}]}]})";
    Sky s;
    s.heroTo(-15);
    engine::data::Diagnostics diag;
    auto map = engine::tilemap::TiledMap::parse(text, "Walk.json", "maps/Walk.json", {}, diag);
    ASSERT_TRUE(map);
    // The map's top-left corner at (-10, 10), one tile a unit: the points at x -1 and 3, the beetle at 1.
    auto made = engine::tilemap::placeMapObjects(s.w(), s.w().activeScene(), *map, {-10, 10, 0}, 1, diag);
    ASSERT_FALSE(diag.hasErrors()) << diag.format();
    // Worked from pixels: 288 / 32 = 9 tiles gives x -10 + 9 = -1, 416 / 32 = 13 gives 3 and 352 /
    // 32 = 11 gives 1. The results come in the order of the map's objects, so the beetle is
    // made[2].
    ASSERT_EQ(made.size(), 3u);
    // Finished after all three exist, since the beetle's points refer to the two markers by name.
    for (engine::GameObject* o : made) s.w().finishConstruction(*o);
    engine::GameObject& beetle = made[2]->transform().find("Beetle")->gameObject();
    auto* walker = beetle.getComponent<bramko::New>();
    EXPECT_EQ(walker->Speed, 3);
    ASSERT_EQ(walker->Points.size(), 2u);
    EXPECT_EQ(walker->Points[0].get(), &made[0]->transform());
    EXPECT_EQ(walker->Points[1].get(), &made[1]->transform());
    float lo = 1, hi = 1;
    ASSERT_TRUE(s.runUntil(
        [&] {
            lo = std::min(lo, beetle.transform().position().x);
            hi = std::max(hi, beetle.transform().position().x);
            return lo < -1 && hi > 3;
        },
        300));
    // The prefab's own points would turn this beetle at 1 - 4 = -3 and 1 + 4 = 5, so staying
    // between -1.2 and 3.2 shows that the map's points replaced them. At speed 3 a frame of 0.02 s
    // moves it 0.06, well inside the 0.2 allowed.
    EXPECT_GT(lo, -1.2f);
    EXPECT_LT(hi, 3.2f);
}
