#pragma once
// A laser barrier in a boss arena: off (its idle picture, no collider, no animation) until a boss
// switches it on.

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace bramko {

class My_Lazer : public engine::Behaviour {
public:
    /// Switched on at its first frame.
    bool on_start = false;
    /// Sounds at every switch, on and off.
    std::shared_ptr<engine::audio::AudioClip> laser_sound;

    void _Lazer_On_Off(bool b);

    void onFirstFrame() override;

    /// The picture it showed at its first frame, shown again whenever it goes off.
    const std::shared_ptr<engine::render::Sprite>& idleSprite() const { return idle; }

    static void registerType(engine::Registry& r);

private:
    /// The box collider and the animator follow the switch.
    void setParts(bool on);

    std::shared_ptr<engine::render::Sprite> idle;
};

}  // namespace bramko
