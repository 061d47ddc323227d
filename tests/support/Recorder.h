/*
 * Turns the moments of a component's life into lines of text that a test can compare with an
 * expected sequence. A recorder writes its label and the moment's name, such as "r.create", to the
 * journal behind one global pointer. The test world points it at its own log, so there should be
 * one such world at a time.
 */
#pragma once
// A behaviour that writes every moment it gets into a shared journal, for lifecycle tests.

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace testing_support {

struct Journal {
    std::vector<std::string> lines;
    void add(const std::string& s) { lines.push_back(s); }
    std::string joined() const {
        std::string out;
        for (auto& l : lines) out += (out.empty() ? "" : " ") + l;
        return out;
    }
    void clear() { lines.clear(); }
};

// While this is null, notes are dropped, so recorders also work without a test world.
inline Journal* journal = nullptr;

class Recorder : public engine::Behaviour {
public:
    std::string label = "r";
    int hits = 0;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Recorder> buddy;

    void note(const char* what) {
        if (journal) journal->add(label + "." + what);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }
    void onFirstFrame() override { note("first"); }
    void onFrame() override { note("frame"); }
    void onAfterFrame() override { note("after"); }
    void onPhysicsStep() override { note("step"); }
    void Hit(int damage) {
        hits += damage;
        note("Hit");
    }
    void Ping() { note("Ping"); }
};

inline void registerTestTypes(engine::Registry& r) {
    r.add<Recorder>("Recorder", "tests")
        .field("label", &Recorder::label)
        .field("hits", &Recorder::hits)
        .field("target", &Recorder::target)
        .field("buddy", &Recorder::buddy)
        .op("Hit", &Recorder::Hit)
        .op("Ping", &Recorder::Ping);
}

/// A registry with the test types and a world on it.
struct TestWorld {
    // Declared before the world, so that it outlives the world built on it.
    engine::Registry registry;
    Journal log;
    std::unique_ptr<engine::World> world;
    TestWorld() {
        registerTestTypes(registry);
        world = std::make_unique<engine::World>(registry);
        journal = &log;
    }
    ~TestWorld() {
        // The world goes first, while the pointer is still set, so that the notes of its
        // destruction still reach the log.
        world.reset();
        journal = nullptr;
    }
    engine::World& w() { return *world; }
    Recorder& add(engine::GameObject& o, const std::string& label) {
        auto* r = static_cast<Recorder*>(world->addComponent(o, "Recorder"));
        // Set after the component is added, so moments noted during the adding carry the default
        // label "r".
        r->label = label;
        return *r;
    }
};

}  // namespace testing_support
