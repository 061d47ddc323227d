/*
 * Gives a button its sounds, each played by a short-lived player object and not by the source on
 * the button. The first frame hooks two click listeners, so a click plays both clips, while a
 * pointer entering plays only the hover one.
 */
#include "game/foundation/ButtonSound.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "game/foundation/My_PlayClip.h"
#include "game/foundation/My_Play_Sound.h"

namespace bramko {

engine::ui::Button* ButtonSound::button() const { return gameObject().getComponent<engine::ui::Button>(); }

engine::audio::AudioSource* ButtonSound::sourse() const {
    return gameObject().getComponent<engine::audio::AudioSource>();
}

void ButtonSound::onFirstFrame() {
    auto* source = gameObject().addComponent<engine::audio::AudioSource>();
    source->clip = sound;
    source->playOnEnable = false;
    // The listeners belong to the button, so they hold a reference they can test in case this
    // component goes first.
    engine::Ref<ButtonSound> self(this);
    // Without a button there are no click sounds, but onPointerEnter still reaches Hover.
    if (engine::ui::Button* b = button()) {
        b->onClick.add([self] {
            if (self) self->PlayClip(self->sound, self->transform().position(), 0);
        });
        b->onClick.add([self] {
            if (self) self->Hover();
        });
    }
    // From here on the source plays the hover sound whenever the button shows again.
    source->clip = mouse;
    source->playOnEnable = true;
}

void ButtonSound::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay,
                           engine::Vec3 posToPlay, int clipPriority) {
    My_Play_Sound::PlayClip(world(), clipToPlay, posToPlay, clipPriority);
}

void ButtonSound::Hover() {
    gameObject().addComponent<My_PlayClip>()->PlayClip(mouse, transform().position(), 0);
}

void ButtonSound::registerType(engine::Registry& r) {
    r.add<ButtonSound>("ButtonSound", "game")
        .field("sound", &ButtonSound::sound)
        .field("mouse", &ButtonSound::mouse);
}

}  // namespace bramko
