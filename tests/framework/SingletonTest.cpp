#include <gtest/gtest.h>

#include "tests/framework/FrameworkWorld.h"

using engine::GameObject;
using engine::Ref;
using fwtest::FrameworkWorld;
using fwtest::Service;
using fwtest::Silent;
using OrvexEngine::Orvex;

namespace {

bool Survives(const GameObject& o) { return o.scene() && o.scene()->persistent; }

// A service with state, which notes what the lookup gives inside its own enabling step.
class Keeper : public OrvexEngine::Singleton<Keeper> {
public:
    int value = 0;
    static inline Keeper* seenWhileEnabling = nullptr;

protected:
    void onEnable() override {
        Singleton<Keeper>::onEnable();
        seenWhileEnabling = Instance();
    }
};

// Looks a service up in its destruction step, which at the world's end would have to make one.
struct LooksUpWhenDestroyed : engine::Behaviour {
    void onDestroy() override { Service::Instance(); }
};

}  // namespace

TEST(Singleton, WithNoneInTheSceneMakesOneNamedAfterItsTypeThatSurvivesLoads) {
    FrameworkWorld t;
    t.useScenes();
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    EXPECT_TRUE(Service::IsMissingInScene());
    Service* s = Service::Instance();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->gameObject().name, "fwtest.Service (Singleton)");
    EXPECT_TRUE(Survives(s->gameObject()));
    EXPECT_FALSE(Service::IsMissingInScene());
    EXPECT_EQ(Service::Instance(), s);

    Ref<Service> kept = s;
    ASSERT_TRUE(t.w().loadScene("Two"));
    t.frames(1);
    EXPECT_TRUE(kept);
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(t.w().findAll<Service>().size(), 1u);
}

TEST(Singleton, OneInTheSceneServesAndItsRootIsKept) {
    FrameworkWorld t;
    GameObject& root = t.w().createObject("Services");
    GameObject& child = t.w().createObject("Child", &root.transform());
    Service* s = child.addComponent<Service>();  // its enabling step looks itself up
    EXPECT_EQ(Service::Instance(), s);
    EXPECT_EQ(child.name, "Child (Singleton)");
    EXPECT_TRUE(Survives(root));
    EXPECT_EQ(t.w().allObjects().size(), 2u);  // nothing made

    // The suffix is appended at every enabling.
    s->setEnabled(false);
    s->setEnabled(true);
    EXPECT_EQ(child.name, "Child (Singleton) (Singleton)");
}

TEST(Singleton, TwoBeforeTheFirstLookupLogThenTheSecondGoesAtOnce) {
    FrameworkWorld t;
    GameObject& a = t.w().createObject("A");
    GameObject& b = t.w().createObject("B");
    Silent* first = a.addComponent<Silent>();
    b.addComponent<Silent>();
    Ref<GameObject> second = &b;

    engine::log::Capture cap;
    EXPECT_EQ(Silent::Instance(), first);
    EXPECT_EQ(cap.count("[Singleton]- There should never be more than 1 singleton! "), 1);
    EXPECT_FALSE(Survives(a));  // nothing is marked when the lookup gave up
    EXPECT_TRUE(second);

    cap.clear();
    EXPECT_EQ(Silent::Instance(), first);
    EXPECT_FALSE(second);  // destroyed at once, not at the end of the frame
    EXPECT_FALSE(cap.contains("singleton"));
    EXPECT_EQ(t.w().findAll<Silent>().size(), 1u);
}

TEST(Singleton, ALaterDuplicateIsRemovedByItsOwnEnablingStep) {
    FrameworkWorld t;
    GameObject& a = t.w().createObject("A");
    Service* first = a.addComponent<Service>();
    GameObject& b = t.w().createObject("B");
    Ref<GameObject> dup = &b;
    b.addComponent<Service>();
    // It stops counting at once; the object itself goes with the frame, as it is mid-activation.
    EXPECT_EQ(t.w().findAll<Service>().size(), 1u);
    EXPECT_EQ(Service::Instance(), first);
    EXPECT_EQ(a.name, "A (Singleton) (Singleton)");
    t.frames(1);
    EXPECT_FALSE(dup);
}

TEST(Singleton, AnOlderDuplicateThatWakesGoesAndTheStoredInstanceKeepsItsState) {
    FrameworkWorld t;
    GameObject& older = t.w().createObject("Older");
    older.setActive(false);
    older.addComponent<Keeper>();  // made before the live one, asleep
    Ref<GameObject> olderRef = &older;
    Keeper* live = Keeper::Instance();
    ASSERT_NE(live, nullptr);
    Ref<Keeper> liveRef = live;
    live->value = 42;

    older.setActive(true);  // first in creation order, so the scene search meets it first
    EXPECT_EQ(Keeper::seenWhileEnabling, live);
    EXPECT_EQ(Keeper::Instance(), live);
    t.frames(1);
    ASSERT_TRUE(liveRef);
    EXPECT_EQ(liveRef->value, 42);
    EXPECT_FALSE(olderRef);
    EXPECT_EQ(t.w().findAll<Keeper>().size(), 1u);
}

TEST(Singleton, ALookupThatWouldMakeOneWhileTheWorldGoesIsRefused) {
    constexpr int kLookers = 40;  // enough that a list growing under the teardown loop would move
    FrameworkWorld t;
    for (int i = 0; i < kLookers; ++i) t.w().createObject("Looker").addComponent<LooksUpWhenDestroyed>();
    engine::log::Capture cap;
    t.world.reset();
    EXPECT_EQ(cap.count("cannot be made: the world is being torn down"), kLookers) << cap.text();
    EXPECT_EQ(Service::Instance(), nullptr);  // no world, nothing stored
}

TEST(Singleton, ADuplicateInALoadedSceneGivesWayToTheSurvivor) {
    FrameworkWorld t;
    t.useScenes({"Service"});
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    Service* survivor = Service::Instance();
    ASSERT_NE(survivor, nullptr);
    EXPECT_EQ(survivor->gameObject().name, "OneRoot (Singleton)");

    ASSERT_TRUE(t.w().loadScene("Two"));
    t.frames(2);
    EXPECT_EQ(Service::Instance(), survivor);
    EXPECT_EQ(t.w().findAll<Service>().size(), 1u);
    EXPECT_EQ(t.w().find("TwoRoot"), nullptr);
}

TEST(Singleton, DestroySingletonLeavesAMissingReferenceAndTheNextLookupMakesAnew) {
    FrameworkWorld t;
    Ref<Service> s = Service::Instance();
    Service::DestroySingleton();
    EXPECT_TRUE(s);  // at the end of the frame
    t.frames(1);
    EXPECT_FALSE(s);
    Service* again = Service::Instance();
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again, s.get());
    Service::DestroySingleton();
    t.frames(1);
    Service::DestroySingleton();  // nothing stored: nothing happens
}

TEST(Orvex, FirstUseMakesTheHostWithTheBannerAndItSurvivesLoads) {
    FrameworkWorld t;
    t.useScenes();
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    EXPECT_FALSE(Orvex::IsPaused());  // the first use of any operation makes the host
    auto hosts = t.w().findAll<Orvex>();
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_EQ(hosts[0]->gameObject().name, "<---[Orvex Engine] version 1.2.0---> (Singleton)");
    EXPECT_TRUE(Survives(hosts[0]->gameObject()));
    ASSERT_TRUE(t.w().loadScene("Two"));
    t.frames(1);
    EXPECT_EQ(t.w().findAll<Orvex>().size(), 1u);
    // Engine start subscribed Clear exactly once, however many hosts were made before.
    const std::size_t n = Orvex::onSceneChanged.Count();
    Orvex::onSceneChanged.Remove(&Orvex::Clear);
    Orvex::onSceneChanged.Remove(&Orvex::Clear);
    EXPECT_EQ(Orvex::onSceneChanged.Count(), n - 1);
    Orvex::onSceneChanged.Add(&Orvex::Clear);
}

TEST(Orvex, ASecondHostIsRemovedAndTheFirstKeepsItsState) {
    FrameworkWorld t;
    Orvex* first = Orvex::Instance();
    GameObject& extra = t.w().createObject("Extra");
    Ref<GameObject> extraRef = &extra;
    t.w().addComponent(extra, "Orvex");
    t.frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(Orvex::Instance(), first);
    EXPECT_EQ(t.w().findAll<Orvex>().size(), 1u);
}
