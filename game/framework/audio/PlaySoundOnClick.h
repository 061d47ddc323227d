#pragma once
// Plays a clip at full volume whenever the button on its own object is clicked.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace OrvexEngine {

class PlaySoundOnClick : public engine::Behaviour {
public:
    std::shared_ptr<engine::audio::AudioClip> clip;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace OrvexEngine
