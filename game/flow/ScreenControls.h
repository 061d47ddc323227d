#pragma once
// The on-screen controls of a level as the player set them up: their size and opacity from the
// settings, hidden while a keyboard or a pad is in use (so they do not cover the play field on a
// desktop), and shown again at the first touch. Hidden controls still work: the keys they carry
// move the hero.

#include <vector>

#include "engine/core/Registry.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"

namespace bramko {

class ScreenControls : public engine::Behaviour {
public:
    static constexpr float kStickInUse = 0.5f;  // stick travel that counts as using the pad

    bool shown() const { return shown_; }
    /// Size and opacity from the store again (after the settings changed them).
    void _Apply();

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    struct Control {
        engine::Ref<engine::ui::UiRect> rect;
        engine::Ref<engine::ui::UiGroup> group;
        engine::Vec2 size;
    };
    void show(bool on);
    std::vector<Control> controls_;
    bool shown_ = true;
};

}  // namespace bramko
