/*
 * Makes one box from a local size: setSize stores an accepted, changed value and asks for a
 * rebuild, during which buildShapes reads it back.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

void BoxCollider::setSize(Vec2 s) {
    if (!checkShapeSize(*this, "BoxCollider", s)) return;
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void BoxCollider::buildShapes(const Placement& at, ShapeList& out) const {
    // Absolute values keep a flipped object's box positive: width 2 at scale -3 gives a half width
    // of 3.
    Vec2 half{std::fabs(size_.x * at.scale.x) * 0.5f, std::fabs(size_.y * at.scale.y) * 0.5f};
    out.addBox(placePoint(at, offset()), half, at.angle);
}

void registerBoxCollider(Registry& r) {
    r.add<BoxCollider>("BoxCollider", "physics", "Collider")
        .property("size", &BoxCollider::size, &BoxCollider::setSize);
}

}  // namespace engine::physics
