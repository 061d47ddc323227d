#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

void ShapeList::addBox(Vec2 centre, Vec2 halfSize, float angle) {
    box.SetAsBox(std::max(halfSize.x, kMinShapeSize * 0.5f), std::max(halfSize.y, kMinShapeSize * 0.5f),
                 b2Vec2(centre.x, centre.y), angle);
    hasBox = true;
}

void ShapeList::addCircle(Vec2 centre, float radius) {
    if (circleCount >= 2) return;
    b2CircleShape& c = circles[circleCount++];
    c.m_p.Set(centre.x, centre.y);
    c.m_radius = std::max(radius, kMinShapeSize * 0.5f);
}

Vec2 placePoint(const Placement& at, Vec2 local) {
    Vec2 s{local.x * at.scale.x, local.y * at.scale.y};
    float c = std::cos(at.angle), n = std::sin(at.angle);
    return {at.position.x + c * s.x - n * s.y, at.position.y + n * s.x + c * s.y};
}

}  // namespace engine::physics
