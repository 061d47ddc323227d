/*
 * Feeds scripted and SDL device events into the input module and checks what the game can then ask
 * of it: keys, named buttons, axes, touches, the mouse and gamepads. Key, button, axis and touch
 * events are collected first and become visible when the next frame runs, so the tests feed, run a
 * frame and then read. Clicks go straight to a handler instead. Other tests cover how bindings are
 * parsed and how misspelt names are reported.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/InputModule.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::input;

namespace {

// Shaped like the program's timeline events.
struct Event {
    std::string kind;
    Json data;
    // The place the event was written at, as file, line and column, for use in error messages.
    std::string where;
};

struct Scripted : ::testing::Test {
    testing_support::TestWorld t;
    World& w = t.w();
    Input* in = nullptr;
    // Takes one event and returns false with a text in the second argument if it refuses it.
    std::function<bool(const Event&, std::string&)> sink;
    void SetUp() override {
        install(w, true);
        in = Input::of(w);
        // The sink is made for the event type given here, which supplies its own kind, data and
        // where members.
        sink = makeDeviceSink<Event>(w);
    }
    /// Feeds one timeline line (must be accepted).
    void feed(const std::string& kind, const std::string& json) {
        std::string error;
        ASSERT_TRUE(sink({kind, Json::parse(json), "timeline.json:1:1"}, error)) << error;
    }
    // At 0.1 s a frame, an axis that changes by 3 per second moves 0.3 each time, which the axis
    // test counts on.
    void frame() { w.runFrame(0.1f); }
};

}  // namespace

TEST_F(Scripted, PressesGiveDownHeldAndUpOnTheRightFrames) {
    struct Row {
        const char* kind;
        const char* event;  // fed before the frame; empty: nothing
        // The first three columns follow the Space key alone, the last three the "Jump" button
        // with all that is bound to it. The button goes down with the first source pressed and up
        // with the last one released. With Space and then PadA pressed, letting go of Space gives
        // keyUp but no jumpUp; that comes when PadA is released.
        bool keyDown, key, keyUp, jumpDown, jump, jumpUp;
    };
    // Space is bound to "Jump"; so is the pad's A button, which the script presses by name.
    const Row rows[] = {
        {"", "", false, false, false, false, false, false},
        {"key", R"({"key": "Space", "down": true})", true, true, false, true, true, false},
        {"", "", false, true, false, false, true, false},
        {"button", R"({"button": "PadA", "down": true})", false, true, false, false, true,
         false},  // still held
        {"key", R"({"key": "space", "down": false})", false, false, true, false, true,
         false},  // the pad holds it
        {"button", R"({"button": "PadA", "down": false})", false, false, false, false, false, true},
        {"button", R"({"button": "Jump", "down": true})", false, false, false, true, true, false},  // virtual
        {"button", R"({"button": "Jump", "down": false})", false, false, false, false, false, true},
        {"", "", false, false, false, false, false, false},
    };
    int f = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE("frame " + std::to_string(f++));
        // An empty kind stands for a frame without input, which checks that the down and up states
        // last one frame while held goes on.
        if (*r.kind) feed(r.kind, r.event);
        frame();
        EXPECT_EQ(in->keyDown("Space"), r.keyDown);
        EXPECT_EQ(in->key("Space"), r.key);
        EXPECT_EQ(in->keyUp("Space"), r.keyUp);
        EXPECT_EQ(in->buttonDown("Jump"), r.jumpDown);
        EXPECT_EQ(in->button("Jump"), r.jump);
        EXPECT_EQ(in->buttonUp("Jump"), r.jumpUp);
    }
}

TEST_F(Scripted, APressAndReleaseInOneFrameStillCounts) {
    // Both events arrive before the same poll. The press must not be lost, so down and up are both
    // true for this frame although the key is no longer held at its end.
    feed("key", R"({"key": "Return", "down": true})");
    feed("key", R"({"key": "Return", "down": false})");
    frame();
    EXPECT_TRUE(in->keyDown("Return"));
    EXPECT_TRUE(in->keyUp("Return"));
    EXPECT_FALSE(in->key("Return"));
    EXPECT_TRUE(in->buttonDown("Submit"));
    EXPECT_TRUE(in->buttonUp("Submit"));
    EXPECT_TRUE(in->anyKeyDown());
    frame();
    // The next frame has no new event, so the short press must not be reported again.
    EXPECT_FALSE(in->buttonDown("Submit"));
    EXPECT_FALSE(in->anyKeyDown());
}

TEST_F(Scripted, TouchesCarryIdsAndPhasesAndTheFirstWorksTheMouse) {
    feed("touch", R"({"touch": {"id": 0, "phase": "began", "x": 100, "y": 200}})");
    frame();
    ASSERT_EQ(in->touchCount(), 1);
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in->touches()[0].position, (Vec2{100, 200}));
    // The first touch also acts as mouse button 0 at the same position, so code written for the
    // mouse works with a finger.
    EXPECT_TRUE(in->mouseButtonDown(0));
    EXPECT_EQ(in->mousePosition(), (Vec2{100, 200}));

    feed("touch", R"({"touch": {"id": 1, "phase": "began", "x": 900, "y": 50}})");
    frame();
    ASSERT_EQ(in->touchCount(), 2);
    // Touch 0 got no event for this frame, so its phase changes from Began to Stationary by
    // itself.
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Stationary);
    EXPECT_EQ(in->touches()[1].id, 1);
    EXPECT_EQ(in->touches()[1].phase, TouchPhase::Began);

    feed("touch", R"({"touch": {"id": 0, "phase": "moved", "x": 130, "y": 190}})");
    // A canceled touch needs no position, unlike one that begins.
    feed("touch", R"({"touch": {"id": 1, "phase": "canceled"}})");
    frame();
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Moved);
    // The change since the last frame: 130 - 100 = 30 and 190 - 200 = -10. The start position
    // stays at (100, 200).
    EXPECT_EQ(in->touches()[0].deltaPosition, (Vec2{30, -10}));
    EXPECT_EQ(in->touches()[0].startPosition, (Vec2{100, 200}));
    EXPECT_EQ(in->touches()[1].phase, TouchPhase::Canceled);
    // Touch 1 was canceled, but only touch 0 works the mouse, so the button stays held.
    EXPECT_TRUE(in->mouseButton(0));
    EXPECT_EQ(in->mousePosition(), (Vec2{130, 190}));

    feed("touch", R"({"touch": {"id": 0, "phase": "ended", "x": 400, "y": 190}})");
    frame();
    ASSERT_EQ(in->touchCount(), 1);  // the canceled touch is gone, the ended one shows for this frame
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in->touches()[0].position, (Vec2{400, 190}));
    EXPECT_TRUE(in->mouseButtonUp(0));
    // An ended touch is reported for one frame and then dropped from the list.
    frame();
    EXPECT_EQ(in->touchCount(), 0);
}

TEST_F(Scripted, ATapInsideOneFrameBeginsThenEndsOnTheNext) {
    feed("touch", R"({"touch": {"id": 0, "phase": "began", "x": 10, "y": 20}})");
    feed("touch", R"({"touch": {"id": 0, "phase": "ended", "x": 12, "y": 20}})");
    frame();
    ASSERT_EQ(in->touchCount(), 1);
    // A touch has a single phase per frame, so the end has to wait for the next one; otherwise the
    // game would never see this tap begin.
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Began);
    EXPECT_TRUE(in->mouseButtonDown(0));
    // The mouse, in contrast, can report down and up together, so its release is not put off.
    EXPECT_TRUE(in->mouseButtonUp(0));
    // This query leaves out presses that come from a touch, so a caller can tell a finger from a
    // real mouse.
    EXPECT_FALSE(in->realMouseButtonDown(0));
    frame();
    ASSERT_EQ(in->touchCount(), 1);
    EXPECT_EQ(in->touches()[0].phase, TouchPhase::Ended);
    EXPECT_EQ(in->touches()[0].position, (Vec2{12, 20}));
    frame();
    EXPECT_EQ(in->touchCount(), 0);
}

TEST_F(Scripted, AxesFromKeysSticksAndScreenControls) {
    // Keys: raw at once, smoothed by sensitivity 3 per second, back by gravity 3.
    feed("key", R"({"key": "RightArrow", "down": true})");
    frame();
    EXPECT_EQ(in->axisRaw("Horizontal"), 1);
    // One frame of 0.1 s at a sensitivity of 3 gives 0.3; the raw value jumps to 1 at once.
    EXPECT_NEAR(in->axis("Horizontal"), 0.3f, 1e-5);
    frame();
    EXPECT_NEAR(in->axis("Horizontal"), 0.6f, 1e-5);
    feed("key", R"({"key": "A", "down": true})");  // both ways: nothing
    frame();
    EXPECT_EQ(in->axisRaw("Horizontal"), 0);
    // With both directions held the raw value is 0, and gravity takes the smoothed one from 0.6
    // back by 0.3.
    EXPECT_NEAR(in->axis("Horizontal"), 0.3f, 1e-5);
    feed("key", R"({"key": "RightArrow", "down": false})");
    frame();
    EXPECT_EQ(in->axisRaw("Horizontal"), -1);
    // Without the snap, 0.3 - 0.3 would give 0 here. Starting from 0 instead, the step leads to
    // -0.3.
    EXPECT_NEAR(in->axis("Horizontal"), -0.3f, 1e-5);  // snaps through 0 when turned around
    feed("key", R"({"key": "A", "down": false})");

    // The stick, past its dead zone of 0.19, counts from 0.
    feed("axis", R"({"axis": "LeftY", "value": 0.595})");
    frame();
    // The rest of the range is stretched to 0 to 1: (0.595 - 0.19) / (1 - 0.19) = 0.405 / 0.81 =
    // 0.5. The axis shows it in the first frame, so a stick is not smoothed as keys are.
    EXPECT_NEAR(in->axis("Vertical"), 0.5f, 1e-5);
    EXPECT_NEAR(in->axisRaw("Vertical"), 0.5f, 1e-5);
    feed("axis", R"({"axis": "LeftY", "value": 0.1})");
    frame();
    // 0.1 lies inside the dead zone and counts as exactly 0.
    EXPECT_EQ(in->axisRaw("Vertical"), 0);

    // A timeline axis acts like an on-screen stick, held until changed.
    feed("axis", R"({"axis": "Horizontal", "value": -0.75})");
    frame();
    frame();
    // Two frames passed with no new event and the value still stands. It is also neither smoothed
    // nor cut by the stick's dead zone, which would have made it about -0.69.
    EXPECT_NEAR(in->axis("Horizontal"), -0.75f, 1e-6);
    // Sets the same on-screen value as the timeline event did, so 0 lets go of it.
    EXPECT_TRUE(in->setVirtualAxis("Horizontal", 0));
    frame();
    EXPECT_NEAR(in->axisRaw("Horizontal"), 0.0f, 1e-6);
}

TEST_F(Scripted, HoldButtonsCanBeHeldByButtonsKeysPadsAndAxisDirections) {
    std::string error;
    // An axis name with a sign at the end stands for one direction of that axis, which can then be
    // held, pressed and released like a button.
    auto right = in->parseControl("Horizontal+", error);
    auto left = in->parseControl("Horizontal-", error);
    auto jump = in->parseControl("Jump", error);
    auto z = in->parseControl("Z", error);
    auto pad = in->parseControl("Pad2", error);
    ASSERT_TRUE(right && left && jump && z && pad) << error;
    EXPECT_EQ(pad->kind, Control::Kind::PadButton);
    EXPECT_FALSE(in->parseControl("Horizontl+", error));
    // The message has to name the wrong control and offer the right spelling, with its sign.
    EXPECT_NE(error.find("unknown control 'Horizontl+'"), std::string::npos) << error;
    EXPECT_NE(error.find("Horizontal+"), std::string::npos) << error;

    feed("axis", R"({"axis": "LeftX", "value": 1})");
    feed("key", R"({"key": "Z", "down": true})");
    feed("button", R"({"button": "PadX", "down": true})");
    frame();
    EXPECT_TRUE(in->held(*right) && in->down(*right));
    // A stick pushed fully right holds the positive direction only, and its first frame counts as
    // a press.
    EXPECT_FALSE(in->held(*left));
    EXPECT_TRUE(in->held(*z) && in->down(*z));
    EXPECT_TRUE(in->held(*pad) && in->down(*pad));  // Pad2 is PadX
    EXPECT_TRUE(in->gamepadButtonDown(2));
    EXPECT_TRUE(in->buttonDown("Fire1"));  // PadX is bound to Fire1
    frame();
    EXPECT_TRUE(in->held(*right));
    // The stick has not moved since, so the direction is held but no longer newly pressed.
    EXPECT_FALSE(in->down(*right));
    // Returning to the centre releases the direction, just as letting go of a key would.
    feed("axis", R"({"axis": "LeftX", "value": 0})");
    frame();
    EXPECT_TRUE(in->up(*right));
    EXPECT_FALSE(in->held(*right));

    // And the other way: a screen control presses a named button as a key would.
    EXPECT_TRUE(in->setVirtualButton("Jump", true));
    EXPECT_FALSE(in->button("Jump"));  // from the next poll
    frame();
    EXPECT_TRUE(in->held(*jump) && in->down(*jump));
}

TEST_F(Scripted, UnknownNamesAreReportedWithThePlaceAndIgnored) {
    struct Case {
        // Each of these events is refused and changes no input. The message is matched in part, so
        // the text around it may differ. Besides wrong names, the list covers a value out of
        // range, missing entries and a click while no handler is set.
        const char* kind;
        const char* event;
        const char* message;
    };
    const Case cases[] = {
        {"key", R"({"key": "Spce", "down": true})", "unknown key 'Spce' (did you mean 'Space'?)"},
        {"button", R"({"button": "Jmp", "down": true})", "unknown button 'Jmp'"},
        {"axis", R"({"axis": "Horizontl", "value": 1})", "unknown axis 'Horizontl'"},
        {"axis", R"({"axis": "Horizontal", "value": 3})", "\"value\" from -1 to 1"},
        {"key", R"({"key": "Space"})", "needs \"down\""},
        {"touch", R"({"touch": {"id": 0, "phase": "begun", "x": 1, "y": 1}})", "unknown touch phase 'begun'"},
        {"touch", R"({"touch": {"id": 0, "phase": "began"}})", "needs \"x\" and \"y\""},
        {"mouse", R"({"mouse": {"x": 3}})", "both \"x\" and \"y\""},
        {"click", R"({"click": "Canvas/Pause"})", "nothing handles clicks"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(sink({c.kind, Json::parse(c.event), "timeline.json:1:1"}, error)) << c.event;
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    log::Capture cap;
    // Asking for an unknown name at run time answers false or 0 and logs a warning instead of
    // stopping the game.
    EXPECT_FALSE(in->button("Jupm"));
    EXPECT_FALSE(in->buttonDown("Jupm"));
    EXPECT_EQ(in->axis("Horzontal"), 0);
    EXPECT_FALSE(in->key("Esc"));
    EXPECT_FALSE(in->setVirtualButton("Fire9", true));
    // The two calls above ask for "Jupm" in different ways, yet it is logged once, so a query made
    // in every frame can't flood the log.
    EXPECT_EQ(cap.count("no button 'Jupm'"), 1) << cap.text();  // once per name
    EXPECT_TRUE(cap.contains("did you mean 'Jump'?")) << cap.text();
    EXPECT_TRUE(cap.contains("no axis 'Horzontal'")) << cap.text();
    EXPECT_TRUE(cap.contains("no key named 'Esc'")) << cap.text();
    EXPECT_TRUE(cap.contains("'Fire9'")) << cap.text();
}

TEST_F(Scripted, ClicksGoToTheUiHandler) {
    std::string clicked;
    // The handler decides whether the path exists. If it returns false, its error text is what the
    // sink hands back.
    in->setClickHandler([&](const std::string& path, std::string& error) {
        if (path != "Canvas/Pause") {
            error = "no UI object '" + path + "'";
            return false;
        }
        clicked = path;
        return true;
    });
    feed("click", R"({"click": "Canvas/Pause"})");
    // No frame has run in between: a click reaches the handler during the feed and does not wait
    // for a poll.
    EXPECT_EQ(clicked, "Canvas/Pause");
    std::string error;
    EXPECT_FALSE(sink({"click", Json::parse(R"({"click": "Canvas/Nope"})"), "t.json:3:5"}, error));
    EXPECT_EQ(error, "no UI object 'Canvas/Nope'");  // the timeline adds the place
    // Called directly, feedScripted puts the place before the message itself, whereas the sink
    // above leaves that to its caller.
    EXPECT_FALSE(
        in->feedScripted("key", Json::parse(R"({"key": "Nope", "down": true})"), "t.json:4:1", error));
    // The suggestion is copied from the message under test, so this checks the place and the name
    // but not which key is suggested.
    EXPECT_EQ(error, "t.json:4:1: unknown key 'Nope'" + std::string(error.substr(error.find(" (did"))));
}

TEST(InputSettingsFile, BadBindingsAreNamedAndTheRestIsKept) {
    std::vector<std::string> errors;
    // The text holds five mistakes: a key, a mouse button, a gamepad button, a stick and an entry
    // name. One bad entry must not end the parsing, so each needs an error of its own with its
    // full path.
    auto s = InputSettings::parse(Json::parse(R"({
        "buttons": {"Jump": {"keys": ["Spcae", "W"], "mouse": [7], "gamepad": ["PadQ"]}},
        "axes": {"Horizontal": {"positive": {"keys": ["D"]}, "sticks": ["LeftZ", "-LeftX"], "gravty": 1}}})"),
                                  "input", errors);
    ASSERT_EQ(errors.size(), 5u);
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find("input.buttons.Jump.keys[0]: unknown key 'Spcae' (did you mean 'Space'?)"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("input.buttons.Jump.mouse[0]: a mouse button is a number from 0 to 4"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("input.axes.Horizontal.sticks[0]: unknown stick 'LeftZ'"), std::string::npos) << all;
    EXPECT_NE(all.find("input.buttons.Jump.gamepad[0]: unknown gamepad button 'PadQ'"), std::string::npos)
        << all;
    EXPECT_NE(all.find("input.axes.Horizontal.gravty: unknown entry (did you mean 'gravity'?)"),
              std::string::npos)
        << all;
    ASSERT_TRUE(s.button("Jump"));
    // "W" stood next to the misspelt key and is kept.
    EXPECT_EQ(s.button("Jump")->sources.keys, std::vector<int>{keyIndex("W")});
    ASSERT_EQ(s.axis("Horizontal")->sticks.size(), 1u);
    // The minus in front of "-LeftX" makes the stick count the other way. "LeftZ" was dropped, so
    // this is the one stick left.
    EXPECT_TRUE(s.axis("Horizontal")->sticks[0].invert);

    // The project's section is what install reads; its errors name the file.
    testing_support::TestWorld t;
    ProjectSettings p;
    p.raw = Json::parse(R"({"input": {"buttons": {"Fire1": {"keys": ["Ctrl"]}}}})");
    // Must come before install, which reads the section from the project.
    t.w().setProject(p);
    log::Capture cap;
    install(t.w(), true);
    EXPECT_TRUE(cap.contains("content/project.json: input.buttons.Fire1.keys[0]: unknown key 'Ctrl'"))
        << cap.text();
    // The project's buttons take the place of the built-in ones, so only Fire1 is left. It stays
    // in the list even though its one key was refused.
    EXPECT_EQ(Input::of(t.w())->settings().buttonNames(), std::vector<std::string>{"Fire1"});
}

TEST(DeviceEvents, SdlKeysAndPadsFeedTheSameState) {
    testing_support::TestWorld t;
    install(t.w(), true);
    Input& in = *Input::of(t.w());
    SDL_Event e{};
    // The event was zeroed above, so its repeat count is 0 and this is a first press.
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    handleSdlEvent(t.w(), e);
    e.key.repeat = 1;  // auto-repeat is not a new press
    handleSdlEvent(t.w(), e);
    t.w().runFrame(0.02f);
    EXPECT_TRUE(in.keyDown("Escape"));
    EXPECT_TRUE(in.buttonDown("Cancel"));
    t.w().runFrame(0.02f);
    EXPECT_FALSE(in.keyDown("Escape"));
    // No release has come, so the key stays held even without further events.
    EXPECT_TRUE(in.key("Escape"));
    // The release shows after the next frame, with keyUp and buttonUp, so code waiting for either
    // still gets it.
    in.releaseAll();  // the window lost focus
    t.w().runFrame(0.02f);
    EXPECT_TRUE(in.keyUp("Escape"));
    EXPECT_TRUE(in.buttonUp("Cancel"));
    // A pad that was never connected is ignored.
    SDL_Event b{};
    b.type = SDL_CONTROLLERBUTTONDOWN;
    // No pad with this id was ever opened, so its button must not reach the state.
    b.cbutton.which = 7;
    b.cbutton.button = SDL_CONTROLLER_BUTTON_A;
    handleSdlEvent(t.w(), b);
    t.w().runFrame(0.02f);
    EXPECT_FALSE(in.gamepadButton("PadA"));
    EXPECT_EQ(in.gamepadCount(), 0);
}

// A virtual pad through SDL's game controller layer: plugged in, pressed, moved and pulled out.
TEST(DeviceEvents, GamepadsCanBePluggedInAndOutWhileRunning) {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    testing_support::TestWorld t;
    install(t.w(), true);
    Input& in = *Input::of(t.w());
    // One turn of the main loop. The update makes SDL queue events for what changed on the virtual
    // pad, the loop hands them to the input module, and only then does the frame make them
    // visible.
    auto pump = [&] {
        SDL_GameControllerUpdate();
        SDL_Event e;
        while (SDL_PollEvent(&e)) handleSdlEvent(t.w(), e);
        t.w().runFrame(0.02f);
    };
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The test's own handle, needed to set buttons and axes on the virtual device.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_TRUE(stick) << SDL_GetError();
    // Delivers the event that a pad was added, so the module knows it before anything is pressed.
    pump();
    EXPECT_EQ(in.gamepadCount(), 1);

    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_B, 1);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTX, 32767);
    SDL_JoystickSetVirtualAxis(stick, SDL_CONTROLLER_AXIS_LEFTY, -32768);  // pushed up
    pump();
    EXPECT_TRUE(in.gamepadButtonDown("PadB"));
    EXPECT_TRUE(in.buttonDown("Cancel"));
    EXPECT_NEAR(in.axisRaw("Horizontal"), 1.0f, 1e-4);
    // SDL counts downward as positive, so the lowest value, -32768, has to come out as +1 for up.
    EXPECT_NEAR(in.gamepadAxis("LeftY"), 1.0f, 1e-4);
    EXPECT_GT(in.axis("Vertical"), 0.99f);

    // The stick is still pushed and B still pressed here, so the releases checked below come from
    // pulling the pad out.
    SDL_JoystickClose(stick);
    SDL_JoystickDetachVirtual(index);
    pump();
    EXPECT_TRUE(in.buttonUp("Cancel"));  // what it held goes up with it
    EXPECT_EQ(in.axisRaw("Horizontal"), 0);
    pump();
    EXPECT_EQ(in.gamepadCount(), 0);
    // Balances the SDL_InitSubSystem call at the top, since SDL counts how often a subsystem was
    // started.
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}
