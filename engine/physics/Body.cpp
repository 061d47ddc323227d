#include "engine/physics/Body.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

namespace {

// Below this a vertical speed of a body resting on something is solver noise, not motion.
constexpr float kRestingSpeed = 1e-3f;

bool refuse(const Body& b, const char* what, bool ok) {
    if (!ok) log::error("{}: Body refused {}", b.gameObject().path(), what);
    return !ok;
}

b2BodyType toB2(BodyType t) {
    return t == BodyType::Dynamic     ? b2_dynamicBody
           : t == BodyType::Kinematic ? b2_kinematicBody
                                      : b2_staticBody;
}

}  // namespace

Body::Body() = default;

Body::~Body() {
    if (phys_ && slot_ >= 0) phys_->removeBody(*this);
}

void Body::onEnable() {
    phys_ = PhysicsWorld::of(world());
    if (phys_) phys_->addBody(*this);
}

void Body::onDisable() {
    if (phys_) phys_->removeBody(*this);
}

void Body::setType(BodyType t) {
    if (int(t) < 0 || int(t) > 2) {
        log::error("{}: Body refused an unknown body type {}", gameObject().path(), int(t));
        return;
    }
    if (t == type_) return;
    int old = int(type_);
    type_ = t;
    if (body_) {
        body_->SetType(toB2(t));
        phys_->bodyTypeChanged(*this, old);
    }
}

Vec2 Body::rawVelocity() const {
    if (!body_) return velocity_;
    b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

Vec2 Body::velocity() const {
    Vec2 v = rawVelocity();
    // Game code tests "standing" as a vertical speed of exactly 0. The solver leaves a resting body with
    // a residue around 1e-7 instead, so a body held up by a contact below reads its residue as 0.
    // Only the reading is snapped: writing the value back changes nothing, and resting bodies can sleep.
    if (body_ && type_ == BodyType::Dynamic && v.y != 0 && std::fabs(v.y) < kRestingSpeed && isStanding())
        v.y = 0;
    return v;
}

namespace {

// True when the contact is a touching solid one that pushes `self` up (its normal within 60 degrees of
// straight up). The touching flag sits beside the list links; of the touching contacts only solid ones
// have manifold points (sensors never do), so neither fixture's flags need reading.
bool holdsUp(const b2Contact* c, const b2Body* self, const b2Body* other) {
    if (!c->IsTouching() || !c->IsEnabled()) return false;
    const b2Manifold* m = c->GetManifold();
    if (m->pointCount == 0) return false;
    // The world normal points from A to B; we want the push on self.
    bool selfIsA = c->GetFixtureA()->GetBody() == self;
    const b2Body* a = selfIsA ? self : other;
    const b2Body* b = selfIsA ? other : self;
    float ny;
    if (m->type == b2Manifold::e_faceA) {
        ny = b2Mul(a->GetTransform().q, m->localNormal).y;
    } else if (m->type == b2Manifold::e_faceB) {
        ny = -b2Mul(b->GetTransform().q, m->localNormal).y;
    } else {
        b2Vec2 d =
            b2Mul(b->GetTransform(), m->points[0].localPoint) - b2Mul(a->GetTransform(), m->localPoint);
        float len = d.Length();
        ny = len > b2_epsilon ? d.y / len : 0;
    }
    return (selfIsA ? -ny : ny) > 0.5f;
}

const b2Body* otherBody(const b2Contact* c, const b2Body* self) {
    const b2Body* a = c->GetFixtureA()->GetBody();
    return a == self ? c->GetFixtureB()->GetBody() : a;
}

}  // namespace

bool Body::isStanding() const {
    if (!body_) return false;
    // Contacts change only in a step, so one answer per step serves every reading in between.
    std::uint64_t step = phys_->stepCount();
    if (standingStep_ == step) return standing_;
    standingStep_ = step;
    // The contact that held us up last time usually still does: try it before walking the list. The
    // physics forgets it when the contact ends, so it is alive while remembered.
    if (support_ && holdsUp(support_, body_, otherBody(support_, body_))) return standing_ = true;
    support_ = nullptr;
    standing_ = false;
    for (b2ContactEdge* e = body_->GetContactList(); e; e = e->next) {
        if (holdsUp(e->contact, body_, e->other)) {
            support_ = e->contact;
            standing_ = true;
            break;
        }
    }
    return standing_;
}

void Body::setVelocity(Vec2 v) {
    if (refuse(*this, "a velocity that is not a finite number", isFinite(v))) return;
    if (!body_) {
        velocity_ = v;
        return;
    }
    if (type_ == BodyType::Static) return;
    // An unchanged write (also of the 0 a standing body reads) must not wake a resting body.
    b2Vec2 cur = body_->GetLinearVelocity();
    if (cur.x == v.x && (cur.y == v.y || (v.y == 0 && velocity().y == 0))) return;
    body_->SetLinearVelocity(b2Vec2(v.x, v.y));
}

float Body::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRadToDeg : angularVelocity_;
}

void Body::setAngularVelocity(float w) {
    if (refuse(*this, "an angular velocity that is not a finite number", std::isfinite(w))) return;
    if (!body_) {
        angularVelocity_ = w;
        return;
    }
    if (type_ == BodyType::Static || angularVelocity() == w) return;
    body_->SetAngularVelocity(w * kDegToRad);
}

float Body::mass() const {
    if (body_ && (autoMass_ || type_ != BodyType::Dynamic)) return body_->GetMass();
    return mass_;
}

void Body::setMass(float kg) {
    if (refuse(*this, "a mass that is not a finite number above 0", std::isfinite(kg) && kg > 0)) return;
    mass_ = kg;
    applyMass();
}

void Body::setAutoMass(bool on) {
    autoMass_ = on;
    applyMass();
}

void Body::applyMass() {
    if (!body_ || type_ != BodyType::Dynamic) return;
    body_->ResetMassData();
    if (autoMass_) return;
    // Keep the shape's mass distribution (its inertia), scaled to the mass asked for.
    b2MassData md;
    body_->GetMassData(&md);
    float k = md.mass > 0 ? mass_ / md.mass : 1;
    md.mass = mass_;
    md.I *= k;
    body_->SetMassData(&md);
}

void Body::setGravityScale(float s) {
    if (refuse(*this, "a gravity scale that is not a finite number", std::isfinite(s))) return;
    gravityScale_ = s;
    if (body_) {
        body_->SetGravityScale(s);
        body_->SetAwake(true);
    }
}

void Body::setLinearDamping(float d) {
    if (refuse(*this, "a linear damping that is not a finite number of 0 or more",
               std::isfinite(d) && d >= 0))
        return;
    linearDamping_ = d;
    if (body_) body_->SetLinearDamping(d);
}

void Body::setAngularDamping(float d) {
    if (refuse(*this, "an angular damping that is not a finite number of 0 or more",
               std::isfinite(d) && d >= 0))
        return;
    angularDamping_ = d;
    if (body_) body_->SetAngularDamping(d);
}

void Body::setFreezeRotation(bool on) {
    freezeRotation_ = on;
    if (body_) {
        body_->SetFixedRotation(on);
        applyMass();
    }
}

void Body::setSimulated(bool on) {
    if (simulated_ == on) return;
    simulated_ = on;
    if (body_) body_->SetEnabled(on && !resting_);  // contacts end at the next step
}

void Body::setContinuous(bool on) {
    if (continuous_ == on) return;
    continuous_ = on;
    if (body_) {
        body_->SetBullet(on);
        phys_->continuousChanged(on ? 1 : -1);
    }
}

void Body::addForce(Vec2 f) {
    if (refuse(*this, "a force that is not a finite number", isFinite(f))) return;
    if (body_ && type_ == BodyType::Dynamic) body_->ApplyForceToCenter(b2Vec2(f.x, f.y), true);
}

void Body::addImpulse(Vec2 i) {
    if (refuse(*this, "an impulse that is not a finite number", isFinite(i))) return;
    if (!body_) {
        if (type_ == BodyType::Dynamic) velocity_ += i / mass_;
        return;
    }
    if (type_ == BodyType::Dynamic) body_->ApplyLinearImpulseToCenter(b2Vec2(i.x, i.y), true);
}

void Body::addTorqueImpulse(float i) {
    if (refuse(*this, "a torque impulse that is not a finite number", std::isfinite(i))) return;
    if (body_ && type_ == BodyType::Dynamic) body_->ApplyAngularImpulse(i, true);
}

void Body::movePosition(Vec2 p) {
    if (refuse(*this, "a move to a position that is not a finite number", isFinite(p))) return;
    if (!body_) return;
    if (type_ == BodyType::Static) {
        body_->SetTransform(b2Vec2(p.x, p.y), body_->GetAngle());
        return;
    }
    if (!hasMoveTarget_) phys_->moveRequested(*this);
    hasMoveTarget_ = true;
    moveTarget_ = p;
}

Vec2 Body::position() const {
    if (!body_) return transform().position().xy();
    b2Vec2 p = body_->GetPosition();
    return {p.x, p.y};
}

float Body::angle() const {
    if (!body_) return transform().eulerAngles().z;
    return body_->GetAngle() * kRadToDeg;
}

bool Body::isAwake() const { return body_ && body_->IsAwake(); }

void registerBody(Registry& r) {
    r.add<Body>("Body", "physics")
        .property("bodyType", &Body::type, &Body::setType)
        .property("mass", &Body::mass, &Body::setMass)
        .property("autoMass", &Body::autoMass, &Body::setAutoMass)
        .property("gravityScale", &Body::gravityScale, &Body::setGravityScale)
        .property("linearDamping", &Body::linearDamping, &Body::setLinearDamping)
        .property("angularDamping", &Body::angularDamping, &Body::setAngularDamping)
        .property("freezeRotation", &Body::freezeRotation, &Body::setFreezeRotation)
        .property("simulated", &Body::simulated, &Body::setSimulated)
        .property("continuous", &Body::continuous, &Body::setContinuous)
        .field("destroyOutOfRange", &Body::destroyOutOfRange)
        .property("velocity", &Body::velocity, &Body::setVelocity)
        .property("angularVelocity", &Body::angularVelocity, &Body::setAngularVelocity);
}

}  // namespace engine::physics
