#pragma once
// Driving the menus as a player does: clicks and touches on their buttons, keys and pad buttons, and
// waiting for a scene by name.

#include <gtest/gtest.h>

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "tests/scenario/LevelRun.h"

namespace scenario {

struct MenuHands {
    Level& l;

    input::Input& in() { return *l.w().subsystem<input::Input>(); }
    void feed(const char* kind, const Json& e) {
        std::string error;
        ASSERT_TRUE(in().feedScripted(kind, e, "", error)) << kind << ": " << error;
    }
    /// A mouse click on the object at path (as a timeline's "click" does).
    void click(const std::string& path) { feed("click", {{"click", path}}); }
    /// A finger down and up on the middle of the object's rectangle.
    void touch(const std::string& path) {
        GameObject* o = l.w().findPath(path);
        ASSERT_TRUE(o) << path;
        auto* ui = l.w().subsystem<ui::UiSystem>();
        ui->updateLayout();
        Rect r;
        ASSERT_TRUE(ui->screenRectOf(*o, r)) << path;
        // The input's y grows upward; the UI's downward.
        float x = r.x + r.width / 2, y = ui->screenSize().y - (r.y + r.height / 2);
        feed("touch", {{"touch", {{"id", 3}, {"phase", "began"}, {"x", x}, {"y", y}}}});
        l.frames(1);
        feed("touch", {{"touch", {{"id", 3}, {"phase", "ended"}, {"x", x}, {"y", y}}}});
        l.frames(1);
    }
    void tapKey(const char* key) {
        l.key(key, true);
        l.frames(1);
        l.key(key, false);
        l.frames(1);
    }
    void tapPad(const char* button) {
        feed("button", {{"button", button}, {"down", true}});
        l.frames(1);
        feed("button", {{"button", button}, {"down", false}});
        l.frames(1);
    }
    /// Runs until the scene named is the active one; false after maxFrames.
    bool until(const std::string& scene, int maxFrames = 900) {
        for (int f = 0; f < maxFrames; ++f) {
            if (l.w().activeScene().name == scene) return true;
            l.frames(1);
        }
        return l.w().activeScene().name == scene;
    }
};

}  // namespace scenario
