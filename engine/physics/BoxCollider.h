#pragma once
// A rectangle collider.

#include "engine/physics/Collider.h"

namespace engine::physics {

class BoxCollider : public Collider {
public:
    /// Width and height in local units; each must be above 0 (smaller values are raised to 0.001).
    Vec2 size() const { return size_; }
    void setSize(Vec2 s);

protected:
    void buildShapes(const Placement& at, ShapeList& out) const override;

private:
    Vec2 size_{1, 1};
};

void registerBoxCollider(Registry& r);

}  // namespace engine::physics
