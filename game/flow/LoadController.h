#pragma once
// The loader scene between levels: on its first frame it records itself as the level to continue,
// wipes the stored checkpoint and the flying level's objects, and loads its level from the start.

#include <string>

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"

namespace bramko {

class LoadController : public engine::Behaviour {
public:
    /// The level this loader leads into.
    std::string scene_name;
    /// Kept for the scene's layout; not read.
    engine::Ref<engine::GameObject> Button, SliderLoad, Bramko;
    /// The loading bar.
    engine::Ref<engine::ui::Slider> slider;

    /// Loads scene_name asynchronously, the bar following the progress.
    void LoadScene();

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);

private:
    [[maybe_unused]] float wait_time = 0;  // not used
};

}  // namespace bramko
