#pragma once
// A 2D rigid body. Colliders on the same object or its children move with it.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/physics/SyncWatch.h"

class b2Body;
class b2Contact;

namespace engine::physics {

class Collider;
class PhysicsWorld;

enum class BodyType { Dynamic, Kinematic, Static };

class Body : public Component {
public:
    Body();
    ~Body() override;

    BodyType type() const { return type_; }
    /// Changing the type at run time keeps position, velocity and contacts that still apply.
    void setType(BodyType t);

    /// World units per second. A dynamic body held up by a solid contact below reads exactly 0
    /// vertically: the solver's residue (under 0.001) is not motion. Writing back what was read changes
    /// nothing and does not wake the body.
    Vec2 velocity() const;
    void setVelocity(Vec2 v);
    /// Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void setAngularVelocity(float degPerSecond);

    /// Kilograms; must be above 0. Ignored while autoMass is on.
    float mass() const;
    void setMass(float kg);
    /// Mass from the colliders' area times their density instead of the mass field.
    bool autoMass() const { return autoMass_; }
    void setAutoMass(bool on);
    float gravityScale() const { return gravityScale_; }
    void setGravityScale(float s);
    float linearDamping() const { return linearDamping_; }
    void setLinearDamping(float d);
    float angularDamping() const { return angularDamping_; }
    void setAngularDamping(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void setFreezeRotation(bool on);
    /// Off: the body keeps its state but takes no part in physics (no gravity, no contacts).
    bool simulated() const { return simulated_; }
    void setSimulated(bool on);
    /// Sweeps so fast movers do not pass through thin things (costly; off by default). While any body
    /// asks for it, every dynamic body also sweeps against static scenery (Box2D's rule).
    bool continuous() const { return continuous_; }
    void setContinuous(bool on);

    /// A force in newtons acting over the next physics step: the velocity changes by force × dt / mass.
    void addForce(Vec2 force);
    /// An impulse in newton-seconds, applied at once: the velocity changes by impulse / mass.
    void addImpulse(Vec2 impulse);
    /// Angular impulse; the angular velocity changes by impulse / inertia (degrees per second).
    void addTorqueImpulse(float impulse);
    /// Moves the body to p during the next physics step, pushing what is in the way (kinematic bodies);
    /// a static body is placed there at once.
    void movePosition(Vec2 p);

    /// The body's position and rotation (degrees) in the physics world, or the transform's when the body
    /// is not in it.
    Vec2 position() const;
    float angle() const;
    bool isAwake() const;
    /// Out of range of every camera's view, so left out of the simulation for now (see
    /// PhysicsWorld::setViewSource).
    bool resting() const { return resting_; }
    /// Instead of resting out of range, the body's object is destroyed: for shots, which would only
    /// pile up far away.
    bool destroyOutOfRange = false;
    /// Held up by a solid contact below (normal within 60 degrees of straight up), as of the last step.
    bool isStanding() const;

    /// The Box2D body while the component is enabled on an active object; null otherwise.
    b2Body* handle() const { return body_; }
    const std::vector<Collider*>& colliders() const { return colliders_; }

    void onEnable() override;
    void onDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider;
    void applyMass();
    Vec2 rawVelocity() const;

    BodyType type_ = BodyType::Dynamic;
    float mass_ = 1;
    bool autoMass_ = false;
    float gravityScale_ = 1;
    float linearDamping_ = 0;
    float angularDamping_ = 0.05f;
    bool freezeRotation_ = false;
    bool simulated_ = true;
    bool resting_ = false;
    bool continuous_ = false;
    Vec2 velocity_;              // kept while outside the physics world
    float angularVelocity_ = 0;  // degrees per second, likewise

    PhysicsWorld* phys_ = nullptr;
    b2Body* body_ = nullptr;
    int slot_ = -1;
    SyncWatch watch_;  // armed while the physics world holds this body and nothing moved it
    bool hasMoveTarget_ = false;
    Vec2 moveTarget_;
    Vec2 velocityBeforeMove_;
    mutable std::uint64_t standingStep_ = ~std::uint64_t(0);
    mutable bool standing_ = false;
    mutable b2Contact* support_ = nullptr;  // the touching contact that last held the body up
    std::vector<Collider*> colliders_;
};

void registerBody(Registry& r);

}  // namespace engine::physics

template <>
struct engine::EnumNames<engine::physics::BodyType> {
    static constexpr const char* list[] = {"Dynamic", "Kinematic", "Static"};
    static constexpr const char* const* names = list;
    static constexpr int count = 3;
};
