#pragma once
// The device's back key (Escape, or the gamepad's Back): counts presses inside windows of
// resetInterval game seconds and runs the action on every press. The two ready actions are
// press-again-to-quit and press-again-to-go-to-a-scene, each hinting with a toast on the first press.
//
// An action belongs to the scene that set it: in any other scene a press does nothing, so the menu's
// "press again to quit" never reaches a level (where the back key pauses). A scene sets its action in
// data with onBack; a later scene's manager hands its settings over to the one that serves.

#include <functional>
#include <string>

#include "engine/core/Registry.h"
#include "game/framework/core/Scene.h"
#include "game/framework/core/Singleton.h"

namespace OrvexEngine {

/// The action a scene gives the back key in its data.
enum class BackAction { None = 0, Exit = 1, LoadLevel = 2 };

class BackButtonManager : public Singleton<BackButtonManager> {
public:
    static constexpr const char* kExitHint = "Press again to Quit !";
    /// GUI units of the box drawn when showText holds.
    static constexpr float kBoxWidth = 200, kBoxHeight = 30, kBoxFromBottom = 100, kBoxHalfWidth = 100;

    bool showText = false;
    int backClickCount = 0;
    std::string text;
    /// Seconds of game time per counting window.
    float resetInterval = 5;
    /// Game time at which the current window ends.
    float time = 0;
    std::function<void()> action;

    /// Set up from data: the action, the scene it loads and its hint.
    BackAction onBack = BackAction::None;
    Scene level;
    std::string message;

    const std::function<void()>& Action() const { return action; }
    void Action(std::function<void()> a);

    static int GetClickCount();
    static void SetAction(std::function<void()> action);
    /// Press again to quit (the message is not shown: the hint is always kExitHint); a new window starts.
    static void SetActionExit(const std::string& message);
    /// Press again to load level, with message as the first press's hint.
    static void SetActionLoadLevel(const std::string& level, const std::string& message);

    static void registerType(engine::Registry& r);

protected:
    void onCreate() override;
    void onFrame() override;
    void onGui() override;

private:
    static bool BackPressed();
    void StartWindow();
    void Install(BackAction what, const std::string& scene, const std::string& hint);
    void TakeOver(const BackButtonManager& sceneManager);
    /// The scene whose action this is.
    std::string mActionScene;
};

}  // namespace OrvexEngine

namespace engine {
template <>
struct EnumNames<OrvexEngine::BackAction> {
    static constexpr const char* const kNames[] = {"None", "Exit", "LoadLevel"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 3;
};
}  // namespace engine
