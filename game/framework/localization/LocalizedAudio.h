#pragma once
// Plays the audio clip of one key of the localization store once, at the world origin, on request
// (a button or an animation event calls Play).

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace OrvexEngine::Localization {

class LocalizedAudio : public engine::Behaviour {
public:
    /// Empty: no key was set.
    std::string key;
    /// The clip the last Play found.
    std::shared_ptr<engine::audio::AudioClip> clip;

    void Play();

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine::Localization
