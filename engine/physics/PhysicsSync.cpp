#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

void PhysicsWorld::moveRequested(Body& b) { movers_.push_back(&b); }

void SyncWatch::transformChanged(Transform&) {
    if (phys) phys->watchFired(*this);
}

void PhysicsWorld::watchFired(SyncWatch& w) {
    if (w.pending) return;
    w.pending = true;
    pending_.push_back(&w);
}

void PhysicsWorld::unwatch(SyncWatch& w) {
    Transform& t = w.body ? w.body->transform() : w.collider->transform();
    t.unwatch(w);
    if (w.pending) {
        w.pending = false;
        std::erase(pending_, &w);
    }
}

void PhysicsWorld::watchCollider(Collider& c) {
    // On its body's own object the body's watch hears its changes (layer included).
    if (colliders_[size_t(c.slot_)].followsBody)
        c.transform().unwatch(c.watch_);
    else if (!c.watch_.pending)
        c.transform().watch(c.watch_);
}

void PhysicsWorld::syncBeforeStep(float dt) {
    // Only what changed since the last step is looked at, in slot order (bodies first) as Box2D's
    // results depend on the order of moves.
    std::sort(pending_.begin(), pending_.end(), [](const SyncWatch* a, const SyncWatch* b) {
        if (!a->body != !b->body) return a->body != nullptr;
        return a->body ? a->body->slot_ < b->body->slot_ : a->collider->slot_ < b->collider->slot_;
    });
    size_t i = 0;
    for (; i < pending_.size() && pending_[i]->body; ++i) {
        SyncWatch& w = *pending_[i];
        w.pending = false;
        syncBody(*w.body);
        w.body->transform().watch(w);
    }
    for (Body* b : movers_) {
        b->velocityBeforeMove_ = fromB2(b->body_->GetLinearVelocity());
        b2Vec2 to = toB2(b->moveTarget_) - b->body_->GetPosition();
        b->body_->SetLinearVelocity(b2Vec2(to.x / dt, to.y / dt));
    }
    for (; i < pending_.size(); ++i) {
        SyncWatch& w = *pending_[i];
        w.pending = false;
        syncCollider(*w.collider);
        if (w.collider->slot_ >= 0) watchCollider(*w.collider);
    }
    syncedLastStep_ = int(pending_.size());
    pending_.clear();
}

void PhysicsWorld::syncBody(Body& b) {
    // A transform written since the last step moves its body there.
    BodySlot& slot = bodies_[size_t(b.slot_)];
    Transform& t = *slot.transform;
    // Layer changes of the colliders on the body's own object.
    for (Collider* c : b.colliders_) {
        if (c->slot_ < 0) continue;
        ColliderSlot& cs = colliders_[size_t(c->slot_)];
        if (!cs.followsBody) continue;
        int layer = cs.object->layer();
        if (layer != cs.layer) {
            cs.layer = layer;
            c->layer_ = layer;
            refilter(*c);
        }
    }
    std::uint64_t v = t.version();
    if (v == slot.version) return;
    slot.version = v;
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
        slot.writtenPos = {p.x, p.y};
        slot.writtenAngle = angle;
    }
    // A scale change of the body's own object reshapes its colliders there.
    for (Collider* c : b.colliders_)
        if (c->slot_ >= 0 && colliders_[size_t(c->slot_)].followsBody &&
            !samePlacement(placementOf(*c), c->placement_))
            rebuild(*c);
}

void PhysicsWorld::syncCollider(Collider& c) {
    // Layer changes, moves of static colliders, children that moved within their body, re-parenting
    // and scale changes.
    if (c.slot_ < 0) return;
    ColliderSlot& slot = colliders_[size_t(c.slot_)];
    int layer = slot.object->layer();
    if (layer != slot.layer) {
        slot.layer = layer;
        c.layer_ = layer;
        refilter(c);
    }
    if (slot.followsBody) return;
    std::uint64_t v = slot.transform->version();
    if (v == slot.version) return;
    slot.version = v;
    Transform& t = *slot.transform;
    Body* nb = nearestBody(c, nullptr);
    bool attachedRight = c.waiting_ ? (nb && !nb->body_) : nb == c.body_;
    if (!attachedRight) {
        detach(c);
        attach(c);
        return;
    }
    if (c.waiting_) return;
    if (c.ownBody_) {
        Vec3 p = t.position();
        float angle = worldAngle(t);
        if (isFinite(p) && std::isfinite(angle) &&
            (!samePosition(p.xy(), c.ownBody_->GetPosition()) || !sameAngle(angle, c.ownBody_->GetAngle()))) {
            wakeTouching(c.ownBody_);
            c.ownBody_->SetTransform(b2Vec2(p.x, p.y), angle);
            wakeOverlapping(c.ownBody_);
        }
    }
    if (!samePlacement(placementOf(c), c.placement_)) rebuild(c);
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
        b2Vec2 p = body->GetPosition();
        float a = body->GetAngle();
        if (!finite2(p) || !std::isfinite(a) || !finite2(body->GetLinearVelocity())) {
            // Never let one bad body spread: put it back where it last was, at rest.
            log::error("{}: body left the finite numbers; reset to its last position",
                       slot.body->gameObject().path());
            body->SetTransform(toB2(slot.writtenPos), slot.writtenAngle);
            body->SetLinearVelocity(b2Vec2(0, 0));
            body->SetAngularVelocity(0);
            continue;
        }
        if (p.x == slot.writtenPos.x && p.y == slot.writtenPos.y && a == slot.writtenAngle) continue;
        Transform& t = *slot.transform;
        // Our own write is no change to sync back next step: the watch sits out while we write.
        SyncWatch& w = slot.body->watch_;
        bool armed = w.armed();
        if (armed) t.unwatch(w);
        if (p.x != slot.writtenPos.x || p.y != slot.writtenPos.y) {
            float z = t.parent() ? t.position().z : t.localPosition().z;
            t.setPosition({p.x, p.y, z});
        }
        if (a != slot.writtenAngle) {
            Quat q = t.parent() ? t.rotation() : t.localRotation();  // a root's needs no world refresh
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
        slot.writtenPos = {p.x, p.y};
        slot.writtenAngle = a;
        slot.version = t.version();
        if (armed) t.watch(w);
    }
}

// Box2D reports no contacts between bodies that are not dynamic. Triggers still need them (a
// kinematic door sensor meeting static scenery or another kinematic body), so we look for those

}  // namespace engine::physics
