#pragma once
// Raw input as five events any part of the game can subscribe to: a touch anywhere on the screen and
// the four directions. Every frame the primary mouse button and the arrow keys raise them; on touch
// screens a swipe detector (mode SWIP, which also reads mouse drags on the desktop) or a tap detector
// (mode TAP: the screen's halves) raises the directions. Every direction is preceded by a screen touch.
//
// A menu that turns its panels with swipes: SetMobileInputType(MobileInput::SWIP), then subscribe to
// OnTouchLeft / OnTouchRight when its panel is enabled and take the ids off when it is disabled (the
// events are static and outlive scenes).

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "game/framework/core/Singleton.h"
#include "game/framework/utils/Event.h"

namespace OrvexEngine {

enum class MobileInput { SWIP = 0, TAP = 1 };

class InputManager : public Singleton<InputManager> {
public:
    /// Share of the screen's height a swipe must cover, in percent.
    static constexpr int kDragPercent = 20;

    static inline Utils::Event<> OnTouchLeft;
    static inline Utils::Event<> OnTouchRight;
    static inline Utils::Event<> OnTouchUp;
    static inline Utils::Event<> OnTouchDown;
    static inline Utils::Event<> OnTouchScreen;

    /// While true nothing is raised by the frame step, and directions are suppressed.
    bool BLOCK_INPUT = false;
    MobileInput mobileInput = MobileInput::TAP;
    /// Screen pixels (y up) where the tracked touch began and ended.
    engine::Vec3 firstTouch;
    engine::Vec3 lastTouch;
    /// Pixels a swipe must exceed, from the screen height at creation.
    float dragDistance = 0;
    /// Every position reported while a touch moved.
    std::vector<engine::Vec3> touchPositions;

    static void SetMobileInputType(MobileInput type);
    /// (height × 20) / 100 in whole pixels.
    static float DragDistanceFor(int screenHeight) { return float(screenHeight * kDragPercent / 100); }

    /// Menus and scenes block and free the events through these.
    void OnGameStarted() { BLOCK_INPUT = false; }
    void OnGameEnded() { BLOCK_INPUT = true; }

    static void registerType(engine::Registry& r);

protected:
    void onCreate() override;
    void onFrame() override;

private:
    void _OnTouchScreen();
    void _OnTouchLeft();
    void _OnTouchRight();
    void _OnTouchUp();
    void _OnTouchDown();
    void Direction(const Utils::Event<>& e);
    /// True when the stroke from firstTouch to lastTouch was a swipe (and raised its direction).
    bool Classify();
    void SwipDetection();
    void TapDetection();
    void MouseSwipe();
    bool mMouseTracking = false;
};

}  // namespace OrvexEngine

namespace engine {
template <>
struct EnumNames<OrvexEngine::MobileInput> {
    static constexpr const char* const kNames[] = {"SWIP", "TAP"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 2;
};
}  // namespace engine
