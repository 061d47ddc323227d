#pragma once
// Scales its sprite to cover the main camera's view exactly (its proportions are not kept): once on the
// first frame, then every physics step while ExecuteOnUpdate holds.

#include "engine/core/Registry.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace bramko {

class AutoStretchSprite : public engine::Behaviour {
public:
    bool ExecuteOnUpdate = true;
    /// The sprite on this object, found on the first frame.
    engine::Ref<engine::render::SpriteRenderer> spriteRenderer;
    /// The camera tagged "MainCamera" (else the first camera), found on the first frame.
    engine::Ref<engine::render::Camera> mainCamera;

    void onFirstFrame() override;
    void onPhysicsStep() override;

    static void registerType(engine::Registry& r);

private:
    void stretch();
    bool started_ = false;
};

}  // namespace bramko
