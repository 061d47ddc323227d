#pragma once
// The positional one-shot: every component that plays a sound at a place calls this one helper.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/World.h"

namespace bramko {

class My_Play_Sound : public engine::Behaviour {
public:
    /// Makes a parentless "MyAudioPlayer" object at posToPlay in the current scene, plays clipToPlay
    /// on a fresh audio source and destroys the object after the clip's length (game seconds).
    /// clipPriority is accepted and not used. No clip: nothing is made.
    static void PlayClip(engine::World& w, const std::shared_ptr<engine::audio::AudioClip>& clipToPlay,
                         engine::Vec3 posToPlay, int clipPriority);

    static void registerType(engine::Registry& r);
};

/// The object name of every one-shot player.
inline constexpr const char* kAudioPlayerName = "MyAudioPlayer";

}  // namespace bramko
