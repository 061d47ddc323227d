#pragma once
// The one-shot routed through the "Master" group of the "volume" mixer (button hover sounds).

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class My_PlayClip : public engine::Behaviour {
public:
    /// As My_Play_Sound::PlayClip, with the source's output sent to the first group of the resource
    /// mixer "volume" whose path contains "Master" (straight out when there is none).
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
