// A world's end, scene changes that take many objects at once, and which world is the current one.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

namespace {

// Makes an object (or a copy of `original`) in its destruction step.
struct MakesWhenDestroyed : Behaviour {
    // Null asks for a new object; otherwise the object pointed to is copied, so it must still
    // exist when this one's destruction step runs.
    const GameObject* original = nullptr;
    bool underItself = false;
    // Static, so the count is shared by the instances and can still be read after the world and
    // its behaviours are gone.
    static inline int destroyed = 0;
    void onDestroy() override {
        ++destroyed;
        if (original)
            world().instantiate(*original);
        else
            world().createObject("late", underItself ? &transform() : nullptr);
    }
};

// Loads a scene at once, once: from its destruction step, or when told.
struct LoadsAtOnce : Behaviour {
    std::string scene;
    bool loaded = false;
    void load() {
        // std::exchange empties `scene` before loadSceneNow runs. The load may destroy this very
        // object, whose onDestroy then calls load() again and finds an empty name, so there is no
        // second load.
        if (!scene.empty()) loaded = world().loadSceneNow(std::exchange(scene, ""));
    }
    void onDestroy() override { load(); }
};

struct Waiter : Behaviour {
    bool done = false;
    Task waitGameSeconds(double s) {
        // The coroutine is suspended here, so `done` stays false until it is resumed after `s`
        // seconds of game time.
        co_await wait::seconds(s);
        done = true;
    }
};

struct SeesTheCurrentWorld : Behaviour {
    std::vector<const World*> seen;
    void onCreate() override { seen.push_back(World::current()); }
    void onFrame() override { seen.push_back(World::current()); }
    void onDestroy() override { seen.push_back(World::current()); }
};

// Scenes "One" and "Two", each with `perScene` roots named "<scene>_<i>", each with a recorder.
void useScenes(TestWorld& t, int perScene) {
    t.w().setProject({{"One", "Two"}, "One", {}});
    SceneSource s;
    s.prepare = [](const std::string& name, std::string&) -> std::shared_ptr<void> {
        return std::make_shared<std::string>(name);
    };
    // `perScene` is captured by value because this lambda is still called after useScenes has
    // returned.
    s.build = [perScene](World& w, Scene& into, const std::shared_ptr<void>& p, std::string&) {
        const std::string& name = *std::static_pointer_cast<std::string>(p);
        for (int i = 0; i < perScene; ++i) {
            // Passing `into` puts the root in the scene being built, whichever scene is active at
            // that point. The label copies the object's name, so log lines read like
            // "One_1.destroy".
            GameObject& o = w.createObjectDeferred(name + "_" + std::to_string(i), nullptr, &into);
            static_cast<Recorder*>(w.addComponent(o, "Recorder"))->label = o.name;
        }
        return true;
    };
    t.w().setSceneSource(std::move(s));
}

std::vector<std::string> namesOf(const std::vector<GameObject*>& objects) {
    std::vector<std::string> out;
    for (const GameObject* o : objects) out.push_back(o->name);
    return out;
}

}  // namespace

TEST(Teardown, ObjectsMadeWhileTheWorldGoesAreRefusedWithAClearError) {
    // Enough objects that a list growing during the loop would move under it.
    constexpr int kObjects = 40;
    struct Case {
        const char* what;
        bool copy;
    };
    for (const Case c : {Case{"a new object", false}, Case{"a copy", true}}) {
        Registry registry;
        auto world = std::make_unique<World>(registry);
        std::vector<MakesWhenDestroyed*> makers;
        for (int i = 0; i < kObjects; ++i)
            makers.push_back(world->createObject("o" + std::to_string(i)).addComponent<MakesWhenDestroyed>());
        GameObject& original = world->createObject("original");  // made last, so it goes last
        for (MakesWhenDestroyed* m : makers) m->original = c.copy ? &original : nullptr;
        // The counter is static and still holds 40 from the first case when the second begins.
        MakesWhenDestroyed::destroyed = 0;
        engine::log::Capture cap;
        world.reset();
        // 41 objects go, but `original` has no MakesWhenDestroyed, so the counter reaches 40. An
        // object that did get made would not change this count, which is why the refusals are
        // counted in the log as well.
        EXPECT_EQ(MakesWhenDestroyed::destroyed, kObjects) << c.what;
        EXPECT_EQ(cap.count("cannot be made: the world is being torn down"), kObjects)
            << c.what << cap.text();
    }
}

TEST(Scenes, ObjectsMadeWhileTheOldSceneGoesLandInTheNewOne) {
    TestWorld t;
    useScenes(t, 3);
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    // Made in "One", the active scene, so the switch to "Two" destroys it and its onDestroy asks
    // for "late" in the middle of the switch.
    GameObject& maker = t.w().createObject("maker");
    maker.addComponent<MakesWhenDestroyed>();
    ASSERT_TRUE(t.w().loadSceneNow("Two"));
    GameObject* late = t.w().find("late");
    ASSERT_NE(late, nullptr);
    ASSERT_NE(late->scene(), nullptr);
    EXPECT_EQ(late->scene()->name, "Two");
    EXPECT_EQ(namesOf(t.w().activeScene().roots()),
              (std::vector<std::string>{"Two_0", "Two_1", "Two_2", "late"}));
}

TEST(Scenes, ALoadAtOnceFromADestructionStepWorksAndOneInsideASwitchIsRefused) {
    {
        // Destroyed with the frame: the load happens inside the frame's destructions.
        TestWorld t;
        useScenes(t, 2);
        ASSERT_TRUE(t.w().loadSceneNow("One"));
        GameObject& o = t.w().createObject("loader");
        o.addComponent<LoadsAtOnce>()->scene = "Two";
        t.w().destroy(&o);
        t.w().runFrame(0.02f);
        EXPECT_EQ(t.w().activeScene().name, "Two");
        EXPECT_EQ(namesOf(t.w().activeScene().roots()), (std::vector<std::string>{"Two_0", "Two_1"}));
        EXPECT_EQ(t.w().allObjects().size(), 2u);
    }
    {
        // From a moment of the switch itself.
        TestWorld t;
        useScenes(t, 1);
        ASSERT_TRUE(t.w().loadSceneNow("One"));
        t.w().addSceneLoadedListener([&](const Scene& s) {
            if (s.name != "Two") return;
            GameObject& o = t.w().createObject("loader");
            auto* l = o.addComponent<LoadsAtOnce>();
            l->scene = "One";
            // Called directly, as the object is not being destroyed here. The call also empties
            // `scene`, so the loader's later destruction asks for no load.
            l->load();
            EXPECT_FALSE(l->loaded);
        });
        engine::log::Capture cap;
        ASSERT_TRUE(t.w().loadSceneNow("Two"));
        EXPECT_EQ(t.w().activeScene().name, "Two");
        // `loaded` starts out false, so the check in the listener would pass even without an
        // attempt; the logged error shows that the load was asked for and refused.
        EXPECT_TRUE(
            cap.contains("scene 'One' cannot be loaded at once while scene 'Two' is being switched in"))
            << cap.text();
    }
}

TEST(Objects, AChildMadeUnderAnObjectWhileItGoesGoesWithIt) {
    TestWorld t;
    GameObject& parent = t.w().createObject("parent");
    GameObject& o = t.w().createObject("o", &parent.transform());
    o.addComponent<MakesWhenDestroyed>()->underItself = true;
    t.w().destroy(&o);
    t.w().runFrame(0.02f);
    // Had "late" outlived `o`, it would show up in this list. The child count then checks that `o`
    // was unlinked from "parent".
    EXPECT_EQ(namesOf(t.w().allObjects()), (std::vector<std::string>{"parent"}));
    EXPECT_EQ(parent.transform().childCount(), 0);
}

TEST(Scenes, ManyRootsAndChildrenGoingInOneFrameLeaveTheListsInOrder) {
    TestWorld t;
    useScenes(t, 6);
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    GameObject& parent = t.w().createObject("parent");
    for (int i = 0; i < 6; ++i) t.w().createObject("c" + std::to_string(i), &parent.transform());
    // A copy of the root list: One_0 to One_5, then "parent". Destroying indices 0, 2 and 3 leaves
    // One_1, One_4 and One_5.
    const std::vector<GameObject*> roots = t.w().activeScene().roots();
    for (int i : {0, 2, 3}) t.w().destroy(roots[size_t(i)]);
    // This indexes the live child list, which works because destroy() leaves the object linked
    // until the frame runs. If it unlinked at once, removing c1 would make index 4 mean c5.
    for (int i : {1, 4, 5}) t.w().destroy(&parent.transform().child(i)->gameObject());
    t.w().runFrame(0.02f);
    EXPECT_EQ(namesOf(t.w().activeScene().roots()),
              (std::vector<std::string>{"One_1", "One_4", "One_5", "parent"}));
    std::vector<std::string> children;
    for (Transform* c : parent.transform().children()) children.push_back(c->gameObject().name);
    EXPECT_EQ(children, (std::vector<std::string>{"c0", "c2", "c3"}));

    // A scene switch takes the rest; every recorder got its destruction step once.
    t.log.clear();
    ASSERT_TRUE(t.w().loadSceneNow("Two"));
    const std::string log = t.log.joined();
    for (const char* name : {"One_1", "One_4", "One_5"})
        EXPECT_EQ(std::count(t.log.lines.begin(), t.log.lines.end(), std::string(name) + ".destroy"), 1)
            << log;
    EXPECT_EQ(t.w().allObjects().size(), 6u);
}

TEST(Lifecycle, ABehaviourSwitchedOnAndOffBeforeItsFirstFrameGetsOneFirstFrameCall) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    Recorder& r = t.add(o, "r");
    Recorder& gone = t.add(o, "gone");
    // The four calls leave `r` enabled. Having been switched on twice before its frame, it must
    // still show a single "r.first" in the log.
    r.setEnabled(false);
    r.setEnabled(true);
    r.setEnabled(false);
    r.setEnabled(true);
    t.w().destroyImmediate(&gone);  // before its first frame: no call, no trace
    t.log.clear();
    t.w().runFrame(0.0f);
    EXPECT_EQ(t.log.joined(), "r.first r.frame r.after");
}

TEST(CurrentWorld, AWaitKeepsItsOwnWorldsClockWhenAnotherWorldComesAndGoes) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    auto* w = o.addComponent<Waiter>();
    { World other(t.registry); }
    w->startSequence(w->waitGameSeconds(1));
    // 10 frames of 0.02 s make 0.2 s, 45 make 0.9 s and 55 make 1.1 s. Checking well clear of 1 s
    // keeps rounding in the summed steps from deciding the result.
    for (int i = 0; i < 10; ++i) t.w().runFrame(0.02f);
    EXPECT_FALSE(w->done);
    for (int i = 0; i < 35; ++i) t.w().runFrame(0.02f);
    EXPECT_FALSE(w->done);  // 0.9 s
    for (int i = 0; i < 10; ++i) t.w().runFrame(0.02f);
    EXPECT_TRUE(w->done);
}

TEST(CurrentWorld, IsTheWorldRunningAFrameOrAMomentAndNoneOutside) {
    Registry registry;
    World a(registry);
    World b(registry);
    EXPECT_EQ(World::current(), nullptr);
    // The object is created outside a frame, yet onCreate must see `a` as the current world.
    auto* seenA = a.createObject("a").addComponent<SeesTheCurrentWorld>();
    auto* seenB = b.createObject("b").addComponent<SeesTheCurrentWorld>();
    a.runFrame(0.02f);
    b.runFrame(0.02f);
    // Two entries: one from onCreate and one from the single frame. The entry from onDestroy comes
    // later, when the worlds go at the end of the test.
    EXPECT_EQ(seenA->seen, (std::vector<const World*>{&a, &a}));
    EXPECT_EQ(seenB->seen, (std::vector<const World*>{&b, &b}));
    {
        World::Scope enter(b);
        EXPECT_EQ(World::current(), &b);
        {
            // Leaving the inner scope must bring back `b`, the world that was current before it,
            // and leaving the outer one must bring back null.
            World::Scope inner(a);
            EXPECT_EQ(World::current(), &a);
        }
        EXPECT_EQ(World::current(), &b);  // scopes nest
    }
    EXPECT_EQ(World::current(), nullptr);
}
