#pragma once
// Draws one immediate-mode button in a fixed design space (1600 x 1050), scaled to the real screen.

#include "engine/core/Registry.h"

namespace bramko {

class Ekran : public engine::Behaviour {
public:
    static constexpr engine::Vec2 kDesign{1600, 1050};  // design resolution, GUI units
    static constexpr float kButtonX = 45, kButtonSize = 40;

    /// The design resolution, set on the first frame.
    engine::Vec2 screen;
    /// The button's top, design units.
    float Position = 0;

    void onFirstFrame() override { screen = kDesign; }
    void onGui() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
