// The hazards and exits of the levels, and the level's second part: a falling brick, the train, the
// crusher, the exit triggers, and the part that joins once the hero is far enough in.
#include <gtest/gtest.h>

#include "engine/core/Store.h"
#include "engine/platform/Platform.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/My_Android.h"
#include "game/player/SkarnHP.h"
#include "game/world/BigTualet.h"
#include "game/world/Brick.h"
#include "game/world/Deregabel.h"
#include "game/world/My_Davilka2.h"
#include "game/world/My_Train.h"
#include "game/world/Tualet.h"
#include "tests/game/flow/FlowWorld.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;

namespace {

// Runs level hazards, scene exits and the late-added second part of the level through stepped
// frames, and checks their timing, positions and scene changes. Most tests build their objects by
// hand in the "Hazards" scene, bring in a hero and step frames of 0.02 s, so a frame count stands
// for a time; the last one puts prefabs into "Scene1". Objects expected to disappear are watched
// through a Ref, which tests false once its object is destroyed. The exit test steps a few frames
// and then compares the name of the active scene.
std::string sceneAfter(flowtest::Flow& f, int frames) {
    for (int i = 0; i < frames; ++i) f.frames(1);
    return f.w().activeScene().name;
}

}  // namespace

TEST(Brick, FallsHalfASecondAfterTheHeroLandsAndIsGoneTwoSecondsAfter) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& brick = f.box("Brick", "Untagged", {0, 3}, {1, 1}, false, "Kinematic");
    f.add<bramko::Brick>(brick, "Brick");
    // Taken while the brick exists: after its destruction the plain reference would dangle, while
    // the Ref can still be tested.
    Ref<GameObject> alive(&brick);
    f.hero({0, 4.2f});
    double landed = -1;
    ASSERT_TRUE(f.runUntil([&] {
        // The landing is noted once, when the hero has dropped from 4.2 to below 4.05 with the
        // brick still Kinematic; -1 means not landed yet.
        if (landed < 0 &&
            f.w().findPath("Brick")->getComponent<physics::Body>()->type() == physics::BodyType::Kinematic &&
            f.pos("Hero").y < 4.05f)
            landed = f.now();
        return landed >= 0;
    }));
    f.frames(20);  // 0.4 s: still held
    EXPECT_EQ(alive->getComponent<physics::Body>()->type(), physics::BodyType::Kinematic);
    EXPECT_NEAR(f.pos("Brick").y, 3, 1e-4f);
    // 30 frames make 0.6 s since the landing, just past the half second.
    f.frames(10);
    EXPECT_EQ(alive->getComponent<physics::Body>()->type(), physics::BodyType::Dynamic);
    f.frames(20);
    EXPECT_LT(f.pos("Brick").y, 3) << "falling";
    // 20 + 10 + 20 + 60 = 110 frames, or 2.2 s after the landing.
    f.frames(60);
    EXPECT_FALSE(alive) << "gone two seconds after the landing";
}

TEST(My_Train, HiddenUntilTheHeroComesThenRacesOffAndIsGone) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& train = f.box("Train", "Untagged", {10, 1}, {2, 2}, true);
    f.add<render::SpriteRenderer>(train, "SpriteRenderer");
    GameObject& smoke = f.w().createObject("Smoke", &train.transform());
    f.add<bramko::My_Train>(train, "My_Train");
    Ref<GameObject> alive(&train);
    f.frames(2);
    // Only the sprite is disabled and the smoke child deactivated; the train object stays active
    // and can still notice the hero.
    EXPECT_FALSE(train.getComponent<render::SpriteRenderer>()->enabled());
    EXPECT_FALSE(smoke.activeSelf());
    // The crate sits at the train's own position, so it is the kind of visitor, not a lack of
    // overlap, that keeps can_run false.
    GameObject& stranger = f.box("Crate", "Untagged", {10, 1}, {0.5f, 0.5f}, false, "Dynamic");
    f.frames(5);
    EXPECT_FALSE(train.getComponent<bramko::My_Train>()->can_run) << "only the hero sets it off";
    f.w().destroy(&stranger);
    f.hero({10, 0.6f});
    f.frames(2);
    ASSERT_TRUE(train.getComponent<bramko::My_Train>()->can_run);
    EXPECT_TRUE(train.getComponent<render::SpriteRenderer>()->enabled());
    EXPECT_TRUE(smoke.activeSelf());
    // Read after the train has set off, so the next 50 frames measure pure travel: 7 units in 1 s.
    float x0 = f.pos("Train").x;
    f.frames(50);  // 1 s
    EXPECT_NEAR(f.pos("Train").x - x0, 7, 0.05f);
    f.frames(60);
    EXPECT_FALSE(alive);
}

TEST(My_Davilka2, TurnsEveryRepeatTimeAndFallsShortOfAFarOffset) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& crusher = f.w().createObject("Crusher");
    crusher.transform().setLocalPosition({3, 8, 0});
    auto& c = f.add<bramko::My_Davilka2>(crusher, "My_Davilka2");
    c.magnitude = {0, -6};
    // Each extreme starts at the opposite end, so the first frame already replaces highest and any
    // descent lowers lowest.
    float lowest = 8, highest = 0;
    for (int i = 0; i < 500; ++i) {  // 10 s
        f.frames(1);
        lowest = std::min(lowest, f.pos("Crusher").y);
        highest = std::max(highest, f.pos("Crusher").y);
    }
    // The offset asks for y = 8 - 6 = 2, but at 2 units a second the 2 s leg ends after 4 units,
    // so the turn comes at y = 4.
    EXPECT_NEAR(lowest, 8 - 4, 0.05f) << "4 units in 2 s, then back";
    EXPECT_NEAR(highest, 8, 1e-4f);
    // x and y keep the starting position, unchanged by ten seconds of movement.
    EXPECT_FLOAT_EQ(c.x, 3);
    EXPECT_FLOAT_EQ(c.y, 8);
}

TEST(Exits, EachLoadsItsSceneWhenTheHeroWalksInAndOnlyThen) {
    for (int kind = 0; kind < 3; ++kind) {
        // A fresh world for each kind, because the previous round ended in another scene.
        flowtest::Flow f;
        f.load("Hazards");
        GameObject& exit = f.box("Exit", "Untagged", {6, 1}, {1, 2}, true);
        if (kind == 0) f.add<bramko::Tualet>(exit, "Tualet").next_scene = "Next";
        if (kind == 1) f.add<bramko::BigTualet>(exit, "BigTualet").scene_name = "Next";
        if (kind == 2) f.add<bramko::Deregabel>(exit, "Deregabel").scene_name = "Next";
        platform::Platform::of(f.w())->setCursorVisible(false);
        GameObject& crate = f.box("Crate", "Untagged", {6, 1}, {0.5f, 0.5f}, false, "Dynamic");
        // Ten frames with the crate inside the exit must not change the scene; it is then removed
        // so that the hero alone can cause the load.
        EXPECT_EQ(sceneAfter(f, 10), "Hazards") << kind;
        f.w().destroy(&crate);
        f.hero({6, 0.6f});
        EXPECT_EQ(sceneAfter(f, 3), "Next") << kind;
    }
}

TEST(My_Android, AddsTheSecondPartOnceTheHeroIsPastSeventeenAndAgainIfItIsLost) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& hero = f.hero({10, 0.6f});
    // The hero's health, with the bar it shows its papers in (no papers in this content: none shown).
    GameObject& bar = f.w().createObject("HealthBar");
    f.add<bramko::SkarnHP>(hero, "SkarnHP").HealthBar = &bar;
    GameObject& keeper = f.w().createObject("Android");
    auto& android = f.add<bramko::My_Android>(keeper, "My_Android");
    f.frames(5);
    hero.transform().setPosition({16.9f, 0.6f, 0});
    f.frames(3);
    EXPECT_EQ(android.part(), nullptr);
    EXPECT_EQ(f.w().find("Part1(Clone)"), nullptr);
    // 16.9 did nothing and exactly 17 is enough, so the limit itself counts as past.
    hero.transform().setPosition({17, 0.6f, 0});
    f.frames(1);
    ASSERT_NE(android.part(), nullptr);
    Vec3 at = android.part()->transform().position();
    // The part has a fixed place in the world: the hero stands at x = 17 while it appears at x =
    // 263.4446.
    EXPECT_FLOAT_EQ(at.x, 263.4446f);
    EXPECT_FLOAT_EQ(at.y, 26.54842f);
    EXPECT_FLOAT_EQ(at.z, -1.8125f);
    GameObject* first = android.part();
    hero.transform().setPosition({40, 0.6f, 0});
    f.frames(10);
    EXPECT_EQ(android.part(), first) << "one copy while it exists";
    int copies = 0;
    // Counts by content, as parentless objects with a "Ledge" child, so a stray copy that the
    // component no longer points to would be found too.
    for (GameObject* o : f.w().allObjects())
        copies += o->transform().find("Ledge") && !o->transform().parent() ? 1 : 0;
    EXPECT_EQ(copies, 1);
    Ref<GameObject> lost(first);
    f.w().destroy(first);
    // The hero is still at x = 40, past the limit, so the loss alone is enough to bring a new
    // copy.
    f.frames(2);
    EXPECT_FALSE(lost);
    ASSERT_NE(android.part(), nullptr) << "a new copy once the old one is gone";
    EXPECT_FLOAT_EQ(android.part()->transform().position().x, 263.4446f);
}

// The shipped prefabs with the real hero in the first level.
TEST(HazardPrefabs, TheTrainRunsWhenTheHeroReachesItAndTheCrusherHurtsHimBelowIt) {
    scenario::Level l("Scene1");
    l.frames(5);
    std::string error;
    auto train = l.w().assets().load<Prefab>("Train", error);
    auto crusher = l.w().assets().load<Prefab>("Crusher", error);
    ASSERT_TRUE(train && crusher) << error;
    Vec3 hero = l.heroAt();
    // Placed 1 unit right of the hero and 0.5 above him, close enough to be set off without moving
    // him.
    GameObject& t = l.w().instantiate(*train->root, hero + Vec3{1, 0.5f, 0}, Quat::identity());
    l.frames(2);
    ASSERT_TRUE(t.getComponent<bramko::My_Train>()->can_run);
    EXPECT_TRUE(t.transform().find("Front")->gameObject().activeSelf());
    float x0 = t.transform().position().x;
    l.frames(30);
    // At the hand-built train's 7 units a second, 3.5 units take 0.5 s, which fits 30 frames of
    // 1/60 s rather than 0.02 s.
    EXPECT_NEAR(t.transform().position().x - x0, 3.5f, 0.1f);

    // Read after the train's run, so anything the train did to him is not counted against the
    // crusher.
    int hp = l.hp();
    l.w().instantiate(*crusher->root, l.heroAt() + Vec3{0, 3.2f, 0}, Quat::identity());
    l.frames(100);  // its first leg keeps it at its place
    EXPECT_EQ(l.hp(), hp);
    l.frames(150);  // then down 3 units at 2 a second
    EXPECT_LT(l.hp(), hp) << "its teeth came down on him";
}
