// The small scripts: the two-point patroller, the one-point-per-hit health with its death effect,
// and the attack triggers that raise the flag every fish shares.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/render/SpriteRenderer.h"
#include "game/enemies/EnemyManager.h"
#include "game/enemies/EnemyROtate.h"
#include "game/enemies/Fish.h"
#include "game/enemies/New.h"
#include "tests/game/flyers/FlyerFixture.h"

using flyertest::Sky;

// The walker starts at 5, between its points at 0 and 10, with OnRight false, so its first leg
// goes left. The three legs cover about 5, 10 and 10 units.
TEST(New, WalksToEachPointInTurnShowingItsWay) {
    Sky s;
    s.heroTo(-20);
    s.build("PointA", {0, 0.5f}, engine::Json::array());
    s.build("PointB", {10, 0.5f}, engine::Json::array());
    engine::GameObject& o =
        s.build("Walker", {5, 0.6f},
                engine::Json::array({{{"type", "SpriteRenderer"}, {"sprite", "sprites/beetle#walk_0"}},
                                     {{"type", "Body"}, {"freezeRotation", true}, {"gravityScale", 2}},
                                     {{"type", "BoxCollider"}, {"size", {0.8, 0.6}}, {"friction", 0}}}));
    // Added only now because its fields name both points and the Walker's own Body and
    // SpriteRenderer, which all exist by this step.
    s.addTo(o, engine::Json::array({{{"type", "New"},
                                     {"Speed", 3},
                                     {"Points",
                                      {{{"ref", "PointA"}, {"component", "Transform"}},
                                       {{"ref", "PointB"}, {"component", "Transform"}}}},
                                     {"EnemyRgb", {{"ref", "Walker"}, {"component", "Body"}}},
                                     {"SpREnemy", {{"ref", "Walker"}, {"component", "SpriteRenderer"}}}}}));
    auto* walker = o.getComponent<bramko::New>();
    auto* sprite = o.getComponent<engine::render::SpriteRenderer>();
    EXPECT_FALSE(walker->OnRight);
    // Legs: left to 0, right to 10, left again; each ends just past its point.
    float turnedAt[3] = {};
    int leg = 0;
    bool lastRight = false;
    for (int i = 0; i < 600 && leg < 3; ++i) {
        // Read before the frame runs: the script may change OnRight during the frame, while the
        // sprite still shows the way it walked. On a turning frame the mirror therefore matches
        // the old value.
        const bool before = walker->OnRight;
        s.frames(1);
        ASSERT_EQ(sprite->flipX(), before) << "mirrored exactly while walking right, frame " << i;
        const float x = o.transform().position().x;
        if (walker->OnRight != lastRight) {
            // Each turn fills one slot; the loop stops at leg 3, so the index stays within 0 to 2.
            turnedAt[leg++] = x;  // where it stood when it turned
            lastRight = walker->OnRight;
        }
    }
    ASSERT_EQ(leg, 3);
    // A turn comes only after the point is passed, so each leg has a lower and an upper bound: the
    // first must end between -0.2 and 0, the second between 10 and 10.2.
    EXPECT_LT(turnedAt[0], 0);
    EXPECT_GT(turnedAt[0], -0.2f);
    EXPECT_GT(turnedAt[1], 10);
    EXPECT_LT(turnedAt[1], 10.2f);
    EXPECT_LT(turnedAt[2], 0);
}

// Runs once with a single point, where the first hit kills, and once with three, where two hits
// must leave the object alive.
TEST(EnemyManager, DiesAtItsLastPointIntoItsDeathEffect) {
    struct Case {
        int health;
    };
    for (const Case& c : {Case{1}, Case{3}}) {
        SCOPED_TRACE(c.health);
        Sky s;
        engine::GameObject& o = s.build(
            "Target", {4, 3}, engine::Json::array({{{"type", "EnemyManager"}, {"health", c.health}}}));
        // The tilt lets the checks at the end tell an effect that copies the rotation from one
        // that copies only the position.
        o.transform().setEulerAngles({0, 0, 30});
        auto* em = o.getComponent<bramko::EnemyManager>();
        em->deathEffect = &s.prefab("MeleeTrigger");
        s.frames(1);
        EXPECT_EQ(em->currentHealth, c.health);
        // The Ref turns empty when the object is destroyed, so it can still be tested after the
        // last hit, when o and em must no longer be used.
        engine::Ref<engine::GameObject> target = &o;
        // Takes all points but one: with health 3 it hits twice, with health 1 not at all.
        for (int hit = 1; hit < c.health; ++hit) em->TakeDamage();
        s.frames(1);
        ASSERT_TRUE(target) << "alive until its last point";
        EXPECT_EQ(s.copiesOf("MeleeTrigger"), 0);
        em->TakeDamage();
        s.frames(1);
        EXPECT_FALSE(target);
        ASSERT_EQ(s.copiesOf("MeleeTrigger"), 1);
        engine::GameObject* effect = s.w().find("MeleeTrigger (copy)");
        ASSERT_TRUE(effect);
        EXPECT_NEAR(effect->transform().position().x, 4, 1e-4);
        EXPECT_NEAR(effect->transform().position().y, 3, 1e-4);
        EXPECT_NEAR(effect->transform().eulerAngles().z, 30, 1e-3);
    }
}

// The flag belongs to the world and is not a count of triggers, so one exit lowers it even while
// another trigger still holds the hero. Each case builds a new Sky and so starts with the flag
// down.
TEST(Attack, AnyTriggerRaisesTheSharedFlagForAnObjectNamedPlayerAndAnyClearsIt) {
    struct Case {
        const char* heroName;
        bool raises;
    };
    // By name: the shipped hero is called otherwise, though tagged "Player".
    const Case cases[] = {{"Player", true}, {"Bramko", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroName);
        Sky s;
        s.hero().name = c.heroName;
        // The boxes are 4 wide, so A spans 3 to 7 and B spans 4 to 8: 5.5 lies in both, 3.5 in A
        // alone and -5 in neither.
        for (auto [name, x] : {std::pair{"A", 5.f}, std::pair{"B", 6.f}})
            s.build(name, {x, 1},
                    engine::Json::array({{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", {4, 4}}},
                                         {{"type", "Attack"}}}));
        auto at = [&](float x) {
            s.heroTo(x);
            s.frames(2);
            return bramko::Fish::isAttacking(s.w());
        };
        EXPECT_FALSE(bramko::Fish::isAttacking(s.w()));
        EXPECT_EQ(at(5.5f), c.raises) << "inside both";
        EXPECT_FALSE(at(3.5f)) << "left B while A still holds him";
        // Entering B again must raise the flag although he never left A.
        EXPECT_EQ(at(5.5f), c.raises) << "into B again";
        EXPECT_FALSE(at(-5)) << "out of both";
    }
}

TEST(EnemyROtate, TurnsToFaceTheHeroWhereverHeGoes) {
    Sky s;
    engine::GameObject& o = s.build("Turner", {4, 3}, engine::Json::array({{{"type", "EnemyROtate"}}}));
    auto* turner = o.getComponent<bramko::EnemyROtate>();
    s.frames(1);
    EXPECT_EQ(turner->Player.get(), &s.hero()) << "the first object tagged Player";
    struct Step {
        float heroX;
        float scaleX;
    };
    // Left of it, left again (no second turn), right of it, right again.
    const Step steps[] = {{0, -1}, {1, -1}, {8, 1}, {9, 1}};
    // The turner stands at 4, so heroes at 0 and 1 need scale -1 with Flip set, and 8 and 9 need
    // scale 1 with Flip clear. The repeated side catches a script that mirrors again on each
    // update instead of only on a change of side.
    for (const Step& st : steps) {
        SCOPED_TRACE(st.heroX);
        s.heroTo(st.heroX);
        s.frames(2);
        EXPECT_FLOAT_EQ(o.transform().localScale().x, st.scaleX);
        EXPECT_EQ(turner->Flip, st.scaleX < 0);
    }
}
