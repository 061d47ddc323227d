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
        if (!a->hears_ && !b->hears_ && !a->isTrigger_ && !b->isTrigger_) return;  // nobody to tell
        Pair& pair = p_.pairFor(*a, *b);
        ++pair.count;
        pair.hostA = (pair.a == a ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
        pair.hostB = (pair.a == a ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
        if (pair.count != 1 || pair.touching) return;
        pair.begun = true;
        noteStart(pair, contact, a);
    }

    void EndContact(b2Contact* contact) override {
        forgetSupport(contact->GetFixtureA()->GetBody(), contact);
        forgetSupport(contact->GetFixtureB()->GetBody(), contact);
        Collider* a = colliderOf(contact->GetFixtureA());
        Collider* b = colliderOf(contact->GetFixtureB());
        if (!a || !b || a == b) return;
        // Looked up even when no side hears now: the pair may have been tracked before a change.
        std::uint32_t i = p_.pairIndex_.find(p_.pairKey(*a, *b));
        if (i == PairIndex::kNone) return;
        Pair& pair = p_.pairs_[i];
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
