#pragma once
// A capsule: a rectangle with round ends. Vertical capsules are as wide as size.x with caps of radius
// size.x / 2 and total height size.y; horizontal ones swap the roles. A capsule no longer than it is
// wide is a circle as wide as the capsule.

#include "engine/physics/Collider.h"

namespace engine::physics {

enum class CapsuleDirection { Vertical, Horizontal };

class CapsuleCollider : public Collider {
public:
    Vec2 size() const { return size_; }
    /// Each side must be above 0 (smaller values are raised to 0.001).
    void setSize(Vec2 s);
    CapsuleDirection direction() const { return direction_; }
    void setDirection(CapsuleDirection d);

protected:
    void buildShapes(const Placement& at, ShapeList& out) const override;

private:
    Vec2 size_{0.5f, 1};
    CapsuleDirection direction_ = CapsuleDirection::Vertical;
};

void registerCapsuleCollider(Registry& r);

}  // namespace engine::physics

template <>
struct engine::EnumNames<engine::physics::CapsuleDirection> {
    static constexpr const char* list[] = {"Vertical", "Horizontal"};
    static constexpr const char* const* names = list;
    static constexpr int count = 2;
};
