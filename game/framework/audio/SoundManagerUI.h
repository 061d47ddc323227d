#pragma once
// The sound settings of a panel: two volume sliders and, when the panel has them, the music and effect
// switches, set from the sound manager's stored values on the first frame and driving it from then on.

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"

namespace OrvexEngine {

class SoundManagerUI : public engine::Behaviour {
public:
    engine::Ref<engine::ui::Slider> musicSlider;
    engine::Ref<engine::ui::Slider> effectSlider;
    /// May be unset.
    engine::Ref<engine::ui::Toggle> musicToggle;
    engine::Ref<engine::ui::Toggle> effectToggle;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine
