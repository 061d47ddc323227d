#pragma once
// Base of the collision shapes. A collider belongs to the nearest Body on its object or a parent;
// with no body anywhere up the hierarchy it is static scenery.
//
// The shape follows the object's scale: sizes are multiplied by the absolute scale, offsets by the
// signed scale (so a flipped object mirrors its offset).

#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/physics/SyncWatch.h"

class b2Body;
class b2Fixture;

namespace engine::physics {

class Body;
class PhysicsWorld;
struct ShapeList;

/// Where a collider sits in its body's frame: position, rotation (radians) and the object's scale.
struct Placement {
    Vec2 position;
    float angle = 0;
    Vec2 scale{1, 1};
    bool operator==(const Placement&) const = default;
};

class Collider : public Behaviour {
public:
    ~Collider() override;

    /// A trigger reports overlaps (trigger callbacks) and pushes nothing.
    bool isTrigger() const { return isTrigger_; }
    void setTrigger(bool on);
    float friction() const { return friction_; }
    void setFriction(float f);
    /// Restitution, 0 (no bounce) to 1 (keeps all its speed).
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);
    /// Kilograms per square unit; used for the body's mass only when it has autoMass on.
    float density() const { return density_; }
    void setDensity(float d);
    /// Centre of the shape in the object's local space.
    Vec2 offset() const { return offset_; }
    void setOffset(Vec2 o);

    /// The body this collider moves with; null for static scenery or when not in the physics world.
    Body* attachedBody() const { return body_; }
    /// True while the collider has shapes in the physics world.
    bool inWorld() const { return fixtureCount_ > 0; }
    /// World-space bounds of the shapes; an empty rect at the object when not in the world.
    Rect bounds() const;
    bool overlapPoint(Vec2 p) const;

    void onEnable() override;
    void onDisable() override;

protected:
    Collider() = default;
    /// Adds this collider's shapes, in its body's frame, for the given placement.
    virtual void buildShapes(const Placement& at, ShapeList& out) const = 0;
    /// Called by derived setters when the shape changed.
    void shapeChanged();

private:
    friend class PhysicsWorld;
    friend class Body;

    bool isTrigger_ = false;
    float friction_ = 0.4f;
    float bounciness_ = 0;
    float density_ = 1;
    Vec2 offset_;

    PhysicsWorld* phys_ = nullptr;
    Body* body_ = nullptr;              // attached body (null: static, on ownBody_)
    Ref<GameObject> formerBodyObject_;  // the last body's object, which still hears the contacts' ends
    b2Body* ownBody_ = nullptr;         // the static body of a collider with no Body up the hierarchy
    std::array<b2Fixture*, 3> fixtures_{};
    int fixtureCount_ = 0;
    bool waiting_ = false;  // its body is not in the world yet; it joins when the body does
    int slot_ = -1;
    SyncWatch watch_;       // armed while off its body's object and unchanged since the last step
    std::uint32_t id_ = 0;  // never reused; orders contact pairs
    int layer_ = 0;
    bool hears_ = false;  // a behaviour on its object or its body's object overrides a contact moment
    std::vector<std::uint64_t> pairKeys_;  // contact records that name this collider
    // The behaviours of an object that hear this collider's contacts, kept for as long as the object's
    // component list is the same one (same length, same last component: ids are never reused).
    struct Listeners {
        const GameObject* object = nullptr;
        std::size_t count = 0;
        std::uint64_t lastId = 0;
        std::vector<Behaviour*> list;
    };
    Listeners ownListeners_, bodyListeners_;
    Placement placement_;
};

void registerCollider(Registry& r);

}  // namespace engine::physics
