#pragma once
// Turns the sky: sets the sky pass's "_Rotation" to game time × RotationPerSecond degrees (an angle,
// not a step) every frame while rotate holds. The sky is a full-screen pass (shaders/sky.frag draws a
// sky behind what the camera drew, turned by "_Rotation"); by default the first on this object.

#include "engine/core/Registry.h"
#include "engine/render/ScreenEffect.h"

namespace bramko {

class SkyboxRotater : public engine::Behaviour {
public:
    /// Degrees per second of game time.
    float RotationPerSecond = 1;
    bool rotate = false;
    /// The sky's pass; found on this object on the first frame when not set.
    engine::Ref<engine::render::ScreenEffect> sky;

    void ToggleSkyboxRotation() { rotate = !rotate; }

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
