/*
 * Forwards a sound source's calls to the world's AudioSystem, which tracks what is playing; the
 * component holds no playing state of its own. Actions reach the system through a helper that logs
 * when none is installed, while queries look it up quietly and answer false or 0. Enabling and
 * disabling the component start and stop its sound, and a registration function exposes its
 * settings and basic actions by name.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine::audio {

// Returns null when no audio subsystem is installed, so callers must check the result; the warning
// is logged on each such call.
AudioSystem* AudioSource::system() const {
    AudioSystem* s = world().subsystem<AudioSystem>();
    if (!s)
        log::warn("{}: no audio subsystem is installed; the sound source stays silent", gameObject().name);
    return s;
}

void AudioSource::play() {
    if (auto* s = system()) s->play(*this);
}
void AudioSource::stop() {
    if (auto* s = system()) s->stop(*this);
}
void AudioSource::pause() {
    if (auto* s = system()) s->setPaused(*this, true);
}
void AudioSource::resume() {
    if (auto* s = system()) s->setPaused(*this, false);
}
void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& c, float volumeScale) {
    if (auto* s = system()) s->playOneShot(*this, c, volumeScale);
}
bool AudioSource::isPlaying() const {
    auto* s = world().subsystem<AudioSystem>();
    return s && s->isPlaying(*this);
}
bool AudioSource::isPaused() const {
    auto* s = world().subsystem<AudioSystem>();
    return s && s->isPaused(*this);
}
float AudioSource::time() const {
    auto* s = world().subsystem<AudioSystem>();
    return s ? float(s->time(*this)) : 0.0f;
}
void AudioSource::setTime(float seconds) {
    if (auto* s = system()) s->setTime(*this, seconds);
}

void AudioSource::onEnable() {
    if (playOnEnable && clip) play();
}

// Looks the subsystem up directly rather than through system(), so switching a source off without
// audio logs nothing.
void AudioSource::onDisable() {
    if (auto* s = world().subsystem<AudioSystem>()) s->stop(*this);
}

void registerAudioSource(Registry& r) {
    r.add<AudioSource>("AudioSource", "audio")
        .field("clip", &AudioSource::clip)
        .field("volume", &AudioSource::volume)
        .field("pitch", &AudioSource::pitch)
        .field("loop", &AudioSource::loop)
        .field("playOnEnable", &AudioSource::playOnEnable)
        .field("mute", &AudioSource::mute)
        .field("outputGroup", &AudioSource::outputGroup)
        .op("play", &AudioSource::play)
        .op("stop", &AudioSource::stop)
        .op("pause", &AudioSource::pause)
        .op("resume", &AudioSource::resume);
}

}  // namespace engine::audio
