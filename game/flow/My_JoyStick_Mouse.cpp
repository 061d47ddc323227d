/*
 * Turns stick directions into pointer warps and "Submit" into simulated clicks, all from onFrame.
 * The pointer position is kept here in mousePos_X and mousePos_Y and pushed to the platform, not
 * read back from it. first_start gates the steering: it is set at once in a scene without a pause
 * menu, otherwise by the first steering while the game is paused. The same frame step also shows
 * the pad hints and passes pad buttons to the settings menu.
 */
#include "game/flow/My_JoyStick_Mouse.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/flow/CursorControl.h"
#include "game/flow/MenuFocus.h"
#include "game/flow/SettingsMenu.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {

constexpr int kPadLookController = 1;  // the entry of animators that is the pad look
constexpr int kPadSubmit = 0, kPadResolution = 1, kPadQuality = 2;

// The threshold itself counts: 0.5 gives 1, 0.49 gives 0 and -0.5 gives -1, so the pointer's speed
// doesn't depend on how far the stick is pushed.
int direction(float stick) {
    if (stick >= My_JoyStick_Mouse::kStickStep) return 1;
    if (stick <= -My_JoyStick_Mouse::kStickStep) return -1;
    return 0;
}

}  // namespace

engine::GameObject* My_JoyStick_Mouse::effectsHint() const {
    if (!pause_menu || !pause_menu->my_Camera_Effects_Dropdown) return nullptr;
    engine::Transform& t = pause_menu->my_Camera_Effects_Dropdown->transform();
    // The hint is the dropdown's first child by position, so reordering its children changes which
    // object is shown and hidden.
    return t.childCount() > 0 ? &t.child(0)->gameObject() : nullptr;
}

void My_JoyStick_Mouse::centre() {
    auto* p = engine::platform::Platform::of(world());
    if (!p) return;
    // Integer halves: 1920 by 1080 gives 960, 540. Without a platform the stored position stays as
    // it was.
    mousePos_X = p->width() / 2;
    mousePos_Y = p->height() / 2;
    p->warpCursor({mousePos_X, mousePos_Y});
}

void My_JoyStick_Mouse::movePointer() {
    if (auto* p = engine::platform::Platform::of(world())) p->warpCursor({mousePos_X, mousePos_Y});
}

void My_JoyStick_Mouse::onFirstFrame() {
    pause_menu = world().findFirst<PauseMenu>();
    if (!pause_menu) {
        first_start = true;
        centre();
    } else if (engine::GameObject* hint = effectsHint()) {
        hint->setActive(false);
    }
}

void My_JoyStick_Mouse::onFrame() {
    engine::World& w = world();
    auto* in = engine::input::Input::of(w);
    if (!in) return;
    // With read_stick off, x and y keep whatever the scene or an animation wrote to them.
    if (read_stick) {
        x = direction(in->gamepadAxis("RightX"));
        y = direction(in->gamepadAxis("RightY"));
    }
    bool steering = x != 0 || y != 0;
    bool inMenu = w.activeScene().name == scenes::Menu;
    // Centring happens before the move below, so the first steering in a paused game already steps
    // away from the middle in the same frame.
    if (steering && !first_start && pause_menu && pause_menu->GameIsPaused) {
        centre();
        first_start = true;
    }
    if (steering && first_start) {
        // joy_x switches the whole group: while it is unset, joy_y, submit_info and the dropdown
        // are left alone too.
        if (joy_x) {
            joy_x->setActive(true);
            if (joy_y) joy_y->setActive(true);
            for (auto& o : submit_info)
                if (o) o->setActive(true);
            if (dropdown) dropdown->setEnabled(false);
        }
        // Applied on each frame the stick is held. With sens 18, x = 1 and y = 1 move the pointer
        // from 960, 540 to 978, 522.
        mousePos_X += sens * x;
        mousePos_Y -= sens * y;  // the screen's y grows downward
        movePointer();
        if (!inMenu)
            if (engine::GameObject* hint = effectsHint()) hint->setActive(true);
    }
    bool padUsed = in->buttonDown("Submit") || in->gamepadButtonDown(kPadSubmit) ||
                   in->gamepadButtonDown(kPadResolution) || in->gamepadButtonDown(kPadQuality) || steering;
    // The size test guarantees that entry 1 exists before it is indexed.
    if (!inMenu && animator && padUsed && int(animators.size()) > kPadLookController)
        animator->setRuntimeController(animators[kPadLookController]);
    // The comparison is strict: with fireRate 1, a press at 5.0 blocks further ones up to and
    // including 6.0. The wait also starts when a focused panel takes the press instead of the
    // click.
    if (in->buttonDown("Submit") && w.time().time > nextFire) {
        nextFire = float(w.time().time) + fireRate;
        // A panel whose keyboard focus is in use takes "Submit" itself; one press is one action.
        if (!engagedMenuFocus(w)) CursorControl::SimulateLeftClick();
    }
    // joy_x is required here as well, so a scene without that hint gets no pad shortcuts for
    // quality and resolution.
    bool optionsOpen = joy_x && menu_options && menu_options->activeInHierarchy();
    if (optionsOpen && in->gamepadButtonDown(kPadQuality))
        if (auto* s = w.findFirst<SettingsMenu>()) s->_JoyStick_Quality();
    if (optionsOpen && in->gamepadButtonDown(kPadResolution))
        if (auto* s = w.findFirst<SettingsMenu>()) s->_JoyStick_Res();
}

void My_JoyStick_Mouse::registerType(engine::Registry& r) {
    r.add<My_JoyStick_Mouse>("My_JoyStick_Mouse", "game")
        .field("x", &My_JoyStick_Mouse::x)
        .field("y", &My_JoyStick_Mouse::y)
        .field("read_stick", &My_JoyStick_Mouse::read_stick)
        .field("sens", &My_JoyStick_Mouse::sens)
        .field("mousePos_X", &My_JoyStick_Mouse::mousePos_X)
        .field("mousePos_Y", &My_JoyStick_Mouse::mousePos_Y)
        .field("first_start", &My_JoyStick_Mouse::first_start)
        .field("pause_menu", &My_JoyStick_Mouse::pause_menu)
        .field("menu_options", &My_JoyStick_Mouse::menu_options)
        .field("joy_x", &My_JoyStick_Mouse::joy_x)
        .field("joy_y", &My_JoyStick_Mouse::joy_y)
        .field("submit_info", &My_JoyStick_Mouse::submit_info)
        .field("dropdown", &My_JoyStick_Mouse::dropdown)
        .field("fireRate", &My_JoyStick_Mouse::fireRate)
        .field("nextFire", &My_JoyStick_Mouse::nextFire)
        .field("animators", &My_JoyStick_Mouse::animators)
        .field("animator", &My_JoyStick_Mouse::animator);
}

}  // namespace bramko
