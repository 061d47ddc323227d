#pragma once
// The turret the zip boss brings out in its second phase: while it is on it fires a boss shot from
// its muzzle (its first child) every second, with a set launch impulse.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/core/Task.h"

namespace bramko {

class My_Enemy_Zip_Turret : public engine::Behaviour {
public:
    /// Game seconds between shots, the first one after switching on.
    static constexpr float kFireInterval = 1;

    std::shared_ptr<engine::audio::AudioClip> fire_sound;
    /// Launch impulse given to its shots, newton-seconds.
    engine::Vec2 conner_poss;

    void onEnable() override;

    static void registerType(engine::Registry& r);

private:
    engine::Task fireLoop();
    void fire();
};

}  // namespace bramko
