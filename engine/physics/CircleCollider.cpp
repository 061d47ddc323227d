/*
 * Makes one circle from a local radius, which setRadius checks before storing it and asking for
 * the rebuild that runs buildShapes.
 */
#include "engine/physics/CircleCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

void CircleCollider::setRadius(float r) {
    if (!std::isfinite(r) || r <= 0) {
        log::error("{}: CircleCollider radius {} must be finite and above 0; using at least {}",
                   gameObject().path(), r, kMinShapeSize);
        // NaN or infinity leaves the old radius in place, while zero or a negative value carries
        // on and becomes kMinShapeSize.
        if (!std::isfinite(r)) return;
        r = std::max(r, kMinShapeSize);
    }
    if (r == radius_) return;
    radius_ = r;
    shapeChanged();
}

void CircleCollider::buildShapes(const Placement& at, ShapeList& out) const {
    // Radius 0.5 at scale (2, -3) gives 1.5.
    float s = std::max(std::fabs(at.scale.x), std::fabs(at.scale.y));
    out.addCircle(placePoint(at, offset()), radius_ * s);
}

void registerCircleCollider(Registry& r) {
    r.add<CircleCollider>("CircleCollider", "physics", "Collider")
        .property("radius", &CircleCollider::radius, &CircleCollider::setRadius);
}

}  // namespace engine::physics
