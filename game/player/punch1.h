#pragma once
// The fist on the head-butt's damage area: every new contact while the area is open hits.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"

namespace bramko {

class punch1 : public engine::Behaviour {
public:
    int damage = 0;
    std::shared_ptr<engine::audio::AudioClip> punch;

    void onTriggerBegin(const engine::Contact& c) override;
    /// The fist's one-shot: nothing at all while `punch` is unset; logs "punch" after playing.
    void PlayClip(const std::shared_ptr<engine::audio::AudioClip>& clipToPlay, engine::Vec3 posToPlay,
                  int clipPriority);

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
