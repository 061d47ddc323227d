#pragma once
// A body that drifts at a constant velocity set once on its first frame.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Scroll : public engine::Behaviour {
public:
    /// Units/s; only x is used, for both axes.
    engine::Vec2 speed{2, 2};
    engine::Vec2 direction{-1, 0};
    engine::Ref<engine::physics::Body> rb;

    void onFirstFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
