/*
 * Hands the panel's sliders and switches to SoundManager on the first frame, and registers the
 * same four references as fields of the component.
 */
#include "game/framework/audio/SoundManagerUI.h"

#include "game/framework/audio/SoundManager.h"

namespace OrvexEngine {

void SoundManagerUI::onFirstFrame() {
    // A toggle left unset is passed on as null.
    SoundManager::AddListeners(musicToggle.get(), musicSlider.get(), effectToggle.get(), effectSlider.get());
}

void SoundManagerUI::registerType(engine::Registry& r) {
    r.add<SoundManagerUI>("SoundManagerUI", "framework")
        .field("musicSlider", &SoundManagerUI::musicSlider)
        .field("effectSlider", &SoundManagerUI::effectSlider)
        .field("musicToggle", &SoundManagerUI::musicToggle)
        .field("effectToggle", &SoundManagerUI::effectToggle);
}

}  // namespace OrvexEngine
