#pragma once
// The player's full-screen look: puts every look on the scene's camera, switches on the chosen one,
// keeps the UI drawn through the camera (so the look covers it) or, for looks that move pixels, over
// it (so buttons stay where they are), and keeps the choice under "_Dropdown_Effects". It outlives
// scene loads and sets itself up again on each new scene's camera and canvas.

#include <string_view>

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/ScreenEffect.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "game/flow/PauseMenu.h"

namespace bramko {

class My_Camera_Effects : public engine::Behaviour {
public:
    engine::Ref<engine::render::Camera> _camera;
    engine::Ref<engine::ui::Canvas> _canvas;
    /// Set by My_Camera_Effects_Dropdown; may stay empty.
    engine::Ref<engine::ui::Dropdown> dropdown;
    /// The chosen look, 0 (none) to 24.
    int value = 0;
    engine::Ref<PauseMenu> pause_menu;

    /// Applies the choice (the dropdown's, when there is one) and stores it.
    void ChangeDropDown();
    /// Switches every look on the camera off.
    void _OffAll();
    /// Canvas drawn over the picture while a look that moves pixels is on; companions follow theirs.
    void _Check();

    void onFirstFrame() override;
    void onFrame() override;
    void onSceneLoaded(std::string_view sceneName) override;

    /// Choices: 0 (none) to this.
    static constexpr int kLastChoice = 24;
    /// The choice on a first run, before anything is stored (the arcade screen).
    static constexpr int kFirstRunChoice = 18;
    /// The gamepad button that steps through the looks while paused.
    static constexpr int kCycleButton = 2;

    /// The shader of the look that choice switches on ("" for 0 or out of range).
    static std::string_view shaderOf(int choice);
    /// Whether that shader moves pixels (the UI is drawn over it then).
    static bool distorts(std::string_view shader);

    static void registerType(engine::Registry& r);

private:
    void setUp();
    engine::render::ScreenEffect* look(std::string_view shader) const;
    void setLook(std::string_view shader, bool on);
    bool isOn(std::string_view shader) const;
    void drawCanvasThroughCamera();
    bool started_ = false;
};

}  // namespace bramko
