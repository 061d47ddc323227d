/*
 * Plays a clip once on an object of its own, routed through the mixer. The player is separate from
 * this component's object, so it sounds at the given position.
 */
#include "game/foundation/My_PlayClip.h"

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/foundation/My_Play_Sound.h"
#include "game/foundation/Names.h"

namespace bramko {

void My_PlayClip::PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay,
                           engine::Vec3 posToPlay, int clipPriority) {
    (void)clipPriority;
    // Comes first because the clip's length is read below, and so that no player is made for
    // nothing.
    if (!clipToPlay) return;
    engine::World& w = world();
    std::string error;
    auto mixer = w.assets().load<engine::audio::AudioMixer>(std::string(resources::VolumeMixer), error);
    // A failed load is only logged: the clip still plays, without an output group.
    if (!mixer) engine::log::error("My_PlayClip: mixer '{}': {}", resources::VolumeMixer, error);

    engine::GameObject& player = w.createObject(kAudioPlayerName);
    player.transform().setPosition(posToPlay);
    auto* source = player.addComponent<engine::audio::AudioSource>();
    if (mixer) {
        auto groups = mixer->findMatchingGroups(resources::MasterGroup);
        if (!groups.empty()) source->outputGroup = groups.front();
    }
    source->clip = clipToPlay;
    source->play();
    // The clip's length sets the player's life: a 1.5 second clip keeps it for 1.5 seconds.
    w.destroy(&player, float(clipToPlay->length()));
}

void My_PlayClip::registerType(engine::Registry& r) { r.add<My_PlayClip>("My_PlayClip", "game"); }

}  // namespace bramko
