/*
 * Moves bodies and colliders into and out of the Box2D world and decides which body carries which
 * collider. addBody creates the Box2D body and claims the colliders below it; addCollider lists a
 * collider and lets attach find its host, or make a static one, before createFixtures adds the
 * shapes. detach undoes attach, and the remove methods build on it. bodies_ and colliders_ are
 * dense arrays in which an object's slot_ is its index, or -1 when it is not listed. Changes to
 * hosts or fixtures set triggersDirty_.
 */
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

// ---- bodies and colliders

void PhysicsWorld::addBody(Body& b) {
    Transform& t = b.transform();
    Vec3 p = t.position();
    float angle = worldAngle(t);
    if (!isFinite(p) || !std::isfinite(angle)) {
        log::error("{}: body placed at a position that is not a finite number; using the origin",
                   b.gameObject().path());
        p = {};
        angle = 0;
    }
    b2BodyDef d;
    d.type = b.type_ == BodyType::Dynamic     ? b2_dynamicBody
             : b.type_ == BodyType::Kinematic ? b2_kinematicBody
                                              : b2_staticBody;
    d.position = b2Vec2(p.x, p.y);
    d.angle = angle;
    // removeBody saves both velocities into these fields, so a body that is taken out and added
    // again resumes its motion.
    d.linearVelocity = toB2(b.velocity_);
    // The component keeps degrees per second and Box2D radians: 180 becomes pi.
    d.angularVelocity = b.angularVelocity_ * kDegToRad;
    d.gravityScale = b.gravityScale_;
    d.linearDamping = b.linearDamping_;
    d.angularDamping = b.angularDamping_;
    d.fixedRotation = b.freezeRotation_;
    d.bullet = b.continuous_;
    b.resting_ = false;  // in range until the next step's look says otherwise
    d.enabled = b.simulated_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.phys_ = this;
    b.support_ = nullptr;
    b.standingStep_ = ~std::uint64_t(0);
    b.body_ = world_->CreateBody(&d);
    b.slot_ = int(bodies_.size());
    bodies_.push_back({&b, b.body_, &t, t.version(), {p.x, p.y}, angle});
    pending_.reserve(bodies_.capacity() + colliders_.capacity());  // so a notice never allocates
    b.watch_.phys = this;
    b.watch_.body = &b;
    t.watch(b.watch_);
    if (b.continuous_) continuousChanged(+1);
    // Colliders below that were waiting for this body, or that sat on a body further up, move to it.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) {
        // Disabled colliders have no slot and are passed over; they find their body when they are
        // enabled.
        if (c->slot_ < 0 || c->body_ == &b) continue;
        // A collider with another Body nearer to it in the hierarchy stays with that one.
        if (nearestBody(*c, nullptr) != &b) continue;
        detach(*c);
        attach(*c);
    }
    // attach has done this for each collider gained; this call covers a body that gained none.
    b.applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::removeBody(Body& b) {
    if (!b.body_) return;
    b.velocity_ = fromB2(b.body_->GetLinearVelocity());
    b.angularVelocity_ = b.body_->GetAngularVelocity() * kRadToDeg;
    // A copy, because detach erases from b.colliders_ while this loop runs.
    std::vector<Collider*> moved = b.colliders_;
    // This must come before DestroyBody, which frees the body's fixtures and would leave the
    // colliders with dangling pointers.
    for (Collider* c : moved) detach(*c);
    if (b.continuous_) continuousChanged(-1);
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
    b.support_ = nullptr;
    unwatch(b.watch_);
    if (b.slot_ >= 0) {
        // The last entry fills the gap and its owner learns the new index. If b is itself the last
        // entry this writes its own slot back, so slot_ is set to -1 only afterwards.
        bodies_[size_t(b.slot_)] = bodies_.back();
        bodies_[size_t(b.slot_)].body->slot_ = b.slot_;
        bodies_.pop_back();
        b.slot_ = -1;
    }
    if (b.hasMoveTarget_) {
        b.hasMoveTarget_ = false;
        std::erase(movers_, &b);
    }
    // Colliders that stay in play find the next body up, or become scenery.
    for (Collider* c : moved)
        if (c->slot_ >= 0 && c->enabledInHierarchy()) attach(*c, &b);
    triggersDirty_ = true;
}

void PhysicsWorld::addCollider(Collider& c) {
    c.phys_ = this;
    // Id 0 means none given yet; a collider that is enabled again keeps its first id.
    if (!c.id_) c.id_ = nextColliderId_++;
    c.slot_ = int(colliders_.size());
    c.layer_ = c.gameObject().layer();
    colliders_.push_back({&c, &c.transform(), &c.gameObject(), c.transform().version(), c.layer_, false});
    pending_.reserve(bodies_.capacity() + colliders_.capacity());
    c.watch_.phys = this;
    c.watch_.collider = &c;
    // Runs after the slot and the entry exist, because attach writes to that entry.
    attach(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    detach(c);
    unwatch(c.watch_);
    if (c.slot_ >= 0) {
        colliders_[size_t(c.slot_)] = colliders_.back();
        colliders_[size_t(c.slot_)].collider->slot_ = c.slot_;
        colliders_.pop_back();
        c.slot_ = -1;
    }
    // Its contacts end at the next delivery (or now, if it is being destroyed).
}

Body* PhysicsWorld::nearestBody(Collider& c, const Body* exclude) const {
    // The search starts at the collider's own object, so a Body there wins over one on a parent.
    for (Transform* t = &c.transform(); t; t = t->parent()) {
        Body* b = t->gameObject().getComponent<Body>();
        if (b && b != exclude) return b;
    }
    return nullptr;
}

Placement PhysicsWorld::placementOf(const Collider& c) const {
    const Transform& t = c.transform();
    Vec3 s3 = t.worldScale();
    Placement pl;
    pl.scale = {s3.x, s3.y};
    // Here the host body already stands at the object's position and angle, so only the scale
    // matters.
    if (!c.body_ || &c.body_->gameObject() == &c.gameObject()) return pl;
    // A child's shapes sit where the child is, in the body's frame.
    b2Body* host = c.body_->body_;
    Vec3 wp = t.position();
    // Takes out the host's position and rotation: with the host at (2, 1) turned 90 degrees, a
    // child at (2, 3) lands at (2, 0).
    b2Vec2 local = host->GetLocalPoint(b2Vec2(wp.x, wp.y));
    pl.position = {local.x, local.y};
    pl.angle = worldAngle(t) - host->GetAngle();
    return pl;
}

void PhysicsWorld::attach(Collider& c, const Body* exclude) {
    Body* b = nearestBody(c, exclude);
    c.layer_ = c.gameObject().layer();
    if (c.slot_ >= 0) {
        colliders_[size_t(c.slot_)].version = c.transform().version();
        colliders_[size_t(c.slot_)].layer = c.layer_;
    }
    if (c.slot_ >= 0) colliders_[size_t(c.slot_)].followsBody = false;
    if (b && !b->body_) {
        c.waiting_ = true;  // the body joins later (it is enabled after this collider) and takes it then
        // With no host there are no fixtures either, and rebuild skips the collider; addBody
        // attaches it later.
        c.body_ = nullptr;
        if (c.slot_ >= 0) watchCollider(c);
        return;
    }
    c.waiting_ = false;
    c.body_ = b;
    c.hears_ = hearsContacts(c);
    if (c.slot_ >= 0) {
        colliders_[size_t(c.slot_)].followsBody = b && &b->gameObject() == &c.gameObject();
        watchCollider(c);
    }
    if (b) {
        b->colliders_.push_back(&c);
    } else {
        Transform& t = c.transform();
        Vec3 p = t.position();
        float angle = worldAngle(t);
        if (!isFinite(p) || !std::isfinite(angle)) {
            log::error("{}: collider placed at a position that is not a finite number; using the origin",
                       c.gameObject().path());
            p = {};
            angle = 0;
        }
        b2BodyDef d;
        d.type = b2_staticBody;
        d.position = b2Vec2(p.x, p.y);
        d.angle = angle;
        c.ownBody_ = world_->CreateBody(&d);
    }
    createFixtures(c);
    // Box2D recomputes a body's mass from densities as fixtures come and go, so applyMass has to
    // follow them.
    if (b) b->applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
    // Goes first, since it finds the host through body_ or ownBody_, which are cleared below. On a
    // collider that is already detached these steps find nothing to undo.
    destroyFixtures(c);
    if (c.body_) {
        c.formerBodyObject_ = &c.body_->gameObject();
        std::erase(c.body_->colliders_, &c);
        c.body_->applyMass();
        c.body_ = nullptr;
    }
    if (c.ownBody_) {
        world_->DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.waiting_ = false;
    triggersDirty_ = true;
}

void PhysicsWorld::createFixtures(Collider& c) {
    b2Body* host = c.body_ ? c.body_->body_ : c.ownBody_;
    if (!host) return;
    Placement pl = placementOf(c);
    c.placement_ = pl;
    // A local list is enough because CreateFixture clones the shape it is given.
    ShapeList shapes;
    c.buildShapes(pl, shapes);
    b2FixtureDef fd;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.density = c.density_;
    fd.isSensor = c.isTrigger_;
    // colliderOf reads this pointer back in the contact callbacks.
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    c.fixtureCount_ = 0;
    if (shapes.hasBox) {
        fd.shape = &shapes.box;
        c.fixtures_[size_t(c.fixtureCount_++)] = host->CreateFixture(&fd);
    }
    for (int i = 0; i < shapes.circleCount; ++i) {
        fd.shape = &shapes.circles[i];
        c.fixtures_[size_t(c.fixtureCount_++)] = host->CreateFixture(&fd);
    }
    // New scenery (or a trigger switched on) around a sleeping body: wake it, or Box2D would not look
    // at the pair until something else does.
    if (host->GetType() == b2_staticBody) wakeOverlapping(host);
}

// QueryAABB works on Box2D's enlarged boxes, so a close neighbour that does not touch may be woken
// too. Returning true keeps the query going past the first hit.
void PhysicsWorld::wakeOverlapping(b2Body* host) {
    for (b2Fixture* fixture = host->GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2AABB box;
        fixture->GetShape()->ComputeAABB(&box, host->GetTransform(), 0);
        QueryAll q([&](b2Fixture* f) {
            if (f->GetBody() != host) f->GetBody()->SetAwake(true);
            return true;
        });
        world_->QueryAABB(&q, box);
    }
}

void PhysicsWorld::destroyFixtures(Collider& c) {
    b2Body* host = c.body_ ? c.body_->body_ : c.ownBody_;
    // Must precede the loop: destroying a fixture destroys its contacts, and wakeTouching finds
    // the neighbours through them.
    if (host && c.fixtureCount_ > 0) wakeTouching(host);
    for (int i = 0; i < c.fixtureCount_; ++i)
        if (host) host->DestroyFixture(c.fixtures_[size_t(i)]);
    c.fixtures_.fill(nullptr);
    c.fixtureCount_ = 0;
}

// Keeps the host and replaces just the fixtures. An unlisted or waiting collider has no host and
// takes its current settings when it is attached.
void PhysicsWorld::rebuild(Collider& c) {
    if (c.slot_ < 0 || c.waiting_) return;
    destroyFixtures(c);
    createFixtures(c);
    if (c.body_) c.body_->applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::bodyTypeChanged(Body& b, int) {
    // In Box2D only dynamic bodies carry mass, so a change of type means setting it again.
    b.applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::continuousChanged(int delta) {
    // The Box2D switch covers the whole world, hence a count: with two continuous bodies, removing
    // one leaves 1 and the switch on. Each +1 needs its matching -1.
    continuousBodies_ += delta;
    world_->SetContinuousPhysics(continuousBodies_ > 0);
}

}  // namespace engine::physics
