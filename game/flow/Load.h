#pragma once
// A loading screen for a button: shows its panel and loads a scene by build index, the bar following
// the progress.

#include "engine/core/Registry.h"
#include "engine/ui/Slider.h"

namespace bramko {

class Load : public engine::Behaviour {
public:
    /// Shown when the load starts.
    engine::Ref<engine::GameObject> loadingScreen;
    engine::Ref<engine::ui::Slider> slider;

    void LoadLevel(int sceneIndex);

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
