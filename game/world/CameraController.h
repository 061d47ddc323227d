#pragma once
// Follows the hero horizontally inside the level's bounds and keeps the unseen left wall at the left
// edge of the view, so the hero cannot walk back out of it.

#include "engine/core/Registry.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"

namespace bramko {

class CameraController : public engine::Behaviour {
public:
    /// The rectangle the view must stay inside horizontally.
    engine::Ref<engine::physics::BoxCollider> cameraBounds;
    /// Follow the hero; otherwise the camera keeps its own x (still clamped).
    bool isFollowing = false;
    /// The wall kept at the left edge of the view.
    engine::Ref<engine::GameObject> LeftBorder;
    /// The followed object, found on the first frame.
    engine::Ref<engine::Transform> player;
    /// Corners of cameraBounds, refreshed every frame.
    engine::Vec2 min, max;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);

private:
    engine::Ref<engine::render::Camera> cam;
};

}  // namespace bramko
