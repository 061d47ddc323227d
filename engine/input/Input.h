#pragma once
// Input: keys, mouse, touches, gamepads, and the named buttons and axes built on them.
//
// Devices and scripts only queue events; the queue is applied when the world polls input (the first
// step of a frame), so a whole frame sees one consistent state: "down" and "up" hold for exactly the
// frame whose poll took in the press or release. Screen positions are pixels from the bottom-left
// corner (y grows upward).

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/World.h"
#include "engine/input/Controls.h"
#include "engine/input/InputSettings.h"
#include "engine/input/SdlInput.h"
#include "engine/input/Touches.h"

namespace engine::input {

class ScriptReader;

/// Something a screen control can be held by: a named button, an axis direction, a key or a gamepad
/// button. Written "Jump", "Horizontal+" / "Horizontal-", "Space", "PadA".
struct Control {
    enum class Kind { Button, AxisPositive, AxisNegative, Key, PadButton };
    Kind kind = Kind::Key;
    std::string name;  // button or axis name
    int index = -1;    // key or pad button
};

class Input : public Subsystem {
public:
    explicit Input(InputSettings settings = InputSettings::defaults());

    /// The input subsystem of w, or null (with no message).
    static Input* of(World& w);
    /// The input subsystem of the world running on this thread, or null.
    static Input* current();

    const InputSettings& settings() const { return settings_; }
    /// Replaces the bindings (keeps device state).
    void setSettings(InputSettings s);

    // ---- named buttons and axes (unknown names: an error naming it, once; false or 0)
    bool button(std::string_view name) const;
    bool buttonDown(std::string_view name) const;
    bool buttonUp(std::string_view name) const;
    /// Smoothed: keys move it by the axis' sensitivity and gravity; sticks and virtual values directly.
    float axis(std::string_view name) const;
    /// Without smoothing: -1, 0 or 1 from keys, or the stick's value.
    float axisRaw(std::string_view name) const;

    // ---- keys by name (Controls.h)
    bool key(std::string_view name) const;
    bool keyDown(std::string_view name) const;
    bool keyUp(std::string_view name) const;
    /// Any key or mouse button or gamepad button is held / went down this frame.
    bool anyKey() const;
    bool anyKeyDown() const;

    // ---- mouse (the first finger down also works it, as on a phone)
    Vec2 mousePosition() const { return mouse_; }
    /// Wheel movement this frame (y: away from the user is positive).
    Vec2 mouseScroll() const { return scroll_; }
    bool mouseButton(int b) const;
    bool mouseButtonDown(int b) const;
    bool mouseButtonUp(int b) const;
    /// The mouse device alone, without the finger that works the mouse: for pointer UIs, which hear
    /// fingers as touches and must not hear one press twice.
    Vec2 realMousePosition() const { return realMouse_; }
    bool realMouseButton(int b) const;
    bool realMouseButtonDown(int b) const;
    bool realMouseButtonUp(int b) const;

    // ---- touches, in the order they began
    const std::vector<Touch>& touches() const { return touches_; }
    int touchCount() const { return int(touches_.size()); }

    // ---- gamepads (any connected pad; the scripted one included)
    int gamepadCount() const;
    bool gamepadButton(std::string_view name) const;
    bool gamepadButtonDown(std::string_view name) const;
    bool gamepadButtonUp(std::string_view name) const;
    /// By number 0..9 (Controls.h): 0 PadA, 1 PadB, 2 PadX ...
    bool gamepadButton(int index) const;
    bool gamepadButtonDown(int index) const;
    bool gamepadButtonUp(int index) const;
    /// The stick of the pad that moves it furthest; -1..1 (triggers 0..1).
    float gamepadAxis(std::string_view name) const;

    // ---- screen controls
    /// Presses or releases a named button as a key would (from the next poll). Unknown names: an error.
    bool setVirtualButton(std::string_view name, bool held);
    /// Sets a named axis as a stick would, -1..1 (from the next poll); 0 lets go.
    bool setVirtualAxis(std::string_view name, float value);
    /// Parses "Jump", "Horizontal+", "Space", "PadA"; nullopt with a message (naming where) otherwise.
    std::optional<Control> parseControl(std::string_view text, std::string& error) const;
    /// Held: a button or key held, an axis past half-way in that direction.
    bool held(const Control& c) const;
    bool down(const Control& c) const;
    bool up(const Control& c) const;

    // ---- feeding events (applied at the next poll)
    /// From the window's event loop: keys, mouse, touch, game controllers (hot-plugging included).
    void handleSdlEvent(const SDL_Event& e);
    /// One event of the input timeline: kind "key", "button", "axis", "mouse" or "touch"; "click" goes
    /// to the click handler. False with a message (starting with where, when given) for a bad event.
    bool feedScripted(const std::string& kind, const Json& event, const std::string& where,
                      std::string& error);
    /// Where timeline clicks on UI objects go (the UI module sets this).
    using ClickHandler = std::function<bool(const std::string& path, std::string& error)>;
    void setClickHandler(ClickHandler h) { click_ = std::move(h); }
    /// Lets go of everything held (focus lost).
    void releaseAll();

    void pollInput(World& w) override;
    /// Polls so far; the frame a press was seen in.
    std::int64_t pollCount() const { return frame_; }

private:
    struct Digital {
        bool held = false;
        std::int64_t downAt = -1, upAt = -1;
    };
    struct Pad {
        void* controller = nullptr;  // SDL_GameController*, null for the scripted pad
        std::string name;
        bool pressed[kPadButtons] = {};  // what the device says, applied at the poll
        Digital buttons[kPadButtons];
        float axes[kPadAxes] = {};
    };
    struct Event {
        enum class Kind {
            Key,
            Mouse,
            MouseMove,
            Scroll,
            PadButton,
            PadAxis,
            PadAdded,
            PadRemoved,
            TouchEv,
            VirtualButton,
            VirtualAxis,
            ReleaseAll
        };
        Kind kind;
        int code = 0;          // key, mouse button, pad button or axis
        std::int64_t pad = 0;  // pad instance id; -1 scripted
        bool down = false;
        float value = 0;
        Vec2 pos;
        std::int64_t finger = 0;
        TouchPhase phase = TouchPhase::Began;
        bool scriptedId = false;  // a touch whose id is ours as given (else a device finger)
        bool hasPos = false;      // a touch that says where it is
        bool fromFinger = false;  // a mouse event made by the finger that works the mouse
        std::string name;
    };
    // A finger as its source names it: timeline ids and device fingers never meet.
    struct FingerKey {
        bool scripted = false;
        std::int64_t id = -1;
        bool operator==(const FingerKey&) const = default;
    };
    struct AxisState {
        float smoothed = 0;
        float virtualValue = 0;
        float raw = 0, prevRaw = 0;
    };

    bool isDown(const Digital& d) const { return d.downAt == frame_; }
    bool isUp(const Digital& d) const { return d.upAt == frame_; }
    void press(Digital& d, bool on);
    void apply(const Event& e);
    void applyQueued();
    void unplug(std::int64_t pad);
    void forgetUnpluggedPads();
    void letGoOfEverything();
    void applyTouch(const Event& e);
    int touchIdFor(const Event& e);
    std::vector<Touch>::iterator findTouch(int id);
    void queueTouch(const Event& touch);
    void queueSdlKey(const SDL_Event& e);
    void queueSdlMouse(const SDL_Event& e);
    void queueSdlFinger(const SDL_Event& e);
    void queueSdlPad(const SDL_Event& e);
    void openPad(int deviceIndex);
    bool feedKey(ScriptReader& in);
    bool feedButton(ScriptReader& in);
    bool feedAxis(ScriptReader& in);
    bool feedMouse(ScriptReader& in);
    bool feedTouch(ScriptReader& in);
    bool feedClick(ScriptReader& in);
    void pressMouse(int b, bool down, bool fromFinger);
    void updateButtons();
    void updateAxes(float dt);
    bool sourcesHeld(const Sources& s) const;
    bool sourcesDown(const Sources& s) const;
    bool sourcesUp(const Sources& s) const;
    float stickValue(const AxisDef& a) const;
    float digitalValue(const AxisDef& a) const;
    const Digital* buttonState(std::string_view name, const char* what) const;
    const AxisDef* axisDef(std::string_view name) const;
    int keyOf(std::string_view name) const;
    int padOf(std::string_view name) const;
    void unknown(const std::string& what) const;
    bool padAny(int index, int which) const;  // which: 0 held, 1 down, 2 up

    static constexpr std::int64_t kScriptedPad = -1;  // the pad that timelines press

    InputSettings settings_;
    std::vector<Event> queue_;
    std::vector<Event> carried_;   // touch ends held over to the next poll
    std::vector<Event> applying_;  // the poll's own list
    std::int64_t frame_ = 0;
    std::vector<Digital> keys_;
    Digital mouseButtons_[kMouseButtons];      // the device and the finger together
    Digital realMouseButtons_[kMouseButtons];  // the device alone
    Digital fingerMouse_;                      // button 0 as the finger holds it
    Vec2 mouse_, realMouse_, scroll_;
    std::map<std::int64_t, Pad> pads_;
    std::map<std::string, Digital, std::less<>> buttons_;         // named buttons
    std::map<std::string, Digital, std::less<>> virtualButtons_;  // held by screen controls
    std::map<std::string, AxisState, std::less<>> axes_;
    std::vector<Touch> touches_;
    std::map<std::int64_t, int> fingerIds_;  // device finger -> our touch id
    std::optional<FingerKey> mouseFinger_;   // the finger that works the mouse
    ClickHandler click_;
    mutable std::set<std::string> reported_;
};

/// Makes the timeline's device sink for w: any event type with `kind`, `data` and `where` members
/// (the program's timeline events).
template <class Event>
std::function<bool(const Event&, std::string&)> makeDeviceSink(World& w) {
    // The timeline puts the event's place in front of the message itself.
    return [&w](const Event& e, std::string& error) {
        Input* in = Input::of(w);
        if (!in) {
            error = "a " + e.kind + " event, but this program reads no input";
            return false;
        }
        return in->feedScripted(e.kind, e.data, std::string(), error);
    };
}

}  // namespace engine::input
