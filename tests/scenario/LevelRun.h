#pragma once
// Playing a shipped level headless, as a player would: the keyboard (Level), or the on-screen controls
// alone (Fingers), with what a playthrough test asks of the level.

#include <gtest/gtest.h>

#include <algorithm>

#include "app/App.h"
#include "engine/core/Store.h"
#include "engine/input/Input.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "game/player/Paper.h"
#include "game/player/SkarnHP.h"
#include "game/world/Platform.h"
#include "tests/support/TempDir.h"

namespace scenario {

using namespace engine;

struct Level {
    testing_support::TempDir prefs;
    bramko::Game game;
    World& w() { return *game.world; }

    /// Starts the game on scene (the project's startup scene when empty).
    explicit Level(const std::string& scene = {}) {
        bramko::Options o;
        o.scene = scene;
        o.mode = bramko::Options::Mode::Headless;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.prefs = prefs.path().string();
        std::string error;
        if (!bramko::makeGame(game, o, true, error)) ADD_FAILURE() << error;
    }
    GameObject* hero() { return w().findWithTag("Player"); }
    Vec3 heroAt() { return hero() ? hero()->transform().position() : Vec3{}; }
    int hp() {
        auto* h = w().findFirst<bramko::SkarnHP>(true);
        return h ? h->hp : -999;
    }
    void key(const char* name, bool down) {
        std::string error;
        Json e = {{"key", name}, {"down", down}};
        ASSERT_TRUE(w().subsystem<input::Input>()->feedScripted("key", e, "", error)) << error;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w().runFrame(1.0f / 60);
    }
    // Runs right, tapping Space to jump whenever the hero reaches one of the take-off points.
    void runRightUntil(float x, std::vector<float> takeOffs, int maxFrames = 1200) {
        key("RightArrow", true);
        for (int f = 0; f < maxFrames && heroAt().x < x; ++f) {
            float hx = heroAt().x;
            bool jump = !takeOffs.empty() && hx >= takeOffs.front();
            if (jump) takeOffs.erase(takeOffs.begin());
            if (jump) key("Space", true);
            frames(1);
            if (jump) key("Space", false);
        }
        key("RightArrow", false);
    }
    bool paperTaken(const char* name) {
        GameObject* p = w().findPath(name);
        return p && p->getComponent<bramko::Paper>() && !p->getComponent<physics::BoxCollider>()->enabled();
    }
    float viewTop() {
        auto* cam = w().findWithTag("MainCamera")->getComponent<render::Camera>();
        return cam->transform().position().y + cam->orthographicSize;
    }
};

// The on-screen controls, pressed with fingers where the canvas puts them on the 1280 x 720 screen:
// "Right" 250 px from the left, "Jump" 100 px from the right, both 100 px up. The hero's own touch
// jump is a single one: no second jump in the air.
struct Fingers {
    Level& l;
    bool right = false;
    float highest = 0;  // of the hero's collider top, over every frame run here
    float lowestHp = 8;

    void put(int id, const char* phase, float x, float y) {
        std::string error;
        Json e = {{"touch", {{"id", id}, {"phase", phase}, {"x", x}, {"y", y}}}};
        ASSERT_TRUE(l.w().subsystem<input::Input>()->feedScripted("touch", e, "", error)) << error;
    }
    void holdRight(bool on) {
        if (on != right) put(0, on ? "began" : "ended", 250, 100);
        right = on;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            l.frames(1);
            highest = std::max(highest, l.heroAt().y + 0.3f);
            lowestHp = std::min(lowestHp, float(l.hp()));
        }
    }
    void tapJump() {
        put(1, "began", 1180, 100);
        frames(1);
        put(1, "ended", 1180, 100);
    }
    float vy() { return l.hero()->getComponent<physics::Body>()->velocity().y; }
    void untilLanded() {
        for (int f = 0, still = 0; f < 180 && still < 3; ++f) {
            frames(1);
            still = std::abs(vy()) < 1e-4f ? still + 1 : 0;
        }
    }
    // Runs right to x, jumping at each take-off point, and lets go of "Right" at stop (when given)
    // so the hero drops where he is.
    void runTo(float x, std::vector<float> takeOffs, float stop = 1e9f) {
        holdRight(true);
        for (int f = 0; f < 1200 && l.heroAt().x < x; ++f) {
            if (!takeOffs.empty() && l.heroAt().x >= takeOffs.front()) {
                takeOffs.erase(takeOffs.begin());
                tapJump();
            } else {
                frames(1);
            }
            if (l.heroAt().x >= stop) break;
        }
        holdRight(false);
    }
    /// A moving platform's x, and whether it is moving right.
    float xOf(const char* path) { return l.w().findPath(path)->transform().position().x; }
    bool movingRight(const char* path) {
        return l.w().findPath(path)->getComponent<bramko::Platform>()->moveRight;
    }
};

}  // namespace scenario
