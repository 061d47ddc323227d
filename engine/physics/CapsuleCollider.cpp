/*
 * Composes a capsule from a box and two end circles, or from a single circle when no straight part
 * is left; both setters reach buildShapes through shapeChanged.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

void CapsuleCollider::setSize(Vec2 s) {
    if (!checkShapeSize(*this, "CapsuleCollider", s)) return;
    if (s == size_) return;
    size_ = s;
    shapeChanged();
}

void CapsuleCollider::setDirection(CapsuleDirection d) {
    // A cast integer can put an enum outside its named values, so the range is checked before it
    // is stored.
    if (int(d) < 0 || int(d) > 1) {
        log::error("{}: CapsuleCollider refused an unknown direction {}", gameObject().path(), int(d));
        return;
    }
    if (d == direction_) return;
    direction_ = d;
    shapeChanged();
}

void CapsuleCollider::buildShapes(const Placement& at, ShapeList& out) const {
    float w = std::fabs(size_.x * at.scale.x), h = std::fabs(size_.y * at.scale.y);
    bool vertical = direction_ == CapsuleDirection::Vertical;
    float across = vertical ? w : h, along = vertical ? h : w;
    float r = across * 0.5f;
    // A vertical 1 by 3 capsule has r 0.5 and half 1, so its tips lie 1.5 from the centre. The max
    // stops a capsule wider than it is long from going negative.
    float half = std::max(0.0f, along * 0.5f - r);  // half the straight part between the caps
    Vec2 centre = placePoint(at, offset());
    if (half < kMinShapeSize) {
        out.addCircle(centre, r);
        return;
    }
    float c = std::cos(at.angle), s = std::sin(at.angle);
    // Local up (0, 1) turned by the angle is (-sin, cos); the caps are placed along this axis.
    Vec2 axis = vertical ? Vec2{-s, c} : Vec2{c, s};
    out.addBox(centre, vertical ? Vec2{r, half} : Vec2{half, r}, at.angle);
    out.addCircle(centre + axis * half, r);
    out.addCircle(centre - axis * half, r);
}

void registerCapsuleCollider(Registry& r) {
    r.add<CapsuleCollider>("CapsuleCollider", "physics", "Collider")
        .property("size", &CapsuleCollider::size, &CapsuleCollider::setSize)
        .property("direction", &CapsuleCollider::direction, &CapsuleCollider::setDirection);
}

}  // namespace engine::physics
