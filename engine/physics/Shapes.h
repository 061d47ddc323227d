#pragma once
// Box2D shapes a collider hands to the physics world (internal to the module).

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_polygon_shape.h>

#include "engine/core/Math.h"
#include "engine/physics/Collider.h"

namespace engine::physics {

struct ShapeList {
    b2PolygonShape box;
    bool hasBox = false;
    b2CircleShape circles[2];
    int circleCount = 0;

    void addBox(Vec2 centre, Vec2 halfSize, float angle);
    void addCircle(Vec2 centre, float radius);
};

/// Smallest size a shape is given; below it Box2D cannot compute a mass.
inline constexpr float kMinShapeSize = 0.001f;

/// Checks a size given to a collider: false for a non-finite size (refused with an error); sizes at or
/// below 0 are raised to kMinShapeSize with an error. kind names the collider in the message.
bool checkShapeSize(const Collider& c, const char* kind, Vec2& size);

/// A local point of the collider's object, in its body's frame.
Vec2 placePoint(const Placement& at, Vec2 local);

}  // namespace engine::physics
