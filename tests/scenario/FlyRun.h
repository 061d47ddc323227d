#pragma once
// Flying the shipped flying level headless as a player would: with the keyboard, a gamepad's sticks,
// or the on-screen stick and fire button, lining its gun up with the nearest enemy ahead and holding back
// to shoot it down before flying on.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/input/Input.h"
#include "game/player/PlaneHP.h"
#include "tests/scenario/LevelRun.h"

namespace scenario {

struct Pilot {
    static constexpr float kLookAhead = 14;  // units ahead of the craft it watches
    static constexpr float kCruise = 6.5f;   // the height it flies at when nothing is ahead
    static constexpr float kGunDrop = 0.3f;  // units the gun sits below the craft's centre
    static constexpr float kHoldOff = 7;     // units from a live target ahead where it waits and shoots
    static constexpr int kFramesPerShot = 6;
    // Where the canvas puts the stick and the fire button on the 1280 x 720 screen (px; touches count up
    // from the bottom).
    static constexpr float kStickX = 170, kStickY = 170, kStickReach = 120;
    static constexpr float kFireX = 1280 - 150, kFireY = 150;

    Level& l;
    Hands hands;
    int lowestHp = 1 << 20;
    int shots = 0;
    int frame = 0;
    bool stickDown = false;
    float lastH = 0, lastV = 0;

    bramko::PlaneHP* hp() { return l.w().findFirst<bramko::PlaneHP>(); }
    engine::Vec3 at() { return l.heroAt(); }

    void feed(const char* kind, const engine::Json& e) {
        std::string error;
        ASSERT_TRUE(l.w().subsystem<engine::input::Input>()->feedScripted(kind, e, "", error)) << error;
    }
    /// Steers: h and v from -1 to 1.
    void steer(float h, float v) {
        if (h == lastH && v == lastV) return;
        if (hands == Hands::Keyboard) {
            if ((h > 0) != (lastH > 0)) l.key("RightArrow", h > 0);
            if ((h < 0) != (lastH < 0)) l.key("LeftArrow", h < 0);
            if ((v > 0) != (lastV > 0)) l.key("UpArrow", v > 0);
            if ((v < 0) != (lastV < 0)) l.key("DownArrow", v < 0);
        } else if (hands == Hands::Pad) {
            // The left stick steers sideways, the right one up and down: a pad's two sticks.
            feed("axis", {{"axis", "LeftX"}, {"value", h}});
            feed("axis", {{"axis", "RightY"}, {"value", -v}});  // pushed up reads negative on a pad
        } else {
            float x = kStickX + h * kStickReach * 0.9f, y = kStickY + v * kStickReach * 0.9f;
            // The thumb lands on the stick's centre, then slides to where it steers.
            if (!stickDown)
                feed("touch", {{"touch", {{"id", 0}, {"phase", "began"}, {"x", kStickX}, {"y", kStickY}}}});
            feed("touch", {{"touch", {{"id", 0}, {"phase", "moved"}, {"x", x}, {"y", y}}}});
            stickDown = true;
        }
        lastH = h;
        lastV = v;
    }
    void fire(bool down) {
        if (hands == Hands::Keyboard)
            l.key("X", down);
        else if (hands == Hands::Pad)
            feed("button", {{"button", "PadX"}, {"down", down}});
        else
            feed("touch",
                 {{"touch", {{"id", 1}, {"phase", down ? "began" : "ended"}, {"x", kFireX}, {"y", kFireY}}}});
        if (down) ++shots;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            l.frames(1);
            ++frame;
            if (auto* h = hp()) lowestHp = std::min(lowestHp, h->hp);
        }
    }

    static bool alive(engine::GameObject& o) { return Player::alive(o); }

    /// The height to fly at now: the gun level with the nearest live enemy ahead, or the cruising height.
    float wantedHeight(bool& target, float& distance) {
        engine::Vec3 me = at();
        float best = 1e9f, y = kCruise;
        target = false;
        for (engine::GameObject* o : l.w().findAllWithTag("Enemy")) {
            if (!o->activeInHierarchy() || !alive(*o)) continue;
            engine::Vec3 p = o->transform().position();
            float ahead = p.x - me.x;
            if (ahead < 0.5f || ahead > kLookAhead || ahead >= best) continue;
            best = ahead;
            // The gun below the craft's centre lines up with the target's.
            y = p.y + kGunDrop;
            target = true;
        }
        distance = best;
        return std::clamp(y, 2.0f, 10.5f);
    }

    /// Flies right until the craft is past x, shooting what is ahead; false when it died first.
    bool flyTo(float x, int maxFrames = 4000) {
        for (int f = 0; f < maxFrames; ++f) {
            bramko::PlaneHP* h = hp();
            if (!h || h->dead()) return false;
            engine::Vec3 me = at();
            if (me.x >= x) return true;
            bool target = false;
            float distance = 0;
            float want = wantedHeight(target, distance);
            float dy = want - me.y;
            float v = std::abs(dy) < 0.1f ? 0 : std::clamp(dy * 2, -1.0f, 1.0f);
            // Near a live target it holds back and shoots until it is down.
            steer(target && distance < kHoldOff ? 0.0f : 1.0f, v);
            if (frame % kFramesPerShot == 0) fire(true);
            frames(1);
            if (frame % kFramesPerShot == 1) fire(false);
        }
        return false;
    }
    void letGo() {
        steer(0, 0);
        if (hands == Hands::Fingers && stickDown) {
            feed("touch", {{"touch", {{"id", 0}, {"phase", "ended"}, {"x", kStickX}, {"y", kStickY}}}});
            stickDown = false;
        }
    }
};

}  // namespace scenario
