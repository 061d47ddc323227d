/*
 * Builds a collider's Box2D shapes in fixed slots, one box and up to two circles, and keeps their
 * sizes at or above the smallest one the module allows.
 */
#include "engine/physics/Shapes.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine::physics {

void ShapeList::addBox(Vec2 centre, Vec2 halfSize, float angle) {
    // SetAsBox takes half extents, so the minimum is halved too.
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

// Scales, then rotates, then moves: local (1, 0) at scale (2, 1), a quarter turn and position (5,
// 0) becomes (5, 2).
Vec2 placePoint(const Placement& at, Vec2 local) {
    Vec2 s{local.x * at.scale.x, local.y * at.scale.y};
    float c = std::cos(at.angle), n = std::sin(at.angle);
    return {at.position.x + c * s.x - n * s.y, at.position.y + n * s.x + c * s.y};
}

bool checkShapeSize(const Collider& c, const char* kind, Vec2& s) {
    if (isFinite(s) && s.x > 0 && s.y > 0) return true;
    log::error("{}: {} size ({}, {}) must be finite and above 0; using at least {}", c.gameObject().path(),
               kind, s.x, s.y, kMinShapeSize);
    if (!isFinite(s)) return false;
    s = {std::max(s.x, kMinShapeSize), std::max(s.y, kMinShapeSize)};
    return true;
}

}  // namespace engine::physics
