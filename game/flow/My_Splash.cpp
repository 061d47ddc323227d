/*
 * Restores the stored settings and volume on the first frame, then advances one timer that is both
 * the group's alpha and the trigger for loading the menu.
 */
#include "game/flow/My_Splash.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/World.h"
#include "engine/ui/UiGroup.h"
#include "game/flow/SettingsStore.h"
#include "game/foundation/Names.h"

namespace bramko {

namespace {
constexpr float kFadeRate = 0.5f;  // alpha per game second: two seconds to full
}

void My_Splash::onFirstFrame() {
    settings::applyStored(world());
    engine::audio::AudioListener::setVolume(world(), settings::storedVolume(world()));
}

void My_Splash::onFrame() {
    time += world().time().frameTime * kFadeRate;
    if (auto* group = gameObject().getComponent<engine::ui::UiGroup>()) group->alpha = time;
    // The flag keeps later frames from requesting the scene again while this component still runs.
    if (time >= 1 && !b) {
        world().loadScene(scenes::Menu);
        b = true;
    }
}

void My_Splash::registerType(engine::Registry& r) { r.add<My_Splash>("My_Splash", "game"); }

}  // namespace bramko
