#include "engine/physics/PhysicsWorld.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_distance.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Shapes.h"

namespace engine::physics {

namespace {

constexpr float kNoLimit = 1e6f;  // what an infinite cast distance means
enum Kind { kBegin, kStay, kEnd };

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
bool finite2(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// World rotation about z in radians.
float worldAngle(const Transform& t) { return t.rotation().eulerAngles().z * kDegToRad; }

bool samePosition(Vec2 a, b2Vec2 b) {
    // Reading a child's world position back through its parents rounds by a few ulps; that is no move.
    float tol = 1e-6f * (1 + std::max(std::fabs(a.x), std::fabs(a.y)));
    return std::fabs(a.x - b.x) <= tol && std::fabs(a.y - b.y) <= tol;
}

bool sameAngle(float a, float b) {
    float d = std::remainder(a - b, 2 * kPi);
    return std::fabs(d) <= 1e-5f;
}

bool samePlacement(const Placement& a, const Placement& b) {
    auto near = [](float x, float y) { return std::fabs(x - y) <= 1e-5f * (1 + std::fabs(x)); };
    return near(a.position.x, b.position.x) && near(a.position.y, b.position.y) &&
           sameAngle(a.angle, b.angle) && near(a.scale.x, b.scale.x) && near(a.scale.y, b.scale.y);
}

// Box2D does not wake a sleeping body when scenery under it moves or changes shape; we do, so it
// notices (and its contacts carry on instead of lapsing while it sleeps).
void wakeTouching(b2Body* host) {
    if (host->GetType() != b2_staticBody) host->SetAwake(true);
    for (b2ContactEdge* e = host->GetContactList(); e; e = e->next) e->other->SetAwake(true);
}

template <class F>
class QueryAll : public b2QueryCallback {
public:
    explicit QueryAll(F f) : f_(std::move(f)) {}
    bool ReportFixture(b2Fixture* fixture) override { return f_(fixture); }

private:
    F f_;
};

}  // namespace

// ---- Box2D callbacks: they only count; nothing of the game runs inside a step.

class PhysicsWorld::Listener : public b2ContactListener {
public:
    explicit Listener(PhysicsWorld& p) : p_(p) {}

    void BeginContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        Pair& pair = p_.pairFor(*a, *b);
        ++pair.count;
        pair.hostA = (pair.a == a ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
        pair.hostB = (pair.a == a ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
        if (pair.count != 1 || pair.touching) return;
        pair.begun = true;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        Vec2 normal = fromB2(wm.normal);  // from fixture A towards fixture B
        b2Body* ba = contact->GetFixtureA()->GetBody();
        b2Body* bb = contact->GetFixtureB()->GetBody();
        Vec2 point = contact->GetManifold()->pointCount > 0
                         ? fromB2(wm.points[0])
                         : (fromB2(ba->GetPosition()) + fromB2(bb->GetPosition())) * 0.5f;
        Vec2 rel = fromB2(bb->GetLinearVelocity() - ba->GetLinearVelocity());
        if (pair.a != a) {
            normal = -normal;
            rel = -rel;
        }
        pair.point = point;
        pair.normal = normal;
        pair.relativeVelocity = rel;
    }

    void EndContact(b2Contact* contact) override {
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        auto it = p_.pairIndex_.find(p_.pairKey(*a, *b));
        if (it == p_.pairIndex_.end()) return;
        Pair& pair = p_.pairs_[it->second];
        if (pair.count > 0) --pair.count;
    }

private:
    PhysicsWorld& p_;
};

class PhysicsWorld::Filter : public b2ContactFilter {
public:
    explicit Filter(PhysicsWorld& p) : p_(p) {}
    bool ShouldCollide(b2Fixture* fa, b2Fixture* fb) override {
        Collider* a = colliderOf(fa);
        Collider* b = colliderOf(fb);
        if (!a || !b) return true;
        return (p_.collide_[size_t(a->layer_)] >> b->layer_) & 1u;
    }

private:
    PhysicsWorld& p_;
};

// ---- set-up

PhysicsWorld::PhysicsWorld(World& world)
    : owner_(world),
      world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)),
      filter_(std::make_unique<Filter>(*this)) {
    world_->SetContactListener(listener_.get());
    world_->SetContactFilter(filter_.get());
    world_->SetAllowSleeping(true);
    world_->SetContinuousPhysics(false);  // discrete unless a body asks for sweeps
    resetLayers();
    applyProjectSettings(world);
}

PhysicsWorld::~PhysicsWorld() {
    // Components may outlive us (the world drops subsystems last); they must not reach back.
    for (auto& slot : bodies_) {
        Body* b = slot.body;
        b->phys_ = nullptr;
        b->body_ = nullptr;
        b->slot_ = -1;
    }
    for (auto& slot : colliders_) {
        Collider* c = slot.collider;
        c->phys_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtureCount_ = 0;
        c->slot_ = -1;
    }
    world_.reset();
}

PhysicsWorld* PhysicsWorld::of(World& w) { return w.subsystem<PhysicsWorld>(); }

Vec2 PhysicsWorld::gravity() const { return fromB2(world_->GetGravity()); }

void PhysicsWorld::setGravity(Vec2 g) {
    if (!isFinite(g)) {
        log::error("physics: refused a gravity that is not a finite number");
        return;
    }
    world_->SetGravity(toB2(g));
    for (auto& slot : bodies_) slot.handle->SetAwake(true);
}

// ---- layers

int PhysicsWorld::layerIndex(std::string_view name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames_[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsWorld::layerName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < 32 ? layerNames_[size_t(layer)] : none;
}

LayerMask PhysicsWorld::maskOf(std::initializer_list<std::string_view> names) const {
    LayerMask m = 0;
    for (std::string_view n : names) {
        int i = layerIndex(n);
        if (i < 0)
            log::error("physics: there is no layer named '{}'", n);
        else
            m |= 1u << i;
    }
    return m;
}

bool PhysicsWorld::layersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collide_[size_t(a)] >> b) & 1u;
}

void PhysicsWorld::ignoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a > 31 || b < 0 || b > 31) {
        log::error("physics: ignoreLayerCollision({}, {}): layers are 0..31", a, b);
        return;
    }
    if (ignore) {
        collide_[size_t(a)] &= ~(1u << b);
        collide_[size_t(b)] &= ~(1u << a);
    } else {
        collide_[size_t(a)] |= 1u << b;
        collide_[size_t(b)] |= 1u << a;
    }
    for (auto& slot : colliders_)
        if (slot.collider->layer_ == a || slot.collider->layer_ == b) refilter(*slot.collider);
}

LayerMask PhysicsWorld::defaultCastMask() const {
    return ignoreCastsLayer_ >= 0 ? kAllLayers & ~(1u << ignoreCastsLayer_) : kAllLayers;
}

void PhysicsWorld::refilter(Collider& c) {
    for (int i = 0; i < c.fixtureCount_; ++i) c.fixtures_[size_t(i)]->Refilter();
}

int PhysicsWorld::touchingPairs() const {
    int n = 0;
    for (const Pair& p : pairs_)
        if (p.a && p.touching) ++n;
    return n;
}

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
    d.linearVelocity = toB2(b.velocity_);
    d.angularVelocity = b.angularVelocity_ * kDegToRad;
    d.gravityScale = b.gravityScale_;
    d.linearDamping = b.linearDamping_;
    d.angularDamping = b.angularDamping_;
    d.fixedRotation = b.freezeRotation_;
    d.bullet = b.continuous_;
    d.enabled = b.simulated_;
    d.userData.pointer = reinterpret_cast<uintptr_t>(&b);
    b.phys_ = this;
    b.body_ = world_->CreateBody(&d);
    b.slot_ = int(bodies_.size());
    bodies_.push_back({&b, b.body_, &t, t.version()});
    b.writtenPos_ = {p.x, p.y};
    b.writtenAngle_ = angle;
    if (b.continuous_) continuousChanged(+1);
    // Colliders below that were waiting for this body, or that sat on a body further up, move to it.
    for (Collider* c : b.gameObject().getComponentsInChildren<Collider>()) {
        if (c->slot_ < 0 || c->body_ == &b) continue;
        if (nearestBody(*c, nullptr) != &b) continue;
        detach(*c);
        attach(*c);
    }
    b.applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::removeBody(Body& b) {
    if (!b.body_) return;
    b.velocity_ = fromB2(b.body_->GetLinearVelocity());
    b.angularVelocity_ = b.body_->GetAngularVelocity() * kRadToDeg;
    std::vector<Collider*> moved = b.colliders_;
    for (Collider* c : moved) detach(*c);
    if (b.continuous_) continuousChanged(-1);
    world_->DestroyBody(b.body_);
    b.body_ = nullptr;
    if (b.slot_ >= 0) {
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
    if (!c.id_) c.id_ = nextColliderId_++;
    c.slot_ = int(colliders_.size());
    c.layer_ = c.gameObject().layer();
    colliders_.push_back({&c, &c.transform(), &c.gameObject(), c.transform().version(), c.layer_});
    attach(c);
}

void PhysicsWorld::removeCollider(Collider& c) {
    detach(c);
    if (c.slot_ >= 0) {
        colliders_[size_t(c.slot_)] = colliders_.back();
        colliders_[size_t(c.slot_)].collider->slot_ = c.slot_;
        colliders_.pop_back();
        c.slot_ = -1;
    }
    // Its contacts end at the next delivery (or now, if it is being destroyed).
}

Body* PhysicsWorld::nearestBody(Collider& c, const Body* exclude) const {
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
    if (!c.body_ || &c.body_->gameObject() == &c.gameObject()) return pl;
    // A child's shapes sit where the child is, in the body's frame.
    b2Body* host = c.body_->body_;
    Vec3 wp = t.position();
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
    if (b && !b->body_) {
        c.waiting_ = true;  // the body joins later (it is enabled after this collider) and takes it then
        c.body_ = nullptr;
        return;
    }
    c.waiting_ = false;
    c.body_ = b;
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
    if (b) b->applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::detach(Collider& c) {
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
    ShapeList shapes;
    c.buildShapes(pl, shapes);
    b2FixtureDef fd;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.density = c.density_;
    fd.isSensor = c.isTrigger_;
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
    if (host && c.fixtureCount_ > 0) wakeTouching(host);
    for (int i = 0; i < c.fixtureCount_; ++i)
        if (host) host->DestroyFixture(c.fixtures_[size_t(i)]);
    c.fixtures_.fill(nullptr);
    c.fixtureCount_ = 0;
}

void PhysicsWorld::rebuild(Collider& c) {
    if (c.slot_ < 0 || c.waiting_) return;
    destroyFixtures(c);
    createFixtures(c);
    if (c.body_) c.body_->applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::bodyTypeChanged(Body& b, int) {
    b.applyMass();
    triggersDirty_ = true;
}

void PhysicsWorld::continuousChanged(int delta) {
    continuousBodies_ += delta;
    world_->SetContinuousPhysics(continuousBodies_ > 0);
}

void PhysicsWorld::componentDestroyed(World&, Component& comp) {
    ++destroyed_;
    if (auto* c = dynamic_cast<Collider*>(&comp)) {
        if (c->slot_ >= 0) removeCollider(*c);
        endPairsOf(*c, true);
    } else if (auto* b = dynamic_cast<Body*>(&comp)) {
        if (b->slot_ >= 0) removeBody(*b);
    }
}

// ---- the step

void PhysicsWorld::physicsStep(World&, float dt) {
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ++stepSerial_;
    lastDt_ = dt;
    syncBeforeStep(dt);
    world_->Step(dt, velocityIterations_, positionIterations_);
    syncAfterStep();
    triggerPass();
    deliver();
}

void PhysicsWorld::moveRequested(Body& b) { movers_.push_back(&b); }

void PhysicsWorld::syncBeforeStep(float dt) {
    // Transforms written since the last step move their bodies there.
    // Every transform is looked at each step, and most sit far apart in memory: fetch ahead.
    constexpr size_t kAhead = 8;
    for (size_t i = 0; i < bodies_.size(); ++i) {
        if (i + kAhead < bodies_.size()) __builtin_prefetch(bodies_[i + kAhead].transform);
        BodySlot& slot = bodies_[i];
        std::uint64_t v = slot.transform->version();
        if (v == slot.version) continue;
        slot.version = v;
        Body& b = *slot.body;
        Transform& t = *slot.transform;
        Vec3 p = t.position();
        float angle = worldAngle(t);
        if (!isFinite(p) || !std::isfinite(angle)) {
            log::error("{}: transform is not a finite number; the body stays where it was",
                       b.gameObject().path());
        } else if (!samePosition(p.xy(), slot.handle->GetPosition()) ||
                   !sameAngle(angle, slot.handle->GetAngle())) {
            wakeTouching(slot.handle);
            slot.handle->SetTransform(b2Vec2(p.x, p.y), angle);
            if (b.type_ == BodyType::Static) wakeOverlapping(slot.handle);
            b.writtenPos_ = {p.x, p.y};
            b.writtenAngle_ = angle;
        }
    }
    for (Body* b : movers_) {
        b->velocityBeforeMove_ = fromB2(b->body_->GetLinearVelocity());
        b2Vec2 to = toB2(b->moveTarget_) - b->body_->GetPosition();
        b->body_->SetLinearVelocity(b2Vec2(to.x / dt, to.y / dt));
    }
    // Colliders: layer changes, moves of static colliders, children that moved within their body,
    // re-parenting and scale changes.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        if (i + kAhead < colliders_.size()) {
            __builtin_prefetch(colliders_[i + kAhead].object);
            __builtin_prefetch(colliders_[i + kAhead].transform);
        }
        ColliderSlot& slot = colliders_[i];
        int layer = slot.object->layer();
        if (layer != slot.layer) {
            slot.layer = layer;
            slot.collider->layer_ = layer;
            refilter(*slot.collider);
        }
        std::uint64_t v = slot.transform->version();
        if (v == slot.version) continue;
        slot.version = v;
        Collider& c = *slot.collider;
        Transform& t = *slot.transform;
        Body* nb = nearestBody(c, nullptr);
        bool attachedRight = c.waiting_ ? (nb && !nb->body_) : nb == c.body_;
        if (!attachedRight) {
            detach(c);
            attach(c);
            continue;
        }
        if (c.waiting_) continue;
        if (c.ownBody_) {
            Vec3 p = t.position();
            float angle = worldAngle(t);
            if (isFinite(p) && std::isfinite(angle) &&
                (!samePosition(p.xy(), c.ownBody_->GetPosition()) ||
                 !sameAngle(angle, c.ownBody_->GetAngle()))) {
                wakeTouching(c.ownBody_);
                c.ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
                wakeOverlapping(c.ownBody_);
            }
        }
        if (!samePlacement(placementOf(c), c.placement_)) rebuild(c);
    }
}

void PhysicsWorld::syncAfterStep() {
    for (Body* b : movers_) {
        b->hasMoveTarget_ = false;
        b->body_->SetLinearVelocity(toB2(b->velocityBeforeMove_));
    }
    movers_.clear();
    for (size_t i = 0; i < bodies_.size(); ++i) {
        BodySlot& slot = bodies_[i];
        b2Body* body = slot.handle;
        if (!body->IsAwake() || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
        Body& b = *slot.body;
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        if (!finite2(p) || !std::isfinite(a) || !finite2(body->GetLinearVelocity())) {
            // Never let one bad body spread: put it back where it last was, at rest.
            log::error("{}: body left the finite numbers; reset to its last position", b.gameObject().path());
            body->SetTransform(toB2(b.writtenPos_), b.writtenAngle_);
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            continue;
        }
        if (p.x == b.writtenPos_.x && p.y == b.writtenPos_.y && a == b.writtenAngle_) continue;
        Transform& t = *slot.transform;
        if (p.x != b.writtenPos_.x || p.y != b.writtenPos_.y) {
            float z = t.parent() ? t.position().z : t.localPosition().z;
            t.setPosition({p.x, p.y, z});
        }
        if (a != b.writtenAngle_) {
            Quat q = t.parent() ? t.rotation() : t.localRotation();
            if (q.x == 0 && q.y == 0) {
                // A turn about z only (the usual case): the half-angle quaternion from the sine and
                // cosine Box2D already holds, no Euler round trip.
                const b2Rot& r = body->GetTransform().q;
                float qz, qw;
                if (r.c > -0.5f) {
                    qw = std::sqrt((1 + r.c) * 0.5f);
                    qz = r.s / (2 * qw);
                } else {
                    qz = std::copysign(std::sqrt((1 - r.c) * 0.5f), r.s);
                    qw = r.s / (2 * qz);
                }
                t.setRotation({0, 0, qz, qw});
            } else {
                Vec3 e = q.eulerAngles();
                t.setRotation(Quat::euler({e.x, e.y, a * kRadToDeg}));
            }
        }
        b.writtenPos_ = {p.x, p.y};
        b.writtenAngle_ = a;
        std::uint64_t v = t.version();
        slot.version = v;
        for (Collider* c : b.colliders_)
            if (c->slot_ >= 0 && colliders_[size_t(c->slot_)].transform == &t)
                colliders_[size_t(c->slot_)].version = v;
    }
}

// Box2D reports no contacts between bodies that are not dynamic. Triggers still need them (a
// kinematic door sensor meeting static scenery or another kinematic body), so we look for those
// overlaps ourselves, from the kinematic side.
void PhysicsWorld::triggerPass() {
    if (triggersDirty_) {
        triggersDirty_ = false;
        nonDynamicTriggers_ = 0;
        for (auto& slot : colliders_)
            if (Collider* c = slot.collider;
                c->isTrigger_ && c->fixtureCount_ > 0 && (!c->body_ || c->body_->type_ != BodyType::Dynamic))
                ++nonDynamicTriggers_;
    }
    if (nonDynamicTriggers_ == 0) return;
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider& c = *colliders_[i].collider;
        Body* b = c.body_;
        if (!b || b->type_ != BodyType::Kinematic || !b->simulated_) continue;
        const b2Transform& xf = b->body_->GetTransform();
        for (int k = 0; k < c.fixtureCount_; ++k) {
            b2Fixture* f = c.fixtures_[size_t(k)];
            b2AABB box;
            f->GetShape()->ComputeAABB(&box, xf, 0);
            QueryAll q([&](b2Fixture* g) {
                Collider* o = colliderOf(g);
                if (!o || o == &c || g->GetBody() == f->GetBody()) return true;
                Body* ob = o->body_;
                if (ob && ob->type_ == BodyType::Dynamic) return true;  // Box2D reports those itself
                if (!c.isTrigger_ && !o->isTrigger_) return true;
                if (!((collide_[size_t(c.layer_)] >> o->layer_) & 1u)) return true;
                if (!b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, xf, g->GetBody()->GetTransform()))
                    return true;
                Pair& p = pairFor(c, *o);
                if (p.manualStep != stepSerial_) {
                    if (!p.touching && p.count == 0) {
                        p.begun = true;
                        p.point = fromB2(g->GetBody()->GetPosition());
                        p.normal = {};
                        p.relativeVelocity = {};
                    }
                    p.manualStep = stepSerial_;
                }
                return true;
            });
            world_->QueryAABB(&q, box);
        }
    }
}

// ---- contacts

bool PhysicsWorld::awake(const Collider& c) {
    const b2Body* b = c.body_ ? c.body_->body_ : nullptr;  // static scenery never wakes
    return b && b->IsAwake();
}

std::uint64_t PhysicsWorld::pairKey(const Collider& a, const Collider& b) const {
    std::uint32_t lo = std::min(a.id_, b.id_), hi = std::max(a.id_, b.id_);
    return (std::uint64_t(lo) << 32) | hi;
}

PhysicsWorld::Pair& PhysicsWorld::pairFor(Collider& a, Collider& b) {
    auto [it, fresh] = pairIndex_.try_emplace(pairKey(a, b), std::uint32_t(pairs_.size()));
    if (!fresh) return pairs_[it->second];
    Pair& p = pairs_.emplace_back();
    p.a = a.id_ < b.id_ ? &a : &b;
    p.b = a.id_ < b.id_ ? &b : &a;
    a.pairKeys_.push_back(it->first);
    b.pairKeys_.push_back(it->first);
    return p;
}

namespace {
void dropKey(std::vector<std::uint64_t>& keys, std::uint64_t k) {
    for (size_t i = 0; i < keys.size(); ++i)
        if (keys[i] == k) {
            keys[i] = keys.back();
            keys.pop_back();
            return;
        }
}
}  // namespace

void PhysicsWorld::removePairAt(std::size_t i) {
    Pair& p = pairs_[i];
    if (p.a) {
        std::uint64_t k = pairKey(*p.a, *p.b);
        pairIndex_.erase(k);
        dropKey(p.a->pairKeys_, k);
        dropKey(p.b->pairKeys_, k);
    }
    if (i + 1 != pairs_.size()) {
        pairs_[i] = pairs_.back();
        if (pairs_[i].a) pairIndex_[pairKey(*pairs_[i].a, *pairs_[i].b)] = std::uint32_t(i);
    }
    pairs_.pop_back();
}

void PhysicsWorld::deliverSide(Collider& self, Collider& other, const Contact& contact, int kind,
                               bool trigger) {
    static const char* const moments[2][3] = {{"collision begin", "collision stay", "collision end"},
                                              {"trigger begin", "trigger stay", "trigger end"}};
    const char* moment = moments[trigger ? 1 : 0][kind];
    // Anything destroyed at once by a callback (an object, this collider, the body) may be what we
    // stand on: the rest of this side then hears nothing more of this moment.
    const std::uint64_t epoch = destroyed_;
    auto call = [&](Behaviour& b) {
        owner_.guarded(b, moment, [&] {
            if (trigger) {
                if (kind == kBegin)
                    b.onTriggerBegin(contact);
                else if (kind == kStay)
                    b.onTriggerStay(contact);
                else
                    b.onTriggerEnd(contact);
            } else {
                if (kind == kBegin)
                    b.onCollisionBegin(contact);
                else if (kind == kStay)
                    b.onCollisionStay(contact);
                else
                    b.onCollisionEnd(contact);
            }
        });
    };
    auto keyOf = [](const GameObject& o) {
        const auto& comps = o.components();
        return std::pair<std::size_t, std::uint64_t>(comps.size(),
                                                     comps.empty() ? 0 : comps.back()->instanceId());
    };
    auto toObject = [&](GameObject& o, Collider::Listeners& l) {
        auto key = keyOf(o);
        if (l.object != &o || l.count != key.first || l.lastId != key.second) {
            l.object = &o;
            l.count = key.first;
            l.lastId = key.second;
            l.list.clear();
            for (const auto& c : o.components())
                if (c.get() != &self && c->isBehaviour()) l.list.push_back(static_cast<Behaviour*>(c.get()));
        }
        // Work from a copy: a callback may reach this collider again and refresh the list. While the
        // object's components stay the same set, every pointer in it is alive; once a callback adds or
        // removes one, the rest of this object's receivers skip this one moment.
        constexpr std::size_t kMax = 8;
        Behaviour* receivers[kMax];
        std::size_t n = std::min(l.list.size(), kMax);
        std::copy_n(l.list.begin(), n, receivers);
        bool overflow = l.list.size() > kMax;
        for (std::size_t i = 0; i < n; ++i) {
            if (destroyed_ != epoch || !o.activeInHierarchy() || keyOf(o) != key) return;
            if (receivers[i]->enabled()) call(*receivers[i]);
        }
        if (!overflow) return;
        // More receivers than fit the copy (rare): walk the components themselves.
        const auto& comps = o.components();
        std::size_t seen = 0;
        for (std::size_t i = 0; i < comps.size(); ++i) {
            if (destroyed_ != epoch || !o.activeInHierarchy() || keyOf(o) != key) return;
            Component* c = comps[i].get();
            if (c == &self || !c->isBehaviour()) continue;
            if (seen++ < kMax) continue;
            if (c->enabled()) call(*static_cast<Behaviour*>(c));
        }
    };
    (void)other;
    GameObject& own = self.gameObject();
    // Ends of contacts that outlast the collider's place on its body still reach that body's object.
    GameObject* bodyObject = self.body_     ? &self.body_->gameObject()
                             : kind == kEnd ? self.formerBodyObject_.get()
                                            : nullptr;
    toObject(own, self.ownListeners_);
    if (destroyed_ != epoch) return;
    if (bodyObject && bodyObject != &own) toObject(*bodyObject, self.bodyListeners_);
}

void PhysicsWorld::deliverPair(std::size_t i, int kind, bool trigger) {
    // Copies: a callback may end this pair (and so clear the record) while we are on it. Records do
    // not move while we deliver, so index i stays this pair's.
    const Pair& p = pairs_[i];
    Collider* a = p.a;
    Collider* b = p.b;
    Contact ca{a, b, &b->gameObject(), p.point, p.normal, p.relativeVelocity};
    Contact cb{b, a, &a->gameObject(), p.point, -p.normal, -p.relativeVelocity};
    deliverSide(*a, *b, ca, kind, trigger);
    if (!pairs_[i].a) return;
    deliverSide(*b, *a, cb, kind, trigger);
}

void PhysicsWorld::deliver() {
    delivering_ = true;
    const size_t n = pairs_.size();
    for (size_t i = 0; i < n; ++i) {
        if (!pairs_[i].a) continue;
        Pair& p = pairs_[i];  // stays put: nothing adds pairs outside a step
        bool now = p.count > 0 || p.manualStep == stepSerial_;
        if (now && p.touching) {
            // Asleep on both sides: no stay to repeat. The cached bodies are only safe while Box2D
            // still holds a contact between them.
            bool asleep =
                p.count > 0 ? !p.hostA->IsAwake() && !p.hostB->IsAwake() : !awake(*p.a) && !awake(*p.b);
            if (asleep) continue;
        }
        bool trigger = p.a->isTrigger_ || p.b->isTrigger_;
        if (now) {
            if (!p.touching) {
                p.touching = true;
                p.trigger = trigger;
                p.begun = false;
                deliverPair(i, kBegin, trigger);
            } else if (trigger != p.trigger) {
                p.trigger = trigger;
                deliverPair(i, kEnd, !trigger);
                if (pairs_[i].a) deliverPair(i, kBegin, trigger);
            } else {
                deliverPair(i, kStay, trigger);
            }
        } else if (p.touching) {
            p.touching = false;
            deliverPair(i, kEnd, p.trigger);
        } else if (p.begun) {
            // Touched and parted within one step: still one begin and one end.
            p.begun = false;
            deliverPair(i, kBegin, trigger);
            if (pairs_[i].a) deliverPair(i, kEnd, trigger);
        }
    }
    delivering_ = false;
    for (size_t i = pairs_.size(); i-- > 0;) {
        const Pair& p = pairs_[i];
        if (!p.a || (!p.touching && p.count == 0 && p.manualStep != stepSerial_ && !p.begun)) removePairAt(i);
    }
}

void PhysicsWorld::endPairsOf(Collider& c, bool now) {
    if (c.pairKeys_.empty()) return;
    struct Ending {
        Ref<Collider> a, b;
        bool trigger;
        Vec2 point, normal, rel;
    };
    std::vector<Ending> ending;
    std::vector<std::uint64_t> keys = std::move(c.pairKeys_);
    c.pairKeys_.clear();
    for (std::uint64_t k : keys) {
        auto it = pairIndex_.find(k);
        if (it == pairIndex_.end()) continue;
        size_t i = it->second;
        Pair& p = pairs_[i];
        if (p.touching && now) ending.push_back({p.a, p.b, p.trigger, p.point, p.normal, p.relativeVelocity});
        pairIndex_.erase(it);
        dropKey((p.a == &c ? p.b : p.a)->pairKeys_, k);
        p.a = p.b = nullptr;
        p.count = 0;
        p.touching = false;
        if (!delivering_) removePairAt(i);
    }
    for (const Ending& e : ending) {
        Collider* a = e.a.get();
        Collider* b = e.b.get();
        if (!a || !b) continue;
        Contact ca{a, b, &b->gameObject(), e.point, e.normal, e.rel};
        deliverSide(*a, *b, ca, kEnd, e.trigger);
        a = e.a.get();
        b = e.b.get();
        if (!a || !b) continue;
        Contact cb{b, a, &a->gameObject(), e.point, -e.normal, -e.rel};
        deliverSide(*b, *a, cb, kEnd, e.trigger);
    }
}

// ---- queries

LayerMask PhysicsWorld::resolveMask(const std::optional<LayerMask>& m) const {
    return m ? *m : defaultCastMask();
}

bool PhysicsWorld::acceptForQuery(const Collider& c, LayerMask mask) const {
    int layer = c.gameObject().layer();
    if (!((mask >> layer) & 1u)) return false;
    return queriesHitTriggers || !c.isTrigger_;
}

bool PhysicsWorld::checkCast(const char* what, Vec2 origin, Vec2 direction, float& distance) const {
    if (!isFinite(origin)) {
        log::error("physics: {} from a point that is not a finite number", what);
        return false;
    }
    if (!isFinite(direction) || direction.sqrLength() < 1e-12f) {
        log::error("physics: {} needs a direction that is not zero", what);
        return false;
    }
    if (std::isnan(distance) || distance <= 0) {
        log::error("physics: {} needs a distance above 0 (got {})", what, distance);
        return false;
    }
    if (distance > kNoLimit) distance = kNoLimit;
    return true;
}

namespace {

void keepNearestPerCollider(std::vector<Hit>& hits) {
    // Nearest first; ties (several colliders overlapping the start) in creation order.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) {
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->instanceId() < b.collider->instanceId();
    });
    std::vector<Hit> out;
    for (Hit& h : hits) {
        bool seen = false;
        for (const Hit& o : out)
            if (o.collider.get() == h.collider.get()) seen = true;
        if (!seen) out.push_back(std::move(h));
    }
    hits = std::move(out);
}

}  // namespace

std::vector<Hit> PhysicsWorld::ray(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool all) {
    std::vector<Hit> hits;
    Vec2 dir = direction.normalized();
    if (queriesStartInColliders) {
        b2AABB box;
        box.lowerBound = b2Vec2(origin.x - 1e-4f, origin.y - 1e-4f);
        box.upperBound = b2Vec2(origin.x + 1e-4f, origin.y + 1e-4f);
        QueryAll q([&](b2Fixture* f) {
            Collider* c = colliderOf(f);
            if (c && acceptForQuery(*c, mask) && f->TestPoint(toB2(origin)))
                hits.push_back({c, &c->gameObject(), origin, -dir, 0});
            return true;
        });
        world_->QueryAABB(&q, box);
        if (!all && !hits.empty()) {
            keepNearestPerCollider(hits);
            hits.resize(1);
            return hits;
        }
    }
    class Cb : public b2RayCastCallback {
    public:
        Cb(PhysicsWorld& p, std::vector<Hit>& h, LayerMask m, bool a, float d)
            : p_(p), hits_(h), mask_(m), all_(a), d_(d) {}
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider* c = colliderOf(f);
            if (!c || !p_.acceptForQuery(*c, mask_)) return -1;  // not this one; go on
            Hit h{c, &c->gameObject(), fromB2(point), fromB2(normal), fraction * d_};
            if (all_) {
                hits_.push_back(h);
                return 1;
            }
            best_ = h;
            return fraction;
        }
        Hit best_;

    private:
        PhysicsWorld& p_;
        std::vector<Hit>& hits_;
        LayerMask mask_;
        bool all_;
        float d_;
    } cb(*this, hits, mask, all, distance);
    world_->RayCast(&cb, toB2(origin), toB2(origin + dir * distance));
    if (!all) {
        if (cb.best_) hits.push_back(cb.best_);
        return hits;
    }
    keepNearestPerCollider(hits);
    return hits;
}

Hit PhysicsWorld::rayCast(Vec2 origin, Vec2 direction, float distance, std::optional<LayerMask> mask) {
    if (!checkCast("ray cast", origin, direction, distance)) return {};
    auto hits = ray(origin, direction, distance, resolveMask(mask), false);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::rayCastAll(Vec2 origin, Vec2 direction, float distance,
                                          std::optional<LayerMask> mask) {
    if (!checkCast("ray cast", origin, direction, distance)) return {};
    return ray(origin, direction, distance, resolveMask(mask), true);
}

std::vector<Hit> PhysicsWorld::shapeCast(const void* shapePtr, Vec2 origin, float angle, Vec2 direction,
                                         float distance, LayerMask mask, bool all) {
    const auto* shape = static_cast<const b2Shape*>(shapePtr);
    std::vector<Hit> hits;
    Vec2 dir = direction.normalized();
    b2Transform start(toB2(origin), b2Rot(angle));
    b2Vec2 travel = toB2(dir * distance);
    b2AABB a0, a1;
    shape->ComputeAABB(&a0, start, 0);
    a1.lowerBound = a0.lowerBound + travel;
    a1.upperBound = a0.upperBound + travel;
    a0.Combine(a1);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || !acceptForQuery(*c, mask)) return true;
        const b2Transform& xf = f->GetBody()->GetTransform();
        if (b2TestOverlap(shape, 0, f->GetShape(), 0, start, xf)) {
            if (queriesStartInColliders) hits.push_back({c, &c->gameObject(), origin, -dir, 0});
            return true;
        }
        b2ShapeCastInput in;
        in.proxyA.Set(f->GetShape(), 0);
        in.proxyB.Set(shape, 0);
        in.transformA = xf;
        in.transformB = start;
        in.translationB = travel;
        b2ShapeCastOutput out;
        if (b2ShapeCast(&out, &in) && out.lambda <= 1) {
            Vec2 n = fromB2(out.normal);
            if (Vec2::dot(n, dir) > 0) n = -n;
            hits.push_back({c, &c->gameObject(), fromB2(out.point), n, out.lambda * distance});
        }
        return true;
    });
    world_->QueryAABB(&q, a0);
    keepNearestPerCollider(hits);
    if (!all && hits.size() > 1) hits.resize(1);
    return hits;
}

Hit PhysicsWorld::boxCast(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance,
                          std::optional<LayerMask> mask) {
    auto hits = boxCastAll(centre, size, angle, direction, distance, mask);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::boxCastAll(Vec2 centre, Vec2 size, float angle, Vec2 direction, float distance,
                                          std::optional<LayerMask> mask) {
    if (!checkCast("box cast", centre, direction, distance)) return {};
    if (!isFinite(size) || size.x <= 0 || size.y <= 0 || !std::isfinite(angle)) {
        log::error("physics: box cast needs a size above 0 and a finite angle");
        return {};
    }
    ShapeList s;
    s.addBox({}, size * 0.5f, 0);
    return shapeCast(&s.box, centre, angle * kDegToRad, direction, distance, resolveMask(mask), true);
}

Hit PhysicsWorld::circleCast(Vec2 centre, float radius, Vec2 direction, float distance,
                             std::optional<LayerMask> mask) {
    auto hits = circleCastAll(centre, radius, direction, distance, mask);
    return hits.empty() ? Hit{} : hits.front();
}

std::vector<Hit> PhysicsWorld::circleCastAll(Vec2 centre, float radius, Vec2 direction, float distance,
                                             std::optional<LayerMask> mask) {
    if (!checkCast("circle cast", centre, direction, distance)) return {};
    if (!std::isfinite(radius) || radius <= 0) {
        log::error("physics: circle cast needs a radius above 0 (got {})", radius);
        return {};
    }
    b2CircleShape circle;
    circle.m_radius = radius;
    return shapeCast(&circle, centre, 0, direction, distance, resolveMask(mask), true);
}

std::vector<Collider*> PhysicsWorld::overlapCircleAll(Vec2 centre, float radius, std::optional<LayerMask> m) {
    std::vector<Collider*> out;
    if (!isFinite(centre) || !std::isfinite(radius) || radius <= 0) {
        log::error("physics: overlap circle needs a finite centre and a radius above 0");
        return out;
    }
    LayerMask mask = resolveMask(m);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform at(toB2(centre), b2Rot(0));
    b2AABB box;
    circle.ComputeAABB(&box, at, 0);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (!c || !acceptForQuery(*c, mask)) return true;
        if (std::find(out.begin(), out.end(), c) != out.end()) return true;
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, at, f->GetBody()->GetTransform())) out.push_back(c);
        return true;
    });
    world_->QueryAABB(&q, box);
    std::sort(out.begin(), out.end(), [](const Collider* a, const Collider* b) { return a->id_ < b->id_; });
    return out;
}

Collider* PhysicsWorld::overlapCircle(Vec2 centre, float radius, std::optional<LayerMask> mask) {
    auto all = overlapCircleAll(centre, radius, mask);
    return all.empty() ? nullptr : all.front();
}

Collider* PhysicsWorld::overlapPoint(Vec2 p, std::optional<LayerMask> m) {
    if (!isFinite(p)) {
        log::error("physics: overlap point needs a finite point");
        return nullptr;
    }
    LayerMask mask = resolveMask(m);
    Collider* best = nullptr;
    b2AABB box;
    box.lowerBound = b2Vec2(p.x - 1e-4f, p.y - 1e-4f);
    box.upperBound = b2Vec2(p.x + 1e-4f, p.y + 1e-4f);
    QueryAll q([&](b2Fixture* f) {
        Collider* c = colliderOf(f);
        if (c && acceptForQuery(*c, mask) && f->TestPoint(toB2(p)) && (!best || c->id_ < best->id_)) best = c;
        return true;
    });
    world_->QueryAABB(&q, box);
    return best;
}

}  // namespace engine::physics
