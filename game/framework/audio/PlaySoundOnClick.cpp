/*
 * Hooks a click listener onto the button beside it on the first frame. Each click then looks up
 * the audio system afresh and plays the clip at the origin.
 */
#include "game/framework/audio/PlaySoundOnClick.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace OrvexEngine {

void PlaySoundOnClick::onFirstFrame() {
    auto* button = gameObject().getComponent<engine::ui::Button>();
    // Without a button there is nothing to hook, so the component logs this and stays silent.
    if (!button) {
        engine::log::error("{}: PlaySoundOnClick needs a button on its object", gameObject().name);
        return;
    }
    // The listener may outlive this component, so it checks the reference at each click.
    engine::Ref<PlaySoundOnClick> self = this;
    button->onClick.add([self] {
        // Whatever the effect switch and volume: the click is the button's own voice.
        if (PlaySoundOnClick* p = self.get())
            if (auto* audio = p->world().subsystem<engine::audio::AudioSystem>())
                audio->playAt(p->world(), p->clip, {0, 0, 0});
    });
}

void PlaySoundOnClick::registerType(engine::Registry& r) {
    r.add<PlaySoundOnClick>("PlaySoundOnClick", "framework").field("clip", &PlaySoundOnClick::clip);
}

}  // namespace OrvexEngine
