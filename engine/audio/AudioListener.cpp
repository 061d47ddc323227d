/*
 * Forwards the master volume to a world's AudioSystem and keeps no value itself, so all listeners
 * in one world read and set the same volume. The overloads without a world look up the current
 * one, and the member methods use the component's own. Without a world or an audio system, reading
 * gives 1 and setting only logs a warning.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::audio {

float AudioListener::volume(World& w) {
    auto* s = w.subsystem<AudioSystem>();
    return s ? s->masterVolume() : 1.0f;
}

void AudioListener::setVolume(World& w, float v) {
    if (auto* s = w.subsystem<AudioSystem>())
        s->setMasterVolume(v);
    else
        log::warn("master volume {} is ignored: no audio subsystem is installed", v);
}

float AudioListener::volume() {
    World* w = World::current();
    return w ? volume(*w) : 1.0f;
}

void AudioListener::setVolume(float v) {
    if (World* w = World::current())
        setVolume(*w, v);
    else
        log::warn("master volume {} is ignored: no world is running", v);
}

float AudioListener::masterVolume() const { return volume(world()); }
void AudioListener::setMasterVolume(float v) { setVolume(world(), v); }

void registerAudioListener(Registry& r) {
    // The volume belongs to the world, not to the component: it is not part of the component's data.
    r.add<AudioListener>("AudioListener", "audio").op("setMasterVolume", &AudioListener::setMasterVolume);
}

}  // namespace engine::audio
