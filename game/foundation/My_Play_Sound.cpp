/*
 * Plays a clip once at a point, on an object that removes itself, so callers keep no handle and
 * overlapping sounds each get their own source.
 */
#include "game/foundation/My_Play_Sound.h"

#include "engine/audio/AudioSource.h"

namespace bramko {

void My_Play_Sound::PlayClip(engine::World& w, const std::shared_ptr<engine::audio::AudioClip>& clipToPlay,
                             engine::Vec3 posToPlay, int clipPriority) {
    (void)clipPriority;
    // Must precede the length call below, which needs a clip.
    if (!clipToPlay) return;
    engine::GameObject& player = w.createObject(kAudioPlayerName);
    player.transform().setPosition(posToPlay);
    auto* source = player.addComponent<engine::audio::AudioSource>();
    source->clip = clipToPlay;
    source->play();
    w.destroy(&player, float(clipToPlay->length()));
}

void My_Play_Sound::registerType(engine::Registry& r) { r.add<My_Play_Sound>("My_Play_Sound", "game"); }

}  // namespace bramko
