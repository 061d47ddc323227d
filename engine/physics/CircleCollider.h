#pragma once
// A circle collider. Under a non-uniform scale the radius follows the larger axis.

#include "engine/physics/Collider.h"

namespace engine::physics {

class CircleCollider : public Collider {
public:
    /// Local units; must be above 0 (smaller values are raised to 0.001).
    float radius() const { return radius_; }
    void setRadius(float r);

protected:
    void buildShapes(const Placement& at, ShapeList& out) const override;

private:
    float radius_ = 0.5f;
};

void registerCircleCollider(Registry& r);

}  // namespace engine::physics
