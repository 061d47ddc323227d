/*
 * Sets up and tears down the Box2D world, keeps the layer rules that decide which colliders meet,
 * and drives each physics step. A step carries changed transforms into Box2D, rests bodies far
 * from the views, simulates, writes poses back and delivers contacts last. Bodies and colliders
 * sit in slot arrays and hold their own slot index, where -1 means not registered. Run-time layer
 * switches edit the collision table, then make the affected fixtures filter again.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ContactCallbacks.h"

namespace engine::physics {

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
        b->transform().unwatch(b->watch_);
        b->watch_.pending = false;
        b->phys_ = nullptr;
        b->body_ = nullptr;
        b->slot_ = -1;
    }
    for (auto& slot : colliders_) {
        Collider* c = slot.collider;
        c->transform().unwatch(c->watch_);
        c->watch_.pending = false;
        c->phys_ = nullptr;
        c->body_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtureCount_ = 0;
        c->slot_ = -1;
    }
    // Box2D holds raw pointers to the listener and filter. Members die in reverse order of
    // declaration, which would free those two first, so the world has to go here.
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
    // Box2D applies no gravity to a sleeping body, so without this a resting one would ignore the
    // change.
    for (auto& slot : bodies_) slot.handle->SetAwake(true);
}

// ---- layers

int PhysicsWorld::layerIndex(std::string_view name) const {
    // Unnamed layers hold empty names, so an empty search would otherwise match the first of them.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (layerNames_[size_t(i)] == name) return i;
    return -1;
}

const std::string& PhysicsWorld::layerName(int layer) const {
    // Static because a reference is returned and must outlive the call.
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
    // Both rows change together, so layersCollide(a, b) and layersCollide(b, a) keep agreeing.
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
    // With layer 2 ignored, the mask is 0xFFFFFFFB: every bit but bit 2.
    return ignoreCastsLayer_ >= 0 ? kAllLayers & ~(1u << ignoreCastsLayer_) : kAllLayers;
}

void PhysicsWorld::refilter(Collider& c) {
    // Box2D does not ask the filter again about existing contacts unless told to; this flags them
    // for the next step.
    for (int i = 0; i < c.fixtureCount_; ++i) c.fixtures_[size_t(i)]->Refilter();
}

void PhysicsWorld::componentDestroyed(World&, Component& comp) {
    ++destroyed_;
    if (auto* c = dynamic_cast<Collider*>(&comp)) {
        if (c->slot_ >= 0) removeCollider(*c);
        // Runs even for a collider without a slot, since its pairs may still be on record.
        endPairsOf(*c, true);
    } else if (auto* b = dynamic_cast<Body*>(&comp)) {
        if (b->slot_ >= 0) removeBody(*b);
    }
}

// ---- the step

namespace {
// A resting body wakes inside the margin and rests only this much farther out, so one that stands
// at the edge does not come and go every step.
constexpr float kRestHysteresis = 2;  // units

bool nearAny(const std::vector<Rect>& views, Vec2 p, float margin) {
    for (const Rect& v : views)
        if (p.x >= v.x - margin && p.x <= v.xMax() + margin && p.y >= v.y - margin &&
            p.y <= v.yMax() + margin)
            return true;
    return false;
}
}  // namespace

void PhysicsWorld::restFarBodies() {
    views_.clear();
    if (simulationMargin_ > 0 && viewSource_) viewSource_(views_);
    const bool everywhere = views_.empty();
    // With no limit in force, the loop still has to run once if bodies are resting, to switch them
    // back on.
    if (everywhere && restingBodies_ == 0) return;
    int resting = 0;
    for (BodySlot& slot : bodies_) {
        Body& b = *slot.body;
        bool rest = false;
        if (!everywhere && b.type_ != BodyType::Static) {
            Vec2 p = fromB2(slot.handle->GetPosition());
            // With a margin of 24, an active body rests beyond 26 units, and a resting one returns
            // within 24.
            rest = !nearAny(views_, p, simulationMargin_ + (b.resting_ ? 0 : kRestHysteresis));
        }
        if (rest && b.destroyOutOfRange) {
            owner_.destroy(&b.gameObject());  // at the frame's end; it takes no part meanwhile
            b.resting_ = true;
            slot.handle->SetEnabled(false);
            continue;
        }
        resting += rest ? 1 : 0;
        if (rest == b.resting_) continue;
        b.resting_ = rest;
        // A body made not simulated stays disabled when it comes back into range.
        slot.handle->SetEnabled(b.simulated_ && !rest);
    }
    restingBodies_ = resting;
}

void PhysicsWorld::physicsStep(World&, float dt) {
    // Written as a negation so NaN is refused too; the sync divides by dt to move bodies to their
    // targets.
    if (!(dt > 0) || !std::isfinite(dt)) return;
    ++stepSerial_;
    lastDt_ = dt;
    takeNewListeners();
    syncBeforeStep(dt);
    // Follows the sync because it reads Box2D positions, which must already include transforms
    // moved since the last step.
    restFarBodies();
    world_->Step(dt, velocityIterations_, positionIterations_);
    syncAfterStep();
    triggerPass();
    deliver();
}

}  // namespace engine::physics
