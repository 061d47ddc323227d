// The flyer's crossing and bob, its weapons' cooldown that waits for a camera, and its trigger
// finger that fires every weapon that has cooled down while it is in view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/Body.h"
#include "game/enemies/FlyEnemy.h"
#include "game/enemies/FlyEnemyFire.h"
#include "game/enemies/ShotScript.h"
#include "game/enemies/WeaponScript.h"
#include "tests/game/flyers/FlyerFixture.h"

using flyertest::seenAndMoved;
using flyertest::Sky;

namespace {

// Takes the list by value, so the caller's array stays as it was and calls can be nested. The new
// entry goes last, and addTo adds components in list order, so the sprite and the body are already
// on the object when the tested component arrives.
engine::Json withComponent(engine::Json components, engine::Json c) {
    components.push_back(std::move(c));
    return components;
}

}  // namespace

// The horizontal speed stays at 10 units a second while the vertical one steps 2, -3, 2 in
// three-second stretches. A direction with a y of 0.4 must leave the bob alone, which is why both
// cases share one phase table.
TEST(FlyEnemy, CrossesAlongItsDirectionWhileBobbingEveryThreeSeconds) {
    struct Case {
        engine::Json direction;
        float vx;
    };
    // The default, and the direction the final boss hands its flyer.
    const Case cases[] = {{nullptr, -10}, {{1, 0.4}, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.direction.dump());
        Sky s;
        engine::Json fly{{"type", "FlyEnemy"}};
        if (!c.direction.is_null()) fly["direction"] = c.direction;
        engine::GameObject& o = s.build("Flyer", {0, 3}, withComponent(seenAndMoved(), fly));
        auto* body = o.getComponent<engine::physics::Body>();
        auto* flyer = o.getComponent<bramko::FlyEnemy>();
        engine::GameObject& chase = s.build("Chase", {0, 3}, engine::Json::array({{{"type", "Camera"}}}));
        // Read before the flyer's first frame, while the bob is timed from that frame, so the
        // phase windows leave 0.04 s free on either side of 3 s and 6 s for the difference.
        const double t0 = s.w().time().time;
        // A second camera keeps it in view (the first stays on the hero, who would otherwise fall
        // out of every view); the bob turns at 3 s and 6 s after its first frame.
        struct Phase {
            double from, to;
            float vy;
        };
        const Phase phases[] = {{0, 2.96, 2}, {3.04, 5.96, -3}, {6.04, 7, 2}};
        int checked = 0;
        while (s.w().time().time - t0 < 7) {
            // Moved before the frame runs, because a flyer that leaves the view is removed: at 10
            // units a second it travels 70 units in these 7 s.
            chase.transform().setPosition(o.transform().position() + engine::Vec3{0, 0, -10});
            s.frames(1);
            ASSERT_TRUE(flyer->isActive);
            const double t = s.w().time().time - t0;
            for (const Phase& p : phases)
                if (t > p.from && t < p.to) {
                    ASSERT_FLOAT_EQ(body->velocity().x, c.vx) << "at " << t << " s";
                    ASSERT_FLOAT_EQ(body->velocity().y, p.vy) << "at " << t << " s";
                    ++checked;
                }
        }
        // Samples in the gaps around the turns are passed over, so this count shows that the
        // velocity checks really ran: the windows cover 2.96 + 2.92 + 0.96 = 6.84 s of the 7.
        EXPECT_GT(checked, 300);
        EXPECT_FLOAT_EQ(flyer->movement.y, 2) << "the movement's y is a constant that nothing reads";
    }
}

TEST(FlyEnemy, IsGoneOnceItLeavesTheViewAndTakesItsPartnerOut) {
    Sky s;
    engine::GameObject& partner = s.build("Partner", {20, 20}, engine::Json::array());
    engine::GameObject& o = s.build("Flyer", {-6, 3}, withComponent(seenAndMoved(), {{"type", "FlyEnemy"}}));
    o.getComponent<bramko::FlyEnemy>()->enemy = &partner;
    // The Ref turns false when its object is destroyed. The plain reference o would dangle by
    // then, so nothing after the wait uses it.
    engine::Ref<engine::GameObject> flyer = &o;
    s.frames(10);
    ASSERT_TRUE(flyer) << "in view at first";
    ASSERT_TRUE(s.runUntil([&] { return !flyer; }, 100)) << "never left";
    EXPECT_FALSE(partner.activeSelf());
}

TEST(WeaponScript, CoolsDownOnlyOnceACameraHasSeenIt) {
    Sky s;
    auto weapon = [&](engine::Vec2 at) -> bramko::WeaponScript& {
        engine::GameObject& o =
            s.build("Weapon", at,
                    withComponent(seenAndMoved(),
                                  {{"type", "WeaponScript"}, {"shotPrefab", {{"prefab", "FlyShot"}}}}));
        return *o.getComponent<bramko::WeaponScript>();
    };
    bramko::WeaponScript& unseen = weapon({60, 3});
    bramko::WeaponScript& seen = weapon({-3, 5});
    s.frames(1);
    EXPECT_TRUE(unseen.CanAttack());
    EXPECT_FALSE(unseen.seen());
    EXPECT_TRUE(seen.seen());
    // Being unseen holds back the countdown, not the shot: a weapon that has not fired yet has
    // nothing to wait for, so both make a copy.
    for (bramko::WeaponScript* w : {&unseen, &seen}) w->Attack(true);
    EXPECT_EQ(s.copiesOf("FlyShot"), 2);
    EXPECT_FLOAT_EQ(unseen.cooldown(), 0.25f);
    unseen.Attack(true);  // still cooling: nothing
    EXPECT_EQ(s.copiesOf("FlyShot"), 2);

    s.frames(50);
    EXPECT_TRUE(seen.CanAttack());
    EXPECT_FALSE(unseen.CanAttack()) << "no camera has seen it yet";
    EXPECT_FLOAT_EQ(unseen.cooldown(), 0.25f);

    s.cameraTo({60, 3, 0});
    s.frames(1);
    EXPECT_TRUE(unseen.seen());
    // The cooldown starts to run only now. At 0.02 s a frame, 0.25 s takes 13 frames, so a limit
    // of 14 leaves one to spare.
    EXPECT_TRUE(s.runUntil([&] { return unseen.CanAttack(); }, 14));
}

TEST(WeaponScript, TheShotLearnsWhoFiredItAndAFlyerItsDirection) {
    Sky s;
    // A shot template that is a flyer with a shot's contact rule: the final boss's kind of shot.
    engine::GameObject& shot = s.build(
        "Shot", {40, 40},
        withComponent(withComponent(seenAndMoved(), {{"type", "FlyEnemy"}}), {{"type", "ShotScript"}}));
    shot.setActive(false);
    engine::GameObject& gun = s.build("Gun", {2, 4}, engine::Json::array({{{"type", "WeaponScript"}}}));
    // A quarter turn about z carries the right axis (1, 0) to (cos 90, sin 90) = (0, 1). The
    // flyer's default direction points left, so a copy that kept it would be noticed.
    gun.transform().setEulerAngles({0, 0, 90});
    auto* w = gun.getComponent<bramko::WeaponScript>();
    w->shotPrefab = &shot;
    w->Attack(false);
    std::vector<engine::GameObject*> made;
    // Searched by name because copiesOf skips inactive objects, and a copy may come out switched
    // off like its source. No frame has run since the shot, so the copy is still at the gun's
    // place.
    for (engine::GameObject* o : s.w().allObjects())
        if (o->name == "Shot (copy)") made.push_back(o);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(made[0]->transform().position().x, 2, 1e-5);
    EXPECT_NEAR(made[0]->transform().position().y, 4, 1e-5);
    EXPECT_FALSE(made[0]->getComponent<bramko::ShotScript>()->isEnemyShot);
    const engine::Vec2 dir = made[0]->getComponent<bramko::FlyEnemy>()->direction;
    EXPECT_NEAR(dir.x, 0, 1e-5) << "the weapon's right axis, turned a quarter";
    EXPECT_NEAR(dir.y, 1, 1e-5);
}

TEST(FlyEnemyFire, FiresEveryCooledWeaponWhileInViewWithItsSound) {
    Sky s;
    // A flyer with three weapons: on itself and on two children; the second child's rate is longer.
    engine::GameObject& root = s.w().createObjectDeferred("Gunner", nullptr, &s.w().activeScene());
    // Put together by hand because build finishes a parentless object at once: the weapons are
    // collected on creation, so the children have to hang on the root before finishConstruction.
    // No FlyEnemy is added, so the gunner is not removed when the view leaves it.
    root.transform().setPosition({-2, 5, 0});
    s.addTo(root, withComponent(seenAndMoved(),
                                {{"type", "WeaponScript"}, {"shotPrefab", {{"prefab", "FlyShot"}}}}));
    const float rates[] = {0.25f, 0.5f};
    for (float rate : rates) {
        engine::GameObject& child =
            s.w().createObjectDeferred("Gun", &root.transform(), &s.w().activeScene());
        s.addTo(child,
                engine::Json::array({{{"type", "SpriteRenderer"}, {"sprite", "sprites/flyshot#held_0"}},
                                     {{"type", "WeaponScript"},
                                      {"shotPrefab", {{"prefab", "FlyShot"}}},
                                      {"shootingRate", rate}}}));
    }
    s.addTo(root, engine::Json::array({{{"type", "FlyEnemyFire"}, {"fire", "audio/flyer_drop"}}}));
    s.w().finishConstruction(root);
    auto* fef = root.getComponent<bramko::FlyEnemyFire>();
    ASSERT_EQ(fef->weapon.size(), 3u) << "its own weapon and its children's, found on creation";
    EXPECT_EQ(fef->FEF.get(), fef);

    s.frames(1);
    EXPECT_TRUE(fef->isActive);
    EXPECT_EQ(s.copiesOf("FlyShot"), 0) << "not seen before the end of its first frame";
    s.frames(1);
    EXPECT_EQ(s.copiesOf("FlyShot"), 3) << "every weapon that can attack fires";
    EXPECT_EQ(s.soundsOf("audio/flyer_drop"), 3) << "one sound per shot";
    for (const auto& w : fef->weapon) EXPECT_FALSE(w->CanAttack());

    // Out of view it switches itself off and fires no more; back in view it goes on.
    s.cameraTo({60, 2, 0});
    s.frames(1);
    EXPECT_FALSE(fef->enabled());
    // Taken after it has switched off. Shots already in the air may vanish during the wait, so the
    // count may fall but must not rise.
    const int before = s.copiesOf("FlyShot");
    s.frames(40);
    EXPECT_LE(s.copiesOf("FlyShot"), before) << "no new shots while unseen";
    s.cameraTo({0, 2, 0});
    s.frames(2);
    EXPECT_TRUE(fef->enabled()) << "the visibility moment reached it while it was off";
    EXPECT_TRUE(
        s.runUntil([&] { return s.soundsOf("audio/flyer_drop") > 0 && s.copiesOf("FlyShot") > 0; }, 30));
}
