#pragma once
// The alternative camera: centres the view smoothly on its target, a little above it.

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"

namespace bramko {

class newcam : public engine::Behaviour {
public:
    /// Smoothing time in seconds.
    float dampTime = 0.15f;
    /// Smoothing state, units/s.
    engine::Vec3 velocity;
    engine::Ref<engine::Transform> target;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::render::Camera> cam;
};

/// Moves current toward target as a critically damped spring reaching it in about smoothTime
/// seconds; velocity carries the spring's state from call to call.
engine::Vec3 smoothDamp(engine::Vec3 current, engine::Vec3 target, engine::Vec3& velocity, float smoothTime,
                        float frameTime);

}  // namespace bramko
