#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Body.h"
#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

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
            slot.writtenPos = {p.x, p.y};
            slot.writtenAngle = angle;
        }
        // A scale change of the body's own object reshapes its colliders there.
        for (Collider* c : b.colliders_)
            if (c->slot_ >= 0 && colliders_[size_t(c->slot_)].followsBody &&
                !samePlacement(placementOf(*c), c->placement_))
                rebuild(*c);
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
            if (!colliders_[i + kAhead].followsBody) __builtin_prefetch(colliders_[i + kAhead].transform);
        }
        ColliderSlot& slot = colliders_[i];
        int layer = slot.object->layer();
        if (layer != slot.layer) {
            slot.layer = layer;
            slot.collider->layer_ = layer;
            refilter(*slot.collider);
        }
        if (slot.followsBody) continue;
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
    }
}

// Box2D reports no contacts between bodies that are not dynamic. Triggers still need them (a
// kinematic door sensor meeting static scenery or another kinematic body), so we look for those

}  // namespace engine::physics
