#pragma once
// A walker that paces between two turning points, shown mirrored while it walks right.

#include <vector>

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"
#include "engine/render/SpriteRenderer.h"

namespace bramko {

class New : public engine::Behaviour {
public:
    /// Walking speed, units/s.
    float Speed = 0;
    /// The turning points: index 0 on the left, index 1 on the right.
    std::vector<engine::Ref<engine::Transform>> Points;
    /// The body that walks.
    engine::Ref<engine::physics::Body> EnemyRgb;
    /// The sprite mirrored while walking right.
    engine::Ref<engine::render::SpriteRenderer> SpREnemy;
    /// Walking right.
    bool OnRight = false;

    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
