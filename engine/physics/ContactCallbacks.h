#pragma once
// The physics world's Box2D callbacks (internal to the module).

#include <box2d/b2_contact.h>
#include <box2d/b2_world_callbacks.h>

#include "engine/physics/Box2dHelpers.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine::physics {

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

}  // namespace engine::physics
