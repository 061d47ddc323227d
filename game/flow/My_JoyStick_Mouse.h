#pragma once
// Drives the menus with a pad through the pointer: the stick moves the pointer in steps, "Submit"
// clicks where it stands (at most once per fireRate), the pad hints show once the pad is used, and
// the pad's X and B step the settings' quality and resolution while the options are open.

#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Registry.h"
#include "engine/ui/Dropdown.h"
#include "game/flow/PauseMenu.h"

namespace bramko {

class My_JoyStick_Mouse : public engine::Behaviour {
public:
    static constexpr float kStickStep = 0.5f;  // stick travel that counts as one step of direction

    /// The stick direction per axis, -1, 0 or 1: from the scene or its animations, or from the pad's
    /// right stick when read_stick is set.
    int x = 0, y = 0;
    /// Reads x and y from the pad's right stick each frame.
    bool read_stick = false;
    /// Pointer pixels per step and unit of direction.
    int sens = 18;
    /// Where the pointer was last put, screen pixels (y down).
    int mousePos_X = 0, mousePos_Y = 0;
    bool first_start = false;
    engine::Ref<PauseMenu> pause_menu;
    /// The settings' options panel.
    engine::Ref<engine::GameObject> menu_options;
    /// Pad hints.
    engine::Ref<engine::GameObject> joy_x, joy_y;
    std::vector<engine::Ref<engine::GameObject>> submit_info;
    /// Switched off in pad mode.
    engine::Ref<engine::ui::Dropdown> dropdown;
    /// Game seconds between two clicks at least.
    float fireRate = 1;
    float nextFire = 0;
    /// Entry 1 is the pad look given to animator.
    std::vector<std::shared_ptr<engine::anim::AnimatorController>> animators;
    engine::Ref<engine::anim::Animator> animator;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    void centre();
    void movePointer();
    engine::GameObject* effectsHint() const;
    [[maybe_unused]] int _x = 0, _y = 0;  // not used
    [[maybe_unused]] engine::Vec2 _pos;   // not used
};

}  // namespace bramko
