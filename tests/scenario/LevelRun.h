#pragma once
// Playing a shipped level headless, as a player would: the keyboard (Level), the on-screen controls
// alone (Fingers), or any of the three hands through one route (Player), with what a playthrough
// test asks of the level.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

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

    /// Starts the game on scene (the project's startup scene when empty), with its store in prefsDir
    /// (a fresh folder of its own when empty: a second run on the same store names the first's).
    explicit Level(const std::string& scene = {}, const std::string& prefsDir = {}) {
        bramko::Options o;
        o.scene = scene;
        o.mode = bramko::Options::Mode::Headless;
        o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
        o.prefs = prefsDir.empty() ? prefs.path().string() : prefsDir;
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
    /// Starts scene with the hero put at from (as a stored checkpoint does) and double-jumps there;
    /// the highest his collider's top got.
    float highestDoubleJumpFrom(const std::string& scene, Vec2 from) {
        w().store().setFloat("X", from.x);
        w().store().setFloat("Y", from.y);
        std::string error;
        EXPECT_TRUE(w().loadSceneNow(scene, &error)) << error;
        frames(30);
        float highest = 0;
        for (int jump = 0; jump < 2; ++jump) {
            key("Space", true);
            frames(1);
            key("Space", false);
            for (int f = 0; f < 30; ++f) {
                frames(1);
                highest = std::max(highest, heroAt().y + 0.3f);  // the top of his box
            }
        }
        return highest;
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

/// Which controls a playthrough uses: the keyboard, a gamepad, or the on-screen controls (no double jump).
enum class Hands { Keyboard, Pad, Fingers };
inline const char* handsId(Hands h) {
    return h == Hands::Keyboard ? "Keyboard" : h == Hands::Pad ? "Gamepad" : "OnScreenControls";
}

// Plays a level rightward with one kind of hands: runs, jumps at the route's take-off points, and
// stands and shoots at a live enemy just ahead of him (the gun reaches about 1.6 units).
struct Player {
    static constexpr float kShootAhead = 2.2f;   // units in front of the hero that make him stop and fire
    static constexpr float kShootHeight = 0.6f;  // units above or below him still in the bullet's line
    static constexpr float kShootBehind = 0.3f;  // nearer than this (units) he is on top of it or past it
    static constexpr int kFramesPerShot = 8;
    static constexpr int kBlockedFrames = 10;  // standing still against something while holding "Right"

    Level& l;
    Hands hands;
    float highest = 0;  // of the hero's collider top, over every frame run here
    int lowestHp = 8;
    int shots = 0;
    bool right = false;
    float lastCheckpointAt = 0, longestStretch = 0;
    float storedX = -1;

    // A checkpoint taken stores its x.
    void noteCheckpoint() {
        Store& store = l.w().store();
        if (!store.hasKey("X") || store.getFloat("X") == storedX) return;
        storedX = store.getFloat("X");
        float now = float(l.w().time().time);
        longestStretch = std::max(longestStretch, now - lastCheckpointAt);
        lastCheckpointAt = now;
    }

    void press(bool down, const char* key, const char* padButton, int finger, float fx) {
        std::string error;
        input::Input* in = l.w().subsystem<input::Input>();
        if (hands == Hands::Keyboard) {
            l.key(key, down);
        } else if (hands == Hands::Pad) {
            Json e = {{"button", padButton}, {"down", down}};
            ASSERT_TRUE(in->feedScripted("button", e, "", error)) << error;
        } else {
            // The canvas puts "Right" 250 px from the left, "Jump" 100 px and "Fire" 250 px from the
            // right, all 100 px up, on the 1280 x 720 screen.
            Json e = {
                {"touch", {{"id", finger}, {"phase", down ? "began" : "ended"}, {"x", fx}, {"y", 100}}}};
            ASSERT_TRUE(in->feedScripted("touch", e, "", error)) << error;
        }
    }
    void holdRight(bool on) {
        if (on != right) press(on, "RightArrow", "PadRight", 0, 250);
        right = on;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            l.frames(1);
            if (!l.hero()) return;
            highest = std::max(highest, l.heroAt().y + 0.3f);
            lowestHp = std::min(lowestHp, l.hp());
            noteCheckpoint();
        }
    }
    /// The longest stretch of game seconds between the start, the checkpoints taken and now.
    float longestWithoutCheckpoint() const {
        return std::max(longestStretch, float(l.w().time().time) - lastCheckpointAt);
    }
    void tap(const char* key, const char* padButton, int finger, float fx) {
        press(true, key, padButton, finger, fx);
        frames(1);
        press(false, key, padButton, finger, fx);
    }
    void jump() { tap("UpArrow", "PadA", 1, 1180); }
    void fire() {
        tap("X", "PadX", 2, 1030);
        ++shots;
    }

    /// A live enemy (one with hit points left) in the gun's line just ahead, or null.
    GameObject* enemyAhead() {
        Vec3 h = l.heroAt();
        for (GameObject* o : l.w().findAllWithTag("Enemy")) {
            if (!o->activeInHierarchy() || !alive(*o)) continue;
            Vec3 p = o->transform().position();
            if (p.x - h.x > kShootBehind && p.x - h.x < kShootAhead && std::abs(p.y - h.y) < kShootHeight)
                return o;
        }
        return nullptr;
    }
    static bool alive(const GameObject& o) {
        for (const auto& c : o.components()) {
            const FieldInfo* hp = c->type() ? c->type()->field("hp") : nullptr;
            if (hp && hp->write(*c).is_number()) return hp->write(*c).get<float>() > 0;
        }
        return false;  // what has no hit points is passed, not fought
    }

    /// Runs right until the hero is past x, jumping at each take-off point and shooting what stands in
    /// his way; false when he died or got stuck first.
    bool playTo(float x, std::vector<float> takeOffs, int maxFrames = 3000) {
        float lastX = -1e9f;
        int blocked = 0;
        for (int f = 0; f < maxFrames; ++f) {
            if (!l.hero() || l.hp() <= 0) return false;
            float hx = l.heroAt().x;
            if (hx >= x) return true;
            // Running against a wall or an enemy's body, a player jumps.
            blocked = right && standing() && std::abs(hx - lastX) < 0.001f ? blocked + 1 : 0;
            lastX = hx;
            if (blocked >= kBlockedFrames) {
                blocked = 0;
                jump();
                continue;
            }
            if (enemyAhead()) {
                holdRight(false);
                if (f % kFramesPerShot == 0) {
                    fire();
                    continue;
                }
            } else {
                holdRight(true);
                // A take-off passed in the air waits for the landing: the second jump is not his to count on.
                if (!takeOffs.empty() && hx >= takeOffs.front() && standing()) {
                    takeOffs.erase(takeOffs.begin());
                    jump();
                    continue;
                }
            }
            frames(1);
        }
        return false;
    }
    bool standing() { return std::abs(l.hero()->getComponent<physics::Body>()->velocity().y) < 1e-4f; }
    /// playTo, then lets go and waits until he stands.
    bool stopAt(float x, std::vector<float> takeOffs = {}) {
        bool ok = playTo(x, std::move(takeOffs));
        holdRight(false);
        for (int f = 0, still = 0; f < 180 && still < 3 && l.hero(); ++f) {
            frames(1);
            still = standing() ? still + 1 : 0;
        }
        return ok;
    }
    /// Stands until a moving platform is where the route needs it.
    void waitFor(const std::function<bool()>& ready, int maxFrames = 600) {
        for (int f = 0; f < maxFrames && !ready(); ++f) frames(1);
    }
    /// Runs on into the level's exit and waits out its moment; true once the scene named has loaded.
    bool finishInto(std::string_view scene, int maxFrames = 600) {
        std::string loaded;
        int id = l.w().addSceneLoadedListener([&](const Scene& s) { loaded = s.name; });
        holdRight(true);
        // Only this level's frames count toward what the run records; the next scene's hero is new.
        for (int f = 0; f < maxFrames && loaded.empty(); ++f) l.frames(1);
        holdRight(false);
        l.w().removeSceneLoadedListener(id);
        return loaded == scene;
    }
};

}  // namespace scenario
