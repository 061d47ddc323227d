#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

void BoxCollider::setSize(Vec2 s) {
    if (!isFinite(s) || s.x <= 0 || s.y <= 0) {
        log::error("{}: BoxCollider size ({}, {}) must be finite and above 0; using at least {}",
                   gameObject().path(), s.x, s.y, kMinShapeSize);
        if (!isFinite(s)) return;
        s = {std::max(s.x, kMinShapeSize), std::max(s.y, kMinShapeSize)};
    }
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void BoxCollider::buildShapes(const Placement& at, ShapeList& out) const {
    Vec2 half{std::fabs(size_.x * at.scale.x) * 0.5f, std::fabs(size_.y * at.scale.y) * 0.5f};
    out.addBox(placePoint(at, offset()), half, at.angle);
}

void registerBoxCollider(Registry& r) {
    r.add<BoxCollider>("BoxCollider", "physics", "Collider")
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace engine::physics
