// Objects, references, copies, destruction, finds and scene switching.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/Store.h"
#include "tests/support/Recorder.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TestWorld;

// Destruction has two stages: destroy() marks the object and hides it from find(), and the end of
// the frame removes it. References follow the second stage.
TEST(Objects, ReferencesTestFalseOnceTheTargetIsDestroyedAndUsingThemThrows) {
    TestWorld t;
    GameObject& o = t.w().createObject("o");
    Recorder& r = t.add(o, "r");
    Ref<GameObject> ro = &o;
    // A reference to a component dies with the object that owns it, though only the object is
    // destroyed here.
    Ref<Recorder> rr = &r;
    t.w().destroy(&o);
    EXPECT_TRUE(ro);  // still there until the end of the frame
    EXPECT_TRUE(o.destroyPending());
    EXPECT_EQ(t.w().find("o"), nullptr);  // but no longer found
    t.w().runFrame(0.0f);
    EXPECT_FALSE(ro);
    EXPECT_FALSE(rr);
    // assigned() stays true after the target is gone, which tells a dead reference from one that
    // was never set.
    EXPECT_TRUE(rr.assigned());
    EXPECT_THROW(rr->Ping(), DeadReferenceError);
}

TEST(Objects, DelayedDestructionWaitsForGameTime) {
    TestWorld t;
    Ref<GameObject> o = &t.w().createObject("o");
    t.w().destroy(o.get(), 0.1f);
    // Four frames make 0.08 s of game time, short of the 0.1 s delay.
    for (int i = 0; i < 4; ++i) t.w().runFrame(0.02f);
    EXPECT_TRUE(o);
    // Ten frames at scale 0 would add 0.2 s if the delay ran on real time, so surviving them shows
    // that it does not.
    t.w().time().timeScale = 0;
    for (int i = 0; i < 10; ++i) t.w().runFrame(0.02f);
    EXPECT_TRUE(o);
    t.w().time().timeScale = 1;
    // The first frame lands on 0.1 s, where float rounding could go either way; the second, at
    // 0.12 s, is clearly past it.
    for (int i = 0; i < 2; ++i) t.w().runFrame(0.02f);
    EXPECT_FALSE(o);
}

TEST(Objects, CopyRepointsInternalReferencesAndKeepsExternalOnes) {
    TestWorld t;
    GameObject& outside = t.w().createObject("Outside");
    // Deferred creation holds back the creation calls until finishConstruction, so the recorders
    // and their references are all set by then. Finishing the root covers the gun below it.
    GameObject& tpl = t.w().createObjectDeferred("Enemy", nullptr);
    GameObject& gun = t.w().createObjectDeferred("Gun", &tpl.transform());
    Recorder& body = t.add(tpl, "body");
    Recorder& gunRec = t.add(gun, "gun");
    body.target = &gun;        // inside the copied hierarchy
    body.buddy = &gunRec;      // a component inside
    gunRec.target = &outside;  // outside
    gunRec.hits = 7;
    gunRec.setEnabled(false);
    t.w().finishConstruction(tpl);
    // Drops the template's own calls, leaving the log to the copy.
    t.log.clear();

    GameObject& copy = t.w().instantiate(tpl, Vec3{5, 1, 0}, Quat{});
    EXPECT_EQ(copy.name, "Enemy (copy)");
    EXPECT_EQ(copy.transform().position(), (Vec3{5, 1, 0}));
    auto* cBody = copy.getComponent<Recorder>();
    Transform* cGunT = copy.transform().find("Gun");
    ASSERT_TRUE(cBody && cGunT);
    auto* cGun = cGunT->gameObject().getComponent<Recorder>();
    // The copy must point at its own gun. If the reference had been copied as it was, the new
    // enemy would still act on the template's gun.
    EXPECT_EQ(cBody->target.get(), &cGunT->gameObject());
    EXPECT_EQ(cBody->buddy.get(), cGun);
    // Outside is not part of the copied hierarchy, so there is no twin to point to and the
    // reference stays.
    EXPECT_EQ(cGun->target.get(), &outside);
    EXPECT_EQ(cGun->hits, 7);
    // The switched-off state is copied too, which is why the gun below gets a create call but no
    // enable call.
    EXPECT_FALSE(cGun->enabled());
    // The copy's creation calls ran inside, and saw the copied fields.
    EXPECT_EQ(t.log.joined(), "body.create body.enable gun.create");
}

TEST(Objects, FindsByTypeTagNameAndPath) {
    TestWorld t;
    GameObject& a = t.w().createObject("A");
    GameObject& b = t.w().createObject("B", &a.transform());
    b.tag = "Player";
    Recorder& rb = t.add(b, "rb");
    GameObject& c = t.w().createObject("C");
    Recorder& rc = t.add(c, "rc");
    EXPECT_EQ(t.w().findFirst<Recorder>(), &rb);
    EXPECT_EQ(t.w().findAll<Recorder>().size(), 2u);
    EXPECT_EQ(t.w().findWithTag("Player"), &b);
    EXPECT_EQ(t.w().find("A/B"), &b);
    // A bare name matches at any depth, not just among root objects.
    EXPECT_EQ(t.w().find("B"), &b);
    EXPECT_EQ(a.findInChildren<Recorder>(), &rb);
    // The search starts at the object itself, so b's own transform comes before its parent's.
    EXPECT_EQ(b.findInParents<Transform>(), &b.transform());
    EXPECT_EQ(b.getComponent("Recorder"), &rb);
    rb.setEnabled(false);
    EXPECT_EQ(t.w().findFirst<Recorder>(), &rc);  // switched-off components are not found
    // Deactivating A also takes B out of the ordinary finds, although B itself was not touched.
    a.setActive(false);
    EXPECT_EQ(t.w().findWithTag("Player"), nullptr);
    EXPECT_EQ(t.w().find("A/B"), nullptr);
    // findPath still sees inactive objects, unlike find with the same path.
    EXPECT_EQ(t.w().findPath("A/B"), &b);
    // Passing true lets in rb, which is both switched off and below an inactive parent.
    EXPECT_EQ(t.w().findFirst<Recorder>(true), &rb);
}

TEST(Objects, TransformsComposeAndReparentingKeepsTheWorldPlace) {
    TestWorld t;
    GameObject& p = t.w().createObject("p");
    p.transform().setLocalPosition({10, 0, 0});
    p.transform().setLocalEulerAngles({0, 0, 90});
    p.transform().setLocalScale({2, 2, 1});
    GameObject& c = t.w().createObject("c", &p.transform());
    c.transform().setLocalPosition({1, 0, 0});
    // Scale comes first, then turn, then move: (1, 0, 0) doubles to (2, 0, 0), a quarter turn
    // makes it (0, 2, 0), and the parent's place gives (10, 2, 0).
    Vec3 w = c.transform().position();
    EXPECT_NEAR(w.x, 10, 1e-5);
    EXPECT_NEAR(w.y, 2, 1e-5);
    // Without a second argument the world place is kept, so the local values take over what the
    // parent used to add: place (10, 2) and scale 2.
    c.transform().setParent(nullptr);
    EXPECT_NEAR(c.transform().localPosition().x, 10, 1e-5);
    EXPECT_NEAR(c.transform().localPosition().y, 2, 1e-5);
    EXPECT_NEAR(c.transform().worldScale().x, 2, 1e-5);
    engine::log::Capture cap;
    // An object below itself would make a loop in the hierarchy, so the call is refused and
    // logged.
    p.transform().setParent(&p.transform());
    EXPECT_TRUE(cap.contains("own descendant"));
    // One bad component rejects the whole position; the old place stays.
    c.transform().setPosition({NAN, 0, 0});
    EXPECT_TRUE(cap.contains("not a finite number"));
    EXPECT_NEAR(c.transform().position().x, 10, 1e-5);
    // A layer of 40 is not accepted, and the object keeps layer 0.
    p.setLayer(40);
    EXPECT_EQ(p.layer(), 0);
}

TEST(Objects, CachedWorldValuesFollowEveryWriteAboveThem) {
    TestWorld t;
    GameObject& p = t.w().createObject("p");
    GameObject& c = t.w().createObject("c", &p.transform());
    GameObject& g = t.w().createObject("g", &c.transform());
    p.transform().setPosition({10, 0, 0});
    c.transform().setLocalPosition({1, 0, 0});
    g.transform().setLocalPosition({0, 1, 0});
    auto at = [](const GameObject& o) { return o.transform().position(); };
    // Places go through a rotation in floats, so they are compared within a small distance, not
    // exactly.
    auto near = [](Vec3 a, Vec3 b) { return Vec3::distance(a, b) < 1e-4f; };
    EXPECT_TRUE(near(at(g), {11, 1, 0}));  // read once: every level cached

    // One write and the world values that must be seen right after it. The child and grandchild
    // themselves are mostly untouched, so a stale cache would show as the old value.
    struct Case {
        const char* what;
        std::function<void()> write;
        Vec3 child, grandchild, grandchildScale;
    };
    // The cases run in order on the same three objects and add up. After the turn, the
    // grandchild's offset from the parent is (1, 1) doubled to (2, 2) and turned to (-2, 2), so
    // from (20, 0) it stands at (18, 2).
    const std::vector<Case> cases = {
        {"the parent moves",
         [&] {
             p.transform().setPosition({20, 0, 0});
         },
         {21, 0, 0},
         {21, 1, 0},
         {1, 1, 1}},
        {"the parent scales",
         [&] {
             p.transform().setLocalScale({2, 2, 1});
         },
         {22, 0, 0},
         {22, 2, 0},
         {2, 2, 1}},
        {"the parent turns",
         [&] {
             p.transform().setLocalEulerAngles({0, 0, 90});
         },
         {20, 2, 0},
         {18, 2, 0},
         {2, 2, 1}},
        {"the child moves",
         [&] {
             c.transform().setLocalPosition({0, 0, 0});
         },
         {20, 0, 0},
         {18, 0, 0},
         {2, 2, 1}},
    };
    for (const Case& k : cases) {
        k.write();
        // These reads also fill the caches again, so the next write has something to invalidate.
        EXPECT_TRUE(near(at(c), k.child)) << k.what;
        EXPECT_TRUE(near(at(g), k.grandchild)) << k.what;
        EXPECT_TRUE(near(g.transform().worldScale(), k.grandchildScale)) << k.what;
    }

    // Re-parenting without keeping the world place: the cached values follow the new parent.
    GameObject& q = t.w().createObject("q");
    q.transform().setPosition({0, 5, 0});
    // With false the child keeps its local values, here place 0 and no turn, so it lands on q and
    // sheds the old parent's turn and scale.
    c.transform().setParent(&q.transform(), false);
    EXPECT_TRUE(near(at(c), {0, 5, 0}));
    EXPECT_TRUE(near(at(g), {0, 6, 0}));
    EXPECT_FLOAT_EQ(g.transform().angleZ(), 0);
    // Keeping it: the world place stays, the local values take the new parent's turn and scale.
    c.transform().setParent(&p.transform(), true);
    EXPECT_TRUE(near(at(c), {0, 5, 0}));
    EXPECT_TRUE(near(at(g), {0, 6, 0}));
    // The parent is scaled by 2, so a world scale of 1 means the child's local scale became a
    // half.
    EXPECT_TRUE(near(g.transform().worldScale(), {1, 1, 1}));
    // The parent goes from x = 20 to 21, which carries the grandchild from (0, 6) to (1, 6).
    p.transform().setPosition({21, 0, 0});
    EXPECT_TRUE(near(at(g), {1, 6, 0}));
    // The grandchild stands at (1, 6) unturned with scale 1, so a point one unit above it is (0,
    // 1) in its own space.
    EXPECT_TRUE(near(g.transform().inverseTransformPoint({1, 7, 0}), {0, 1, 0}));
}

TEST(Objects, AWatchHearsTheFirstChangeAboveItOnceAndNeverOutlivesEitherSide) {
    // Counts its calls. A watch is used up by the first change it hears and has to be armed again
    // to hear another.
    struct Watch : TransformWatch {
        int heard = 0;
        void transformChanged(Transform&) override { ++heard; }
    };
    TestWorld t;
    GameObject& p = t.w().createObject("p");
    GameObject& c = t.w().createObject("c", &p.transform());
    Watch w;
    c.transform().watch(w);
    c.transform().watch(w);  // arming twice is one watch
    // The parent's move counts because it moves the watched child. The second move finds no armed
    // watch, so the count stays at 1.
    p.transform().setPosition({1, 0, 0});
    p.transform().setPosition({2, 0, 0});
    EXPECT_EQ(w.heard, 1);
    EXPECT_FALSE(w.armed());
    struct Write {
        const char* what;
        std::function<void()> write;
    };
    GameObject& q = t.w().createObject("q");
    const std::vector<Write> writes = {
        {"own scale",
         [&] {
             c.transform().setLocalScale({2, 2, 1});
         }},
        {"parent turn",
         [&] {
             p.transform().setLocalEulerAngles({0, 0, 30});
         }},
        {"re-parenting", [&] { c.transform().setParent(&q.transform()); }},
        {"layer", [&] { c.setLayer(5); }},
    };
    for (const Write& k : writes) {
        const int before = w.heard;
        // The previous change disarmed the watch, so each write needs it armed anew.
        c.transform().watch(w);
        k.write();
        EXPECT_EQ(w.heard, before + 1) << k.what;
    }
    c.transform().watch(w);
    c.setLayer(5);  // the same layer, place, scale or turn again is no change
    c.transform().setLocalPosition(c.transform().localPosition());
    c.transform().setLocalScale(c.transform().localScale());
    c.transform().setLocalRotation(c.transform().localRotation());
    // One from the parent's move and four from the writes; the four repeated values added none and
    // left the watch armed.
    EXPECT_EQ(w.heard, 5);
    // The watch is still armed at this point, so without this the move of q would be heard.
    c.transform().unwatch(w);
    q.transform().setPosition({9, 9, 0});
    EXPECT_EQ(w.heard, 5);

    // The object goes first, then a watch goes first: neither leaves the other dangling.
    c.transform().watch(w);
    t.w().destroyImmediate(&c);
    EXPECT_FALSE(w.armed());
    {
        Watch brief;
        // This watch is destroyed while still armed. It has to leave q's transform on its way out,
        // or the move after this block would call a dead object.
        q.transform().watch(brief);
    }
    q.transform().setPosition({0, 0, 0});
}

namespace {

// A scene source that makes one object named after the scene, or fails for "Broken".
SceneSource namedObjectScenes(int* built) {
    SceneSource s;
    // First stage of a load: returns the data that build() will use, or null with a reason in err.
    // Here that data is just the scene's name.
    s.prepare = [](const std::string& name, std::string& err) -> std::shared_ptr<void> {
        if (name == "Missing") {
            err = "no such file";
            return nullptr;
        }
        return std::make_shared<std::string>(name);
    };
    // Second stage: fills the scene and returns false with a reason in err on failure. It keeps
    // the pointer to the caller's counter, so that counter must live as long as scenes are being
    // built.
    s.build = [built](World& w, Scene& into, const std::shared_ptr<void>& p, std::string& err) {
        // The cast is unchecked; it holds only because prepare() made a std::string.
        const std::string& name = *std::static_pointer_cast<std::string>(p);
        if (name == "Broken") {
            // Leaves an object behind on purpose before failing, so that a test can see whether a
            // half-built scene is cleared away.
            w.createObjectDeferred("half", nullptr, &into);
            err = "bad field";
            return false;
        }
        GameObject& o = w.createObjectDeferred(name + "Root", nullptr, &into);
        w.addComponent(o, "Recorder");
        ++*built;
        return true;
    };
    return s;
}

}  // namespace

TEST(Scenes, LoadHappensAtTheEndOfTheFrameAndSurvivorsStay) {
    TestWorld t;
    int built = 0;
    t.w().setProject({{"One", "Two", "Broken", "Missing"}, "One", {}});
    t.w().setSceneSource(namedObjectScenes(&built));
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    GameObject& keeper = t.w().createObject("Keeper");
    // Marks the object to be kept when the scene it was made in is replaced.
    t.w().surviveSceneLoads(keeper);
    Ref<GameObject> oneRoot = t.w().find("OneRoot");
    ASSERT_TRUE(oneRoot);
    std::vector<std::string> loaded;
    // Added after "One" was loaded, so it hears of "Two" alone.
    t.w().addSceneLoadedListener([&](const Scene& s) { loaded.push_back(s.name); });

    // Index into the project's scene list, where 1 is "Two". The call accepts the request; the
    // switch waits for the end of the frame.
    EXPECT_TRUE(t.w().loadScene(1));
    EXPECT_TRUE(oneRoot);  // not yet
    t.w().runFrame(0.02f);
    EXPECT_FALSE(oneRoot);
    EXPECT_NE(t.w().find("TwoRoot"), nullptr);
    EXPECT_NE(t.w().find("Keeper"), nullptr);
    EXPECT_EQ(t.w().activeScene().name, "Two");
    EXPECT_EQ(t.w().activeScene().buildIndex, 1);
    EXPECT_EQ(loaded, (std::vector<std::string>{"Two"}));

    engine::log::Capture cap;
    // An unlisted name is refused at the call, whereas "Broken" is listed, so it is accepted and
    // fails only when it is built.
    EXPECT_FALSE(t.w().loadScene("Nowhere"));
    EXPECT_TRUE(cap.contains("scene 'Nowhere' is not in the build list"));
    // A scene that fails to load leaves the current one playing.
    EXPECT_TRUE(t.w().loadScene("Broken"));
    t.w().runFrame(0.02f);
    EXPECT_TRUE(cap.contains("scene 'Broken' could not be loaded: bad field")) << cap.text();
    EXPECT_EQ(t.w().activeScene().name, "Two");
    EXPECT_NE(t.w().find("TwoRoot"), nullptr);
    // findPath also sees inactive objects, so null here means the half-built object is really
    // gone, not just hidden.
    EXPECT_EQ(t.w().findPath("half"), nullptr);
}

TEST(Scenes, AsyncLoadReportsProgressEachFrameThenSwitches) {
    TestWorld t;
    int built = 0;
    t.w().setProject({{"One", "Two", "Missing"}, "One", {}});
    t.w().setSceneSource(namedObjectScenes(&built));
    ASSERT_TRUE(t.w().loadSceneNow("One"));
    auto load = t.w().loadSceneAsync("Two");
    // Progress then stops at 0.9 with the scene ready but not switched in, however many frames
    // run.
    load->switchInWhenReady = false;
    EXPECT_EQ(load->progress, 0.0f);
    t.w().runFrame(0.02f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    t.w().runFrame(0.02f);
    EXPECT_FLOAT_EQ(load->progress, 0.9f);  // held until activation is allowed
    EXPECT_EQ(t.w().activeScene().name, "One");
    load->switchInWhenReady = true;
    t.w().runFrame(0.02f);
    EXPECT_TRUE(load->isDone);
    EXPECT_FLOAT_EQ(load->progress, 1.0f);
    EXPECT_EQ(t.w().activeScene().name, "Two");

    engine::log::Capture cap;
    auto bad = t.w().loadSceneAsync("Missing");
    t.w().runFrame(0.02f);
    EXPECT_TRUE(bad->failed);
    // A failed load is also done, so code that waits for isDone does not wait for ever.
    EXPECT_TRUE(bad->isDone);
    EXPECT_EQ(t.w().activeScene().name, "Two");
}

TEST(Scenes, PauseAndQuitMomentsReachBehavioursAndQuitFlushes) {
    TestWorld t;
    struct Watcher : Behaviour {
        std::vector<std::string> seen;
        void onAppPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void onAppQuit() override { seen.push_back("quit"); }
    };
    auto* w = t.w().createObject("w").addComponent<Watcher>();
    t.w().setApplicationPaused(true);
    // The state does not change here, so no second "pause" is delivered.
    t.w().setApplicationPaused(true);
    t.w().setApplicationPaused(false);
    // Leaves the store with an unsaved change, so that the dirty() check at the end proves quit()
    // wrote it out.
    t.w().store().setInt("k", 1);
    // Takes effect within the call: no frame runs in this test, yet the quit moment has been
    // delivered by the next line.
    t.w().quit();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_TRUE(t.w().quitRequested());
    EXPECT_FALSE(t.w().store().dirty());
}
