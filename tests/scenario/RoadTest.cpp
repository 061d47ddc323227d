// The whole road, played by a bot with scripted input only (keys, pad buttons, touches and clicks on
// the menus' buttons): from the splash through the title screen and the intro into every level of the
// road that exists, back to the title screen, and, after the program is started again on the same
// store, "continue" where the player left off. The stored keys are checked along the way; when the
// bot cannot get on it says in which scene, at which frame and why.
#include <gtest/gtest.h>

#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "tests/scenario/Boss2Route.h"
#include "tests/scenario/MenuRun.h"
#include "tests/scenario/Routes.h"

using namespace engine;
using scenario::Hands;
using scenario::Level;
using scenario::MenuHands;
using scenario::Player;

namespace {

std::string at(Level& l) {
    return "in '" + l.w().activeScene().name + "' at frame " + std::to_string(l.w().time().frameCount);
}

bool inBuildList(Level& l, const std::string& scene) { return l.w().buildIndexOf(scene) >= 0; }

// A press of the hands' own "go on": Enter, the pad's A, or a finger on the named button.
void press(MenuHands& m, Hands hands, const std::string& button) {
    if (hands == Hands::Keyboard) m.tapKey("Return");
    if (hands == Hands::Pad) m.tapPad("PadA");
    if (hands == Hands::Fingers) m.touch(button);
}

// The focus first shows on the panel's first control; the hands go down from there.
void focusDown(MenuHands& m, Hands hands, int steps) {
    for (int i = 0; i < steps; ++i) {
        if (hands == Hands::Keyboard) m.tapKey("DownArrow");
        if (hands == Hands::Pad) m.tapPad("PadDown");
    }
}

struct Road {
    Level& l;
    Hands hands;
    MenuHands menu{l};
    std::unique_ptr<Player> player = std::make_unique<Player>(Player{l, hands});
    std::vector<std::string> played, skipped, unrouted;

    Store& store() { return l.w().store(); }
};

using Play = std::function<void(Road&)>;

void waitOnSplash(Road& r) {
    EXPECT_FALSE(r.store().hasKey("Level")) << "a fresh install has no level to continue";
    ASSERT_TRUE(r.menu.until("(0) Menu", 200)) << at(r.l) << ": the splash never opened the menu";
}

void newGame(Road& r) {
    r.l.frames(2);
    focusDown(r.menu, r.hands, 1);  // shows the focus on "New game"
    press(r.menu, r.hands, "Canvas/MainPanel/New game");
    ASSERT_TRUE(r.menu.until("(1) Intro", 10)) << at(r.l) << ": new game did not start the intro";
}

void skipIntro(Road& r) {
    r.l.frames(30);
    EXPECT_EQ(r.store().getString("Level"), "(1) Intro") << at(r.l);
    EXPECT_FALSE(r.store().hasKey("X")) << at(r.l) << ": the intro wipes the checkpoint";
    press(r.menu, r.hands, "Canvas/Skip");
    ASSERT_TRUE(r.menu.until("Scene1", 60)) << at(r.l) << ": the skipped intro did not load the first level";
}

// A level with a known route: played to its end, then on through its exit.
Play level(void (*route)(Level&, Player&)) {
    return [route](Road& r) {
        r.player = std::make_unique<Player>(Player{r.l, r.hands});
        EXPECT_FALSE(r.store().hasKey("X")) << at(r.l) << ": a level is entered with no checkpoint";
        route(r.l, *r.player);
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << at(r.l) << ": the route did not get through";
        EXPECT_TRUE(r.store().hasKey("X") && r.store().hasKey("Y"))
            << at(r.l) << ": its checkpoints are stored";
        for (const char* k : {"D", "O", "G"})
            EXPECT_FALSE(r.store().hasKey(k)) << at(r.l) << ": " << k << " belongs to the flying level";
    };
}

// An arena: the fight from its start (its checkpoint before the boss stored), then on through its exit.
Play arena(void (*route)(Level&, Player&)) {
    return [route](Road& r) {
        r.player = std::make_unique<Player>(Player{r.l, r.hands});
        EXPECT_FALSE(r.store().hasKey("X")) << at(r.l) << ": an arena is entered with no checkpoint";
        route(r.l, *r.player);
        ASSERT_FALSE(testing::Test::HasFatalFailure()) << at(r.l) << ": the fight was lost";
    };
}

// The road in order (design.md). A scene that is not in the build list yet is skipped by name. A scene
// that exists but whose route has not joined the road yet (no play here) ends the bot's road there, and
// the run says so; giving it its route (its playthrough's, from a header like Routes.h) is one line.
struct Stage {
    const char* scene;
    Play play;  // null: no route on the road yet
};
const std::vector<Stage>& road() {
    static const std::vector<Stage> stages = {
        {"Splash", waitOnSplash},
        {"(0) Menu", newGame},
        {"(1) Intro", skipIntro},
        {"Scene1", level(scenario::playScene1)},
        {"(6) Boss2Arena", arena(scenario::playBoss2Arena)},
        {"(7) Scene2", level(scenario::playScene2)},
        {"(8) BossWalkArena", nullptr},
        {"(9) === Scene3 (BOSS_fly)", nullptr},
        {"(10) FlyLevel", nullptr},
        {"(12) Scene2AfterFlyLoad", nullptr},
        {"(13) VorganArena", nullptr},
        {"(14) Outro", nullptr},
    };
    return stages;
}

// From the level the bot is in, back to the title screen through the pause menu.
void backToTheMenu(Road& r) {
    r.player->holdRight(false);
    r.l.frames(1);
    if (r.hands == Hands::Fingers) {
        r.menu.touch("Canvas/Pause");
    } else {
        if (r.hands == Hands::Keyboard) r.menu.tapKey("Escape");
        if (r.hands == Hands::Pad) r.menu.tapPad("PadStart");
        focusDown(r.menu, r.hands, 1);  // the focus shows on "Resume"; up from there wraps to "Home"
        if (r.hands == Hands::Keyboard) r.menu.tapKey("UpArrow");
        if (r.hands == Hands::Pad) r.menu.tapPad("PadUp");
    }
    ASSERT_TRUE(r.l.w().findPath("Canvas/PausePanel")->activeSelf()) << at(r.l) << ": the game did not pause";
    press(r.menu, r.hands, "Canvas/PausePanel/Home");
    ASSERT_TRUE(r.menu.until("(0) Menu", 10)) << at(r.l) << ": the pause menu did not lead home";
}

// Plays every stage that exists; the scene after each must be the next stage that exists (loaders
// between them may come and go).
void playTheRoad(Road& r) {
    const auto& stages = road();
    for (const Stage& s : stages)
        if (!inBuildList(r.l, s.scene)) r.skipped.push_back(s.scene);
    for (size_t i = 0; i < stages.size(); ++i) {
        const Stage& s = stages[i];
        if (!inBuildList(r.l, s.scene)) continue;
        ASSERT_EQ(r.l.w().activeScene().name, s.scene) << at(r.l) << ": off the road";
        if (!s.play) {
            for (size_t j = i; j < stages.size(); ++j)
                if (inBuildList(r.l, stages[j].scene)) r.unrouted.push_back(stages[j].scene);
            return;
        }
        s.play(r);
        ASSERT_FALSE(testing::Test::HasFatalFailure())
            << at(r.l) << ": could not get past '" << s.scene << "'";
        r.played.push_back(s.scene);
        std::string next;
        for (size_t j = i + 1; j < stages.size() && next.empty(); ++j)
            if (inBuildList(r.l, stages[j].scene)) next = stages[j].scene;
        if (next.empty()) return;  // the end of what exists
        if (r.l.w().activeScene().name != next) {
            std::string loaded;
            int id = r.l.w().addSceneLoadedListener([&](const Scene& sc) {
                if (sc.name.rfind("Load ", 0) != 0) loaded = sc.name;
            });
            r.player->holdRight(true);  // on into the exit
            for (int f = 0; f < 900 && loaded.empty(); ++f) r.l.frames(1);
            r.player->holdRight(false);
            r.l.w().removeSceneLoadedListener(id);
            ASSERT_EQ(loaded, next) << at(r.l) << ": '" << s.scene << "' did not lead on";
        }
    }
}

}  // namespace

class RoadBot : public testing::TestWithParam<Hands> {};

TEST_P(RoadBot, PlaysFromTheSplashThroughEveryLevelThatExistsAndContinuesAfterARestart) {
    log::Capture logged;
    testing_support::TempDir store;
    std::string prefsDir = store.path().string();
    {
        Level l({}, prefsDir);
        Road r{l, GetParam()};
        playTheRoad(r);
        ASSERT_FALSE(HasFatalFailure());
        // "(14) Outro" leads home by itself; until it exists, the pause menu does.
        if (l.w().activeScene().name != "(0) Menu") backToTheMenu(r);
        ASSERT_FALSE(HasFatalFailure());
        EXPECT_EQ(r.store().getInt("Hardcore"), 0);
        std::string skipped;
        for (auto& s : r.skipped) skipped += " '" + s + "'";
        if (!r.skipped.empty()) std::cout << "[ road    ] not built yet, skipped:" << skipped << "\n";
        std::string unrouted;
        for (auto& s : r.unrouted) unrouted += " '" + s + "'";
        if (!r.unrouted.empty())
            std::cout << "[ road    ] no route on the road yet, not played:" << unrouted << "\n";
        EXPECT_GE(r.played.size(), 4u) << "splash, menu, intro and the first level at least";
        ASSERT_EQ(bramko::finishRun(l.w(), 0), 0);
    }
    // The program again on the same store: the title screen's continue goes back to the stored entry.
    Level again({}, prefsDir);
    MenuHands menu{again};
    ASSERT_TRUE(menu.until("(0) Menu", 200));
    std::string stored = again.w().store().getString("Level");
    EXPECT_EQ(stored, "(1) Intro") << "the last entry scene played";
    again.frames(2);
    focusDown(menu, GetParam(), 1);  // "New game"; up once is "Continue"
    if (GetParam() == Hands::Keyboard) menu.tapKey("UpArrow");
    if (GetParam() == Hands::Pad) menu.tapPad("PadUp");
    press(menu, GetParam(), "Canvas/MainPanel/Continue");
    EXPECT_TRUE(menu.until(stored, 10)) << at(again) << ": continue did not go back to '" << stored << "'";
    EXPECT_FALSE(logged.contains("error: ")) << logged.text();
}

INSTANTIATE_TEST_SUITE_P(EachHands, RoadBot, testing::Values(Hands::Keyboard, Hands::Pad, Hands::Fingers),
                         [](const testing::TestParamInfo<Hands>& i) { return scenario::handsId(i.param); });
