#pragma once
// A world with physics and a behaviour that writes down every contact it gets.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/Body.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsModule.h"
#include "engine/physics/PhysicsWorld.h"

namespace physics_test {

using namespace engine;
using namespace engine::physics;

inline std::vector<std::string>* contactLog = nullptr;

/// Writes "label.kind:other" for every contact moment; kinds are TB TS TE (trigger) and CB CS CE.
class Probe : public Behaviour {
public:
    std::string label = "p";
    bool destroyOtherOnBegin = false;
    int begins = 0;

    void note(const char* kind, const Contact& c) {
        if (contactLog) contactLog->push_back(label + "." + kind + ":" + (c.other ? c.other->name : "?"));
    }
    void begin(const char* kind, const Contact& c) {
        ++begins;
        note(kind, c);
        if (destroyOtherOnBegin && c.other) world().destroyImmediate(c.other);
    }
    void onTriggerBegin(const Contact& c) override { begin("TB", c); }
    void onTriggerStay(const Contact& c) override { note("TS", c); }
    void onTriggerEnd(const Contact& c) override { note("TE", c); }
    void onCollisionBegin(const Contact& c) override { begin("CB", c); }
    void onCollisionStay(const Contact& c) override { note("CS", c); }
    void onCollisionEnd(const Contact& c) override { note("CE", c); }
};

inline void registerProbe(Registry& r) { r.add<Probe>("Probe", "tests").field("label", &Probe::label); }

class PhysicsTest : public ::testing::Test {
protected:
    Registry registry;
    std::unique_ptr<World> world;
    std::vector<std::string> log;

    PhysicsTest() {
        registerTypes(registry);
        registerProbe(registry);
        world = std::make_unique<World>(registry);
        install(*world, true);
        contactLog = &log;
    }
    ~PhysicsTest() override {
        world.reset();
        contactLog = nullptr;
    }

    PhysicsWorld& phys() { return *PhysicsWorld::of(*world); }
    /// Runs n frames of exactly one physics step each.
    void steps(int n) {
        for (int i = 0; i < n; ++i) world->runFrame(0.02f);
    }
    GameObject& object(const std::string& name, Vec2 at, Transform* parent = nullptr) {
        GameObject& o = world->createObject(name, parent);
        o.transform().setPosition(at);
        return o;
    }
    Body& body(GameObject& o, BodyType t) {
        Body* b = o.addComponent<Body>();
        b->setType(t);
        return *b;
    }
    BoxCollider& box(GameObject& o, Vec2 size, bool trigger = false) {
        auto* c = o.addComponent<BoxCollider>();
        c->setSize(size);
        c->setTrigger(trigger);
        return *c;
    }
    Probe& probe(GameObject& o, std::string label) {
        auto* p = o.addComponent<Probe>();
        p->label = std::move(label);
        return *p;
    }
    std::string joined() const {
        std::string s;
        for (auto& l : log) s += (s.empty() ? "" : " ") + l;
        return s;
    }
};

}  // namespace physics_test
