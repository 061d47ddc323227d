// The final arena beaten headless as a player would: he shoots the captive's cage open, runs to the
// wheel and shoots it down so the laser burns the boss, then head-butts the boss until he falls, all
// through the controls alone (nothing of the boss is called), and walks the way home into the fallen
// boss, which leads on to the next scene. Nothing goes wrong in the log.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "game/bosses/Koleso.h"
#include "game/bosses/Tovel.h"
#include "game/bosses/VorganHP.h"
#include "tests/scenario/LevelRun.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::Player;

namespace {

// Where the hero stands to shoot the wheel: its circle starts 1.6 units ahead of the gun's reach.
constexpr float kWheelSpot = 666.2f;
constexpr int kFramesBetweenShots = 8;
constexpr int kFramesBetweenButts = 20;
constexpr int kFramesHeld = 12;
const Hands kAllHands[] = {Hands::Keyboard, Hands::Pad, Hands::Fingers};

struct Fight {
    Level& l;
    Player& p;
    // Taken at the start: the arena's own, which a reload or the next scene would take away.
    Ref<bramko::VorganHP> boss_ = l.w().findPath("Vorgan")->getComponent<bramko::VorganHP>();
    Ref<bramko::Koleso> wheel_ = l.w().findPath("Wheel")->getComponent<bramko::Koleso>();
    bool inArena() { return boss_ && wheel_; }
    bool bossDown() { return boss_ && boss_->isDead; }
    bool wheelUp() { return wheel_ && wheel_->cc->enabled(); }

    bool left = false;

    // A control the route's Player does not press: "Left" 100 px from the left and 100 px up, the
    // head-butt 175 px from the right and 240 px up, on the 1280 x 720 screen.
    void press(bool down, const char* key, const char* pad, int finger, float x, float y) {
        std::string error;
        input::Input* in = l.w().subsystem<input::Input>();
        if (p.hands == Hands::Keyboard) {
            l.key(key, down);
        } else if (p.hands == Hands::Pad) {
            ASSERT_TRUE(in->feedScripted("button", {{"button", pad}, {"down", down}}, "", error)) << error;
        } else {
            Json e = {{"touch", {{"id", finger}, {"phase", down ? "began" : "ended"}, {"x", x}, {"y", y}}}};
            ASSERT_TRUE(in->feedScripted("touch", e, "", error)) << error;
        }
    }
    void holdLeft(bool on) {
        if (on != left) press(on, "LeftArrow", "PadLeft", 3, 100, 100);
        left = on;
    }
    void butt(bool down) { press(down, "Z", "PadY", 4, 1105, 240); }

    /// Walks (left or right) to x and stops there facing right.
    void moveTo(float x) {
        for (int f = 0; f < 600 && inArena() && !bossDown() && std::abs(l.heroAt().x - x) > 0.15f; ++f) {
            const bool goLeft = l.heroAt().x > x;
            holdLeft(goLeft);
            p.holdRight(!goLeft);
            p.frames(1);
        }
        holdLeft(false);
        p.holdRight(true);
        p.frames(1);
        p.holdRight(false);
        p.frames(6);
    }
    /// Turns to face right and shoots the wheel until it goes down.
    void shootTheWheelDown() {
        for (int shot = 0; shot < 30 && wheelUp() && !bossDown(); ++shot) {
            p.fire();
            p.frames(kFramesBetweenShots);
        }
    }
    /// Runs into the boss and head-butts him until he falls or the wheel is back up.
    void buttTheBoss() {
        p.holdRight(true);
        for (int f = 0; f < 600 && !bossDown(); ++f) {
            // The key strikes once per press; the on-screen button and the pad strike while held.
            if (f % kFramesBetweenButts == 0) butt(true);
            p.frames(1);
            if (f % kFramesBetweenButts == kFramesHeld) butt(false);
            if (!inArena() || (wheelUp() && f > 60)) break;
        }
        p.holdRight(false);
    }
};

}  // namespace

class VorganArenaPlaythrough : public testing::TestWithParam<Hands> {};

TEST_P(VorganArenaPlaythrough, FreesTheCaptiveBeatsTheBossAndWalksHomeToTheNextScene) {
    log::Capture logged;
    Level l("(13) VorganArena");
    Player p{l, GetParam()};
    Fight fight{l, p};
    p.frames(5);
    ASSERT_TRUE(p.playTo(620.0f, {})) << "stuck at " << l.heroAt().x << " with " << l.hp() << " hit points";
    auto* tovel = l.w().findPath("Tovel")->getComponent<bramko::Tovel>();
    EXPECT_LE(tovel->hp, 0) << "the captive is free";
    EXPECT_TRUE(l.paperTaken("Paper 1"));

    std::string loaded;
    l.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
    for (int round = 0; round < 6 && fight.inArena() && !fight.bossDown(); ++round) {
        fight.moveTo(kWheelSpot);
        fight.shootTheWheelDown();
        fight.buttTheBoss();
        // Only the boss's death leaves the arena.
        if (!fight.inArena()) break;
        ASSERT_GT(l.hp(), 0) << "round " << round;
    }
    for (int f = 0; f < 5 * 60 && loaded.empty(); ++f) l.frames(1);
    ASSERT_EQ(loaded, "(14) Outro") << "the boss has " << (fight.inArena() ? fight.boss_->hp : -1)
                                    << " hit points left; the hero " << l.hp();
    EXPECT_GT(p.lowestHp, 0);

    // The way home: right into the fallen boss, who leads on.
    loaded.clear();
    l.frames(2);
    p.right = false;
    p.holdRight(true);
    for (int f = 0; f < 10 * 60 && loaded.empty(); ++f) l.frames(1);
    p.holdRight(false);
    EXPECT_EQ(loaded, "(0) Menu");
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, VorganArenaPlaythrough, testing::ValuesIn(kAllHands),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
