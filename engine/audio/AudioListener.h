#pragma once
// The listener: the place sounds are heard from, and the master volume of everything.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine {
class World;
}

namespace engine::audio {

class AudioListener : public Behaviour {
public:
    /// The master volume, 0..1, for the whole world (there is one, whichever listener sets it).
    static float volume(World& w);
    static void setVolume(World& w, float v);
    /// The same on the world running on this thread.
    static float volume();
    static void setVolume(float v);

    float masterVolume() const;
    void setMasterVolume(float v);
};

void registerAudioListener(Registry& r);

}  // namespace engine::audio
