// The hero's hit points, the icon bar, death, the restart window, the paper pickup and the simple
// health variants.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Image.h"
#include "game/player/HPcontrol.h"
#include "game/player/Paper.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "game/player/SkarnHP1.h"
#include "tests/game/GameWorld.h"

using bramko::SkarnHP;
using engine::physics::Body;

namespace {

struct Health : gametest::GameWorld {
    SkarnHP* hp = nullptr;
    bramko::Skarn* skarn = nullptr;
    // Loads the default scene and waits for the landing, so that each test begins with a settled
    // hero. Tests that need the moments before his first frame call load() themselves.
    void start() {
        load();
        hp = obj("Hero").getComponent<SkarnHP>();
        skarn = obj("Hero").getComponent<bramko::Skarn>();
        ASSERT_TRUE(runUntil([&] { return skarn->isOnTheGround(); }));
    }
    engine::GameObject& window() { return *world->findPath("Canvas/Restart"); }
    bool cameraPlaying() {
        return obj("Main Camera").getComponent<engine::audio::AudioSource>()->isPlaying();
    }
};

}  // namespace

TEST(Health, TheBarStartsWithEightIcons) {
    Health h;
    h.start();
    EXPECT_EQ(h.hp->hp, 8);
    EXPECT_EQ(h.hp->maxHp, 8);
    EXPECT_EQ(h.obj("Canvas/Bar").transform().childCount(), 8);
    // Icons put under the bar must keep a scale of one, whatever the scale of the canvas above
    // them.
    EXPECT_EQ(h.obj("Canvas/Bar").transform().child(0)->localScale(), (engine::Vec3{1, 1, 1}));
}

TEST(Health, AHitOfThreeWithTwoIconsLeftRemovesBothAndStartsDeath) {
    Health h;
    h.start();
    h.hp->MakeDamage(6);
    // Removed icons leave the bar's child list only once a frame has run, while iconCount() drops
    // at once; the same wait comes before the last check of this test.
    h.frames(1);
    EXPECT_EQ(h.obj("Canvas/Bar").transform().childCount(), 2);
    EXPECT_FALSE(h.hp->dead());
    EXPECT_TRUE(h.cameraPlaying());

    h.w().sendMessage(h.obj("Hero"), "MakeDamage", 3);
    // Hit points are not held at zero: 8 - 6 - 3 gives -1, while the icon count stops at 0.
    EXPECT_EQ(h.hp->hp, -1);
    EXPECT_EQ(h.hp->iconCount(), 0);
    EXPECT_TRUE(h.hp->dead());
    EXPECT_FALSE(h.skarn->enabled());
    // The body leaves the simulation on death, so neither gravity nor contacts move the dead hero.
    EXPECT_FALSE(h.obj("Hero").getComponent<Body>()->simulated());
    EXPECT_FALSE(h.w().findPath("Hero/Gun")->activeSelf());
    EXPECT_FALSE(h.cameraPlaying());
    EXPECT_TRUE(h.skarn->animator()->getBool("die"));
    EXPECT_EQ(h.w().findAll<engine::audio::AudioSource>().size(), 3u);  // the camera and two hit sounds
    h.frames(1);
    EXPECT_EQ(h.obj("Canvas/Bar").transform().childCount(), 0);
}

TEST(Health, TwoHitsInOneFrameEachRemoveTheirOwnIcons) {
    Health h;
    h.start();
    h.hp->MakeDamage(1);
    // No frame runs between the hits, so the icon taken by the first may still hang under the bar.
    // The second must pass over it and take two others: 8 - 1 - 2 = 5.
    h.hp->MakeDamage(2);
    EXPECT_EQ(h.hp->iconCount(), 5);
    h.hp->MakeDamage(-2);  // negative damage adds points, and icons for them
    EXPECT_EQ(h.hp->hp, 7);
    EXPECT_EQ(h.hp->iconCount(), 7);
}

TEST(Health, TheRestartWindowShowsTwoSecondsAfterTheFatalHitOnce) {
    Health h;
    h.start();
    double t0 = h.now();
    h.hp->MakeDamage(8);
    h.frames(50);  // 1 s: a second fatal hit does not schedule a second window
    // A hit on a dead hero still lowers the points, from 0 to -1, but must not start death again.
    h.hp->MakeDamage(1);
    EXPECT_EQ(h.hp->hp, -1);
    ASSERT_TRUE(h.runUntil([&] { return h.window().activeSelf(); }));
    EXPECT_NEAR(h.now() - t0, 2, 0.03);
    // A second window scheduled by the hit at 1 s would open at 3 s. Hiding the first at 2 s and
    // waiting 100 frames, to about 4 s, would reveal it.
    h.window().setActive(false);
    h.frames(100);
    EXPECT_FALSE(h.window().activeSelf());
}

TEST(Health, FallingOutBelowTheViewKillsAtOnce) {
    // In editor mode the points and icons still go, but the window stays shut and the hero keeps
    // his controls and gun.
    for (bool editor : {false, true}) {
        SCOPED_TRACE(editor ? "editor mode" : "play");
        Health h;
        h.start();
        h.hp->editor_mode = editor;
        h.obj("Hero").transform().setPosition({0, -30, 0});  // the view reaches down to y -10
        h.frames(1);
        EXPECT_EQ(h.hp->hp, 0);
        EXPECT_EQ(h.hp->iconCount(), 0);
        EXPECT_EQ(h.window().activeSelf(), !editor);
        EXPECT_EQ(h.skarn->enabled(), editor);
        EXPECT_EQ(h.w().findPath("Hero/Gun")->activeSelf(), editor);
        EXPECT_TRUE(h.cameraPlaying());  // no death sound or animation here
        // This is a path apart from MakeDamage: the points reach 0 without the hero being marked
        // dead, so dead() alone does not tell that he is out of play.
        EXPECT_FALSE(h.hp->dead());
    }
}

TEST(Health, LeavingTheViewAboveOrBesideIsNoFallUntilHeIsBelowIt) {
    struct Case {
        const char* where;
        engine::Vec3 out;
    };
    for (Case k : {Case{"above", {0, 25, 0}}, Case{"beside", {60, 1, 0}}}) {
        SCOPED_TRACE(k.where);
        Health h;
        h.start();
        // Without gravity he stays where he is put, so that only his place outside the view is
        // tried.
        h.obj("Hero").getComponent<Body>()->setGravityScale(0);
        h.obj("Hero").transform().setPosition(k.out);
        h.frames(10);
        EXPECT_EQ(h.hp->hp, 8);
        EXPECT_EQ(h.hp->iconCount(), 8);
        EXPECT_FALSE(h.window().activeSelf());
        EXPECT_TRUE(h.skarn->enabled());
        // Coming down out of sight, beside the view, is a fall all the same.
        h.obj("Hero").transform().setPosition({60, -30, 0});
        // One frame is enough: at y -30 he is under the view's lower edge, and being 60 units to
        // the side does not spare him.
        h.frames(1);
        EXPECT_EQ(h.hp->hp, 0);
        EXPECT_TRUE(h.window().activeSelf());
    }
}

TEST(Health, AJumpOutOfTheTopOfTheViewComesBackDown) {
    Health h;
    h.start();
    h.skarn->jumpForce = 1000;  // 20 units/s straight up: about 20 units high, past the view's top (y 10)
    h.tapButton("Jump");
    float highest = 0;
    // For the first frames after the press he may still count as standing, so a landing is
    // accepted only after frame 10. The bound of 400 frames, 8 s, leaves room for a flight of
    // about 4 s.
    for (int f = 0; f < 400 && !(f > 10 && h.skarn->isOnTheGround()); ++f) {
        highest = std::max(highest, h.obj("Hero").transform().position().y);
        h.frames(1);
    }
    // Shows that the jump really left the view, whose top is at 10; otherwise the checks below
    // would prove nothing.
    ASSERT_GT(highest, 11);
    EXPECT_TRUE(h.skarn->isOnTheGround());
    EXPECT_EQ(h.hp->hp, 8);
    EXPECT_FALSE(h.window().activeSelf());
}

TEST(Health, APaperRaisesTheHitPointsToItsAmountOnceAndNeverLowersThem) {
    struct Case {
        int start, after;
        float fill;
    };
    // The paper's amount is 4: from 2 points he is raised to 4, and from 8 he stays at 8.
    for (Case k : {Case{8, 8, 1}, Case{2, 4, 0}}) {
        SCOPED_TRACE(k.start);
        Health h;
        h.start();
        // The first row deals no damage, 8 - 8, and the second deals 6 to leave 2 points.
        h.hp->MakeDamage(8 - k.start);
        engine::GameObject& paper = h.box("Paper", "Untagged", {3, 1}, {0.5f, 0.5f}, true);
        auto* anim = static_cast<engine::anim::Animator*>(h.w().addComponent(paper, "Animator"));
        std::string error;
        anim->setController(h.w().assets().load<engine::anim::AnimatorController>("Paper", error));
        auto* pickup = paper.addComponent<bramko::Paper>();
        // A crate sliding through it does not take it.
        engine::GameObject& crate = h.box("Crate", "Untagged", {3, 3}, {0.5f, 0.5f});
        crate.addComponent<Body>();
        // In 1.2 s the crate falls from y 3 through the trigger at y 1.
        h.frames(60);
        EXPECT_FALSE(pickup->taken());

        h.skarn->_Move(1);
        ASSERT_TRUE(h.runUntil([&] { return pickup->taken(); }, 100));
        EXPECT_EQ(h.hp->hp, k.after);
        EXPECT_EQ(h.obj("Canvas/Bar").getComponent<engine::ui::Image>()->fillAmount(), k.fill);
        EXPECT_EQ(h.hp->iconCount(), k.after);
        EXPECT_TRUE(anim->getBool("take"));
        // The collider goes off with the pickup, so walking through the paper again cannot trigger
        // it.
        EXPECT_FALSE(paper.getComponent<engine::physics::BoxCollider>()->enabled());
        EXPECT_NE(pickup->take, nullptr);
        // Down to 1 point, below the paper's amount, a second pickup would show as 4.
        h.hp->MakeDamage(h.hp->hp - 1);
        h.frames(20);
        EXPECT_EQ(h.hp->hp, 1);  // taken once
    }
}

TEST(Health, AHealOfTheMaximumFillsTheBar) {
    Health h;
    h.start();
    auto* bar = h.obj("Canvas/Bar").getComponent<engine::ui::Image>();
    // Starts from a half so that the full bar below can only come from the heal.
    bar->setFillAmount(0.5f);
    h.w().sendMessage(h.obj("Hero"), "Health", 9);
    // The heal raises the points to its amount and does not add to them, which would give 17. It
    // may pass the maximum of 8, and the row grows to nine icons.
    EXPECT_EQ(h.hp->hp, 9);
    EXPECT_EQ(bar->fillAmount(), 1);
    EXPECT_EQ(h.hp->iconCount(), 9);
}

TEST(Health, TheIconRowFollowsTheHitPointsWhoeverWritesThem) {
    Health h;
    h.start();
    // The order tries each kind of change: icons removed, icons added, a value below zero, and a
    // full row built again from none.
    for (int hp : {3, 6, -2, 8}) {
        h.hp->hp = hp;  // a public field: other components may write it
        h.frames(1);
        EXPECT_EQ(h.hp->iconCount(), std::max(hp, 0)) << hp;
        EXPECT_EQ(h.obj("Canvas/Bar").transform().childCount(), size_t(std::max(hp, 0))) << hp;
    }
}

TEST(Health, TheSimpleCounterReloadsSceneOneOnDeath) {
    Health h;
    // Starts in another scene, so that the move to "Scene1" can be seen.
    h.load("Flight");
    engine::GameObject& bar = h.w().createObject("Bar");
    auto* img = static_cast<engine::ui::Image*>(h.w().addComponent(bar, "Image"));
    engine::GameObject& hero = h.w().createObject("Counter");
    auto* anim = static_cast<engine::anim::Animator*>(h.w().addComponent(hero, "Animator"));
    std::string error;
    anim->setController(h.w().assets().load<engine::anim::AnimatorController>("Bramko", error));
    auto* c = hero.addComponent<bramko::SkarnHP1>();
    c->hp = 4;
    c->HealthBar = &bar;
    h.frames(1);
    // A static value, shared by all counters; a full one is 1 here because the 4 points it starts
    // with count as full.
    EXPECT_EQ(bramko::SkarnHP1::healthAmount, 1);
    c->Health(100);
    // Healing stops at 8 even though the counter started with 4.
    EXPECT_EQ(c->hp, 8);
    c->MakeDamage(6);
    // 8 - 6 leaves 2 points, half of the 4 it started with.
    EXPECT_FLOAT_EQ(img->fillAmount(), 0.5f);
    EXPECT_EQ(h.w().activeScene().name, "Flight");
    c->MakeDamage(2);
    // Read before the next frame, because the scene change in that frame takes the animator's
    // object with it.
    EXPECT_TRUE(anim->getBool("die"));
    h.frames(1);
    EXPECT_EQ(h.w().activeScene().name, "Scene1");
}

TEST(Health, TheIconDisplayFollowsTheSharedCounter) {
    Health h;
    h.load();
    engine::GameObject& o = h.w().createObject("Icons");
    auto* c = o.addComponent<bramko::HPcontrol>();
    std::vector<engine::GameObject*> icons;
    // The order matters: index i in icons is the field numbered i + 1, which the last check relies
    // on.
    engine::Ref<engine::GameObject>* refs[] = {&c->paper1, &c->paper2, &c->paper3, &c->paper4,
                                               &c->paper5, &c->paper6, &c->paper7, &c->paper8};
    for (auto* r : refs) {
        icons.push_back(&h.w().createObject("Icon"));
        *r = icons.back();
    }
    h.frames(1);
    EXPECT_EQ(bramko::HPcontrol::health, 8);
    struct Case {
        int health, shown, after;
    };
    // Too high a value is written back as 8, while -1 shows no icons and is left as it is.
    for (Case k : {Case{3, 3, 3}, Case{12, 8, 8}, Case{0, 0, 0}, Case{-1, 0, -1}}) {
        bramko::HPcontrol::health = k.health;
        h.frames(1);
        int shown = 0;
        for (auto* i : icons) shown += i->activeSelf();
        EXPECT_EQ(shown, k.shown) << k.health;
        EXPECT_EQ(bramko::HPcontrol::health, k.after) << k.health;
        // Beyond the right number, the icons shown must be the first ones, from paper1 up.
        for (int i = 0; i < k.shown; ++i) EXPECT_TRUE(icons[size_t(i)]->activeSelf());
    }
}

TEST(Health, DeathGoesOnWhenTheCameraHasNoSoundAndAnEarlyHealDoesNotDivideByZero) {
    Health h;
    // load() and not start(), which would run frames and so fill in the maximum before the heal.
    h.load();
    h.hp = h.obj("Hero").getComponent<SkarnHP>();
    // Before the hero's first frame the maximum is still 0.
    h.w().sendMessage(h.obj("Hero"), "Health", 4);
    EXPECT_EQ(h.hp->hp, 4);
    h.frames(1);
    // Removed at once and not at the end of a frame, so that the fatal hit finds a camera without
    // a sound source.
    h.w().destroyImmediate(h.obj("Main Camera").getComponent<engine::audio::AudioSource>());
    h.hp->MakeDamage(8);
    EXPECT_TRUE(h.hp->dead());
    // Death silences the camera too, so these checks show that its other steps still run when
    // there is nothing to silence.
    EXPECT_FALSE(h.obj("Hero").getComponent<bramko::Skarn>()->enabled());
    EXPECT_FALSE(h.w().findPath("Hero/Gun")->activeSelf());
}
