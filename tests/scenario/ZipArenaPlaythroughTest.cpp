// The zip boss beaten headless from the arena's start, as a player would: with the keyboard, with a
// gamepad, and with the on-screen controls alone. The pilot keeps a little left of the boss at its
// height and fires, climbs away from missiles coming at him, and never calls the boss's operations;
// the boss's death leads on to the next scene with nothing going wrong in the log.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "tests/scenario/ZipArena.h"

using namespace engine;
using scenario::Hands;
using scenario::ZipArena;

namespace {

const Hands kAllHands[] = {Hands::Keyboard, Hands::Pad, Hands::Fingers};

// Where the canvas puts the on-screen controls on the 1280 x 720 screen (x, 100 px up).
constexpr float kLeftButtonX = 100, kRightButtonX = 250, kJumpButtonX = 1180, kFireButtonX = 1030;

struct Pilot {
    static constexpr float kStandOff = 7;      // units left of the boss: the bullets still reach it
    static constexpr float kLeftmost = -15;    // the view's left edge keeps him right of this
    static constexpr float kDeadBand = 0.3f;   // units either side of his place he does not steer
    static constexpr float kBelowAim = 0.6f;   // units under the boss's height that start a climb
    static constexpr float kAimHeight = 1.1f;  // units above or below the boss that the bullets still hit
    static constexpr float kThreatAhead = 7;   // units to his right a missile is watched from
    static constexpr float kThreatHeight = 1.7f;
    static constexpr int kFramesPerShot = 6;
    static constexpr double kFirstLaunch = 2, kLaunchEvery = 3;  // game seconds
    static constexpr double kClimbAhead = 0.7;                   // seconds before a launch he climbs

    ZipArena& a;
    scenario::Player hands;
    bool left = false, right = false;
    int frame = 0, shots = 0, lowestHp = 8;

    Pilot(ZipArena& arena, Hands h) : a(arena), hands{arena, h} {}

    void hold(bool& held, bool on, const char* key, const char* pad, int finger, float fx) {
        if (held != on) hands.press(on, key, pad, finger, fx);
        held = on;
    }
    // The nearest shot or missile in flight coming at him, or null.
    GameObject* threat() {
        Vec3 h = a.heroAt();
        GameObject* nearest = nullptr;
        float best = kThreatAhead;
        for (const char* name :
             {scenario::kHorizontalMissile, scenario::kVerticalMissile, scenario::kTurretShot})
            for (GameObject* m : a.copies(name)) {
                Vec3 p = m->transform().position();
                float dx = p.x - h.x;
                if (ZipArena::blasted(*m) || dx < -1.5f || dx > best || std::abs(p.y - h.y) > kThreatHeight)
                    continue;
                best = dx;
                nearest = m;
            }
        return nearest;
    }
    /// One frame of flying.
    void step() {
        Vec3 h = a.heroAt();
        Vec3 b = a.bossAt();
        float wantX = std::max(b.x - kStandOff, kLeftmost);
        hold(right, h.x < wantX - kDeadBand, "RightArrow", "PadRight", 0, kRightButtonX);
        hold(left, h.x > wantX + kDeadBand, "LeftArrow", "PadLeft", 3, kLeftButtonX);
        bool climbing = a.skarn()->isClimbing();
        // He has learnt the launches' rhythm: just before each one he climbs, so the missile, aimed
        // along the height he had, passes under him.
        double sinceFirst = a.now() - kFirstLaunch;
        bool launchComing = std::fmod(sinceFirst + kLaunchEvery, kLaunchEvery) > kLaunchEvery - kClimbAhead;
        bool climb = !climbing && (h.y < b.y - kBelowAim || launchComing);
        if (GameObject* m = threat()) climb = !climbing && m->transform().position().y <= h.y;
        bool fire = a.boss() && b.x > h.x && std::abs(b.y - h.y) < kAimHeight && frame % kFramesPerShot == 0;
        if (climb) hands.press(true, "UpArrow", "PadA", 1, kJumpButtonX);
        if (fire) hands.press(true, "X", "PadX", 2, kFireButtonX);
        a.frames(1);
        if (climb) hands.press(false, "UpArrow", "PadA", 1, kJumpButtonX);
        if (fire) hands.press(false, "X", "PadX", 2, kFireButtonX);
        shots += fire;
        ++frame;
        lowestHp = std::min(lowestHp, a.hp());
    }
    void letGo() {
        hold(right, false, "RightArrow", "PadRight", 0, kRightButtonX);
        hold(left, false, "LeftArrow", "PadLeft", 3, kLeftButtonX);
    }
};

}  // namespace

class ZipPlaythrough : public testing::TestWithParam<Hands> {};

TEST_P(ZipPlaythrough, ThePilotBeatsTheBossAndFliesOnIntoTheNextScene) {
    log::Capture logged;
    ZipArena a;
    Pilot p(a, GetParam());
    std::string loaded;
    a.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
    a.frames(2);  // the hero's hit points are counted on his first frame
    Ref<GameObject> boss = a.boss();
    const int kMostFrames = 120 * 60;
    for (int f = 0; f < kMostFrames && boss && a.hp() > 0; ++f) p.step();
    EXPECT_FALSE(boss) << "the boss still has " << (a.health() ? a.health()->hp : 0) << " hit points after "
                       << a.now() << " s; the hero " << a.hp();
    EXPECT_GT(p.lowestHp, 0) << "the pilot came through";
    EXPECT_GT(p.shots, 0);
    p.letGo();
    for (int f = 0; f < 6 * 60 && loaded.empty(); ++f) a.frames(1);
    EXPECT_EQ(loaded, "(10) FlyLevel");
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, ZipPlaythrough, testing::ValuesIn(kAllHands),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
