/*
 * Translates SDL events into the input subsystem's terms: its own key, button and axis indices,
 * pixels with y up, and stick values from -1 to 1. The free handleSdlEvent finds the world's
 * Input, whose member of the same name drops SDL's copied events and hands the rest to one
 * function per device. Results are queued, except that a pad is opened at once and entered in
 * pads_. Button and stick events of a pad that is not in pads_ are dropped, so the opening has to
 * come first.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/input/Input.h"

namespace engine::input {

namespace {

constexpr float kStickFullScale = 32767.0f;  // SDL's stick reading at full tilt

// SDL reports window points with y down; we report pixels with y up.
Vec2 toScreen(std::uint32_t windowId, float x, float y, bool normalized) {
    // An event without a window, or whose window is gone, is measured against the focused one.
    // With no window at all the sizes stay 1, which leaves the scale at 1.
    SDL_Window* win = windowId ? SDL_GetWindowFromID(windowId) : nullptr;
    if (!win) win = SDL_GetKeyboardFocus();
    int w = 1, h = 1, pw = 1, ph = 1;
    if (win) {
        SDL_GetWindowSize(win, &w, &h);
        SDL_GetWindowSizeInPixels(win, &pw, &ph);
    }
    if (normalized) return {x * float(pw), float(ph) - y * float(ph)};
    // Window units and pixels differ on high-density displays. For an 800x600 window of 1600x1200
    // pixels both scales are 2, so the point (100, 50) becomes (200, 1200 - 100) = (200, 1100).
    float sx = w > 0 ? float(pw) / float(w) : 1, sy = h > 0 ? float(ph) / float(h) : 1;
    return {x * sx, float(ph) - y * sy};
}

// SDL counts the middle button before the right one, so the numbers need a table and not a
// subtraction. -1 tells the caller to drop the event.
int mouseFromSdl(int b) {
    switch (b) {
        case SDL_BUTTON_LEFT: return 0;
        case SDL_BUTTON_RIGHT: return 1;
        case SDL_BUTTON_MIDDLE: return 2;
        case SDL_BUTTON_X1: return 3;
        case SDL_BUTTON_X2: return 4;
        default: return -1;
    }
}

// SDL copies the first finger as a mouse and may copy the mouse as a finger. The first finger works
// our mouse itself (Input::queueTouch), marked so that a UI hears one press once: the copies go.
bool isCopy(const SDL_Event& e) {
    // SDL_Event is a union: the type has to be known before a member of it may be read.
    switch (e.type) {
        case SDL_MOUSEMOTION: return e.motion.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: return e.button.which == SDL_TOUCH_MOUSEID;
        case SDL_MOUSEWHEEL: return e.wheel.which == SDL_TOUCH_MOUSEID;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return e.tfinger.touchId == SDL_MOUSE_TOUCHID;
        default: return false;
    }
}

}  // namespace

void Input::handleSdlEvent(const SDL_Event& e) {
    if (isCopy(e)) return;
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: return queueSdlKey(e);
        case SDL_MOUSEMOTION:
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
        case SDL_MOUSEWHEEL: return queueSdlMouse(e);
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: return queueSdlFinger(e);
        // For this event "which" is a device index; in the other controller events it is the pad's
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: return openPad(e.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: return queueSdlPad(e);
        default: return;
    }
}

void Input::queueSdlKey(const SDL_Event& e) {
    // A held key sends further key-down events; without this each would count as a new press.
    if (e.key.repeat) return;
    int k = keyFromSdl(e.key.keysym.sym);
    if (k < 0) return;
    Event ev{Event::Kind::Key};
    ev.code = k;
    ev.down = e.type == SDL_KEYDOWN;
    queue_.push_back(ev);
}

void Input::queueSdlMouse(const SDL_Event& e) {
    if (e.type == SDL_MOUSEWHEEL) {
        Event ev{Event::Kind::Scroll};
        // With flipped ("natural") scrolling SDL reports the amounts negated, so -1 turns them
        // back.
        float dir = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        ev.pos = {e.wheel.preciseX * dir, e.wheel.preciseY * dir};
        queue_.push_back(ev);
        return;
    }
    if (e.type == SDL_MOUSEMOTION) {
        Event ev{Event::Kind::MouseMove};
        ev.pos = toScreen(e.motion.windowID, float(e.motion.x), float(e.motion.y), false);
        queue_.push_back(ev);
        return;
    }
    int b = mouseFromSdl(e.button.button);
    if (b < 0) return;
    // The press carries its own position, queued first so that it counts where it happened even if
    // no motion event came before it.
    Event move{Event::Kind::MouseMove};
    move.pos = toScreen(e.button.windowID, float(e.button.x), float(e.button.y), false);
    queue_.push_back(move);
    Event ev{Event::Kind::Mouse};
    ev.code = b;
    ev.down = e.type == SDL_MOUSEBUTTONDOWN;
    queue_.push_back(ev);
}

void Input::queueSdlFinger(const SDL_Event& e) {
    Event ev{Event::Kind::TouchEv};
    ev.finger = std::int64_t(e.tfinger.fingerId);
    ev.phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
               : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                        : TouchPhase::Moved;
    // SDL gives finger positions as fractions of the window, from 0 to 1, hence the normalized
    // path.
    ev.pos = toScreen(e.tfinger.windowID, e.tfinger.x, e.tfinger.y, true);
    ev.hasPos = true;
    queueTouch(ev);
}

// Opened at once, so that its presses that follow find it.
void Input::openPad(int deviceIndex) {
    SDL_GameController* gc = SDL_GameControllerOpen(deviceIndex);
    if (!gc) {
        log::warn("input: gamepad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    // Pads are keyed by instance id, which stays the same while device indices shift as pads come
    // and go.
    std::int64_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
    // SDL counts the opens of a controller, so the close below only balances the open above and
    // the stored handle stays valid.
    if (pads_.count(id)) {
        SDL_GameControllerClose(gc);  // already open (SDL reports pads present at start-up too)
        return;
    }
    Pad& p = pads_[id];
    p.controller = gc;
    const char* n = SDL_GameControllerName(gc);
    p.name = n ? n : "gamepad";
    log::info("input: gamepad connected: {}", p.name);
}

void Input::queueSdlPad(const SDL_Event& e) {
    if (e.type == SDL_CONTROLLERDEVICEREMOVED) {
        // pads_ keeps its entry here; the removal waits in the queue behind the pad's earlier
        // events.
        Event ev{Event::Kind::PadRemoved};
        ev.pad = e.cdevice.which;
        queue_.push_back(ev);
        return;
    }
    if (e.type == SDL_CONTROLLERAXISMOTION) {
        int a = padAxisFromSdl(e.caxis.axis);
        if (a < 0 || !pads_.count(e.caxis.which)) return;
        Event ev{Event::Kind::PadAxis};
        ev.pad = e.caxis.which;
        ev.code = a;
        // The range is lopsided: -32768 / 32767 is slightly below -1, and the clamp brings it back
        // to -1.
        float v = std::clamp(float(e.caxis.value) / kStickFullScale, -1.0f, 1.0f);
        bool yDown = e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY || e.caxis.axis == SDL_CONTROLLER_AXIS_RIGHTY;
        ev.value = yDown ? -v : v;  // ours: up is positive
        queue_.push_back(ev);
        return;
    }
    // Only button events get this far; the two cases above have returned.
    int b = padButtonFromSdl(e.cbutton.button);
    if (b < 0 || !pads_.count(e.cbutton.which)) return;
    Event ev{Event::Kind::PadButton};
    ev.pad = e.cbutton.which;
    ev.code = b;
    ev.down = e.type == SDL_CONTROLLERBUTTONDOWN;
    queue_.push_back(ev);
}

void handleSdlEvent(World& w, const SDL_Event& e) {
    if (Input* in = Input::of(w)) in->handleSdlEvent(e);
}

}  // namespace engine::input
