/*
 * Turns keys, mouse strokes and touches into the static direction events. Each frame onFrame reads
 * the arrow keys, then runs either the swipe pair or the tap detector, depending on mobileInput.
 * Both swipe detectors write the same firstTouch and lastTouch and leave the decision to Classify.
 * Directions from every source end in Direction, which applies the block flag.
 */
#include "game/framework/input/InputManager.h"

#include <cmath>

#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "game/framework/core/Debugger.h"

namespace OrvexEngine {

namespace {

engine::Vec3 At(engine::Vec2 p) { return {p.x, p.y, 0}; }

}  // namespace

void InputManager::SetMobileInputType(MobileInput type) {
    if (InputManager* m = Instance()) m->mobileInput = type;
}

// Worked out once, so a later change of screen height leaves the threshold alone. A height of 1080
// gives 216 pixels.
void InputManager::onCreate() { dragDistance = DragDistanceFor(engine::platform::Screen::height(world())); }

void InputManager::_OnTouchScreen() {
    if (OnTouchScreen.HasSubscribers()) OnTouchScreen.Invoke();
}

// The screen event goes out before the flag is read, so a subscriber that sets BLOCK_INPUT there
// also holds back the direction that follows.
void InputManager::Direction(const Utils::Event<>& e) {
    _OnTouchScreen();
    if (e.HasSubscribers() && !BLOCK_INPUT) e.Invoke();
}

void InputManager::_OnTouchLeft() { Direction(OnTouchLeft); }
void InputManager::_OnTouchRight() { Direction(OnTouchRight); }
void InputManager::_OnTouchUp() { Direction(OnTouchUp); }
void InputManager::_OnTouchDown() { Direction(OnTouchDown); }

void InputManager::onFrame() {
    if (BLOCK_INPUT) return;
    engine::input::Input* in = engine::input::Input::of(world());
    if (!in) return;
    if (in->mouseButtonDown(0)) _OnTouchScreen();
    // One arrow at most counts per frame; with several pressed together, left wins, then right,
    // then up.
    if (in->keyDown("LeftArrow"))
        _OnTouchLeft();
    else if (in->keyDown("RightArrow"))
        _OnTouchRight();
    else if (in->keyDown("UpArrow"))
        _OnTouchUp();
    else if (in->keyDown("DownArrow"))
        _OnTouchDown();
    if (mobileInput == MobileInput::SWIP) {
        SwipDetection();
        MouseSwipe();
    } else {
        TapDetection();
    }
}

bool InputManager::Classify() {
    const float dx = lastTouch.x - firstTouch.x, dy = lastTouch.y - firstTouch.y;
    // One axis must exceed the threshold strictly: with 216, a stroke of exactly 216 pixels is no
    // swipe and 217 is.
    if (!(std::abs(dx) > dragDistance || std::abs(dy) > dragDistance)) return false;
    // The longer axis decides, and a tie counts as vertical: (300, 300) is an up swipe, (300,
    // -200) a right one.
    if (std::abs(dx) > std::abs(dy)) {
        if (dx > 0) {
            Debugger::Log("Right Swipe");
            _OnTouchRight();
        } else {
            Debugger::Log("Left Swipe");
            _OnTouchLeft();
        }
    } else if (dy > 0) {
        _OnTouchUp();
    } else {
        Debugger::Log("Down Swipe");
        _OnTouchDown();
    }
    return true;
}

void InputManager::SwipDetection() {
    engine::input::Input* in = engine::input::Input::of(world());
    for (const engine::input::Touch& touch : in->touches()) {
        using engine::input::TouchPhase;
        if (touch.phase == TouchPhase::Began) {
            firstTouch = lastTouch = At(touch.position);
        } else if (touch.phase == TouchPhase::Moved) {
            touchPositions.push_back(At(touch.position));
        } else if (touch.phase == TouchPhase::Ended) {
            lastTouch = At(touch.position);
            // The first swipe recognised ends the scan for this frame; a stroke that was too short
            // lets the next touch be looked at.
            if (Classify()) return;
        }
    }
}

void InputManager::MouseSwipe() {
    // The mouse device alone: a finger already counted as a touch.
    engine::input::Input* in = engine::input::Input::of(world());
    if (in->realMouseButtonDown(0)) {
        firstTouch = lastTouch = At(in->realMousePosition());
        // A release is judged only after a press seen here, so firstTouch belongs to the same
        // stroke.
        mMouseTracking = true;
    } else if (mMouseTracking && in->realMouseButtonUp(0)) {
        mMouseTracking = false;
        lastTouch = At(in->realMousePosition());
        Classify();
    }
}

void InputManager::TapDetection() {
    engine::input::Input* in = engine::input::Input::of(world());
    // The count is tested first because front() on an empty list is undefined. Only the first
    // touch matters, and only in the frame it begins.
    if (in->touchCount() < 1 || in->touches().front().phase != engine::input::TouchPhase::Began) return;
    const bool landscapeLeft =
        engine::platform::Screen::orientation(world()) == engine::platform::Orientation::LandscapeLeft;
    // On a width of 1920, x = 959 is the left half and x = 960 the right. The halves mean left and
    // right in LandscapeLeft, down and up in any other orientation.
    const float half = float(engine::platform::Screen::width(world())) * 0.5f;
    if (in->touches().front().position.x < half) {
        if (landscapeLeft)
            _OnTouchLeft();
        else
            _OnTouchDown();
    } else if (landscapeLeft) {
        _OnTouchRight();
    } else {
        _OnTouchUp();
    }
}

void InputManager::registerType(engine::Registry& r) {
    r.add<InputManager>("InputManager", "framework")
        .field("BLOCK_INPUT", &InputManager::BLOCK_INPUT)
        .field("mobileInput", &InputManager::mobileInput)
        .field("firstTouch", &InputManager::firstTouch)
        .field("lastTouch", &InputManager::lastTouch)
        .field("dragDistance", &InputManager::dragDistance)
        .op("OnGameStarted", &InputManager::OnGameStarted)
        .op("OnGameEnded", &InputManager::OnGameEnded);
}

}  // namespace OrvexEngine
