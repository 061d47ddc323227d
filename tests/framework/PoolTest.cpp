/*
 * Exercises the pool manager through its static calls, with a fresh FrameworkWorld per test. A
 * template made outside the scenes is popped, which creates a pool registered in poolers under the
 * template's name and a holder object for its copies. Pop moves a copy out of availableObjects and
 * wakes it, and Push puts it to sleep and back on top, while allObjects keeps listing the copies
 * the pool made. The later tests reset, clear and change scenes to check what is left in those two
 * lists.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "game/framework/pools/PoolManager.h"
#include "tests/framework/FrameworkWorld.h"

using engine::GameObject;
using engine::Ref;
using fwtest::FrameworkWorld;
using OrvexEngine::Orvex;
using OrvexEngine::ResourceManagement::ObjectPooler;
using OrvexEngine::ResourceManagement::PoolManager;

namespace {

// A template that lives outside every scene, as prefabs do.
GameObject& MakeTemplate(FrameworkWorld& t, const std::string& name) {
    GameObject& o = t.w().createObjectDeferred(name, nullptr, &t.w().templateScene());
    t.w().addComponent(o, "Recorder");
    return o;
}

// Keeps child order, so comparing the result also checks the order in which the copies were made.
std::vector<std::string> ChildNames(const GameObject& holder) {
    std::vector<std::string> names;
    for (engine::Transform* c : holder.transform().children()) names.push_back(c->gameObject().name);
    return names;
}

}  // namespace

TEST(PoolManager, FirstPopMakesTenNamedCopiesUnderTheHolderAndGrowsByOne) {
    FrameworkWorld t;
    GameObject& spark = MakeTemplate(t, "Spark");
    GameObject* first = PoolManager::Pop(&spark);
    ASSERT_NE(first, nullptr);
    // The free copies form a stack. Copies 1 to 10 are made in order, so number 10 lies on top and
    // leaves first.
    EXPECT_EQ(first->name, "Spark_[10]");
    EXPECT_TRUE(first->activeSelf());
    GameObject* holder = t.w().findPath("Spark Pool");
    ASSERT_NE(holder, nullptr);
    std::vector<std::string> want;
    for (int i = 1; i <= 10; ++i) want.push_back("Spark_[" + std::to_string(i) + "]");
    EXPECT_EQ(ChildNames(*holder), want);

    // The set drops duplicates, so a size of 10 proves that ten pops gave ten different copies. It
    // also leaves the pool with none free for the next step.
    std::set<GameObject*> taken{first};
    for (int i = 0; i < 9; ++i) taken.insert(PoolManager::Pop(&spark));
    EXPECT_EQ(taken.size(), 10u);
    // With nothing free, Pop makes a single copy instead of another ten, and numbers it after
    // those already made: 10 + 1 = 11.
    GameObject* eleventh = PoolManager::Pop(&spark);
    EXPECT_EQ(eleventh->name, "Spark_[11]");
    EXPECT_EQ(holder->transform().childCount(), 11);
}

TEST(PoolManager, PushFindsThePoolByNameOrMakesOneFromTheObject) {
    FrameworkWorld t;
    GameObject& bullet = MakeTemplate(t, "Bullet");
    GameObject* b = PoolManager::Pop(&bullet);
    // Push is given no tag and works it out from the object's name: "Bullet_[10]" leads back to
    // the pool "Bullet".
    PoolManager::Push(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(PoolManager::Pop(&bullet), b);  // last returned is taken first

    GameObject& crate = t.w().createObject("Crate");
    // No pool is called "Crate" yet, so the pushed object serves as the template for one. Ten
    // copies enter allObjects, while the crate itself joins only the free stack, hence 10 against
    // 11. It goes on last, so the next Pop returns it.
    PoolManager::Push(&crate);
    EXPECT_FALSE(crate.activeSelf());
    ObjectPooler* pool = PoolManager::Instance()->poolers.at("Crate").get();
    EXPECT_EQ(pool->allObjects.size(), 10u);
    EXPECT_EQ(pool->availableObjects.size(), 11u);
    EXPECT_EQ(pool->allObjects.front()->name, "Crate_[1]");
    EXPECT_EQ(pool->allObjects.back()->name, "Crate_[10]");
    EXPECT_EQ(pool->Pop(), &crate);

    PoolManager::Push(nullptr);  // ignored

    struct Case {
        const char* name;
        const char* tag;
    };
    // Only a complete "_[n]" ending is cut off. "big_bad_[12]" keeps its inner underscore, and a
    // name with just one of the brackets is its own tag.
    for (const Case c : {Case{"Bullet_[3]", "Bullet"}, Case{"Crate", "Crate"},
                         Case{"big_bad_[12]", "big_bad"}, Case{"odd]", "odd]"}, Case{"x_[", "x_["}})
        EXPECT_EQ(PoolManager::TagOf(c.name), c.tag) << c.name;
}

TEST(PoolManager, PlacementHappensBeforeTheCopyWakes) {
    FrameworkWorld t;
    GameObject& spark = MakeTemplate(t, "Spark");
    PoolManager::Pop(&spark);
    GameObject* holder = t.w().findPath("Spark Pool");
    // Moves the holder off the origin so that the two spaces give different results: local (1, 2,
    // 0) lands at (6, 2, 0), world (1, 2, 0) stays as given.
    holder->transform().setPosition({5, 0, 0});
    bool sawInactive = false;
    // The callback gets the copy while it is still inactive, so what it sets is in place before
    // activation.
    GameObject* c = PoolManager::Pop(&spark, [&](GameObject* copy) { sawInactive = !copy->activeSelf(); });
    EXPECT_TRUE(sawInactive);
    EXPECT_TRUE(c->activeSelf());

    GameObject* local =
        PoolManager::Pop(&spark, {1, 2, 0}, engine::Quat::identity(), PoolManager::Space::Local);
    EXPECT_EQ(local->transform().position(), (engine::Vec3{6, 2, 0}));
    GameObject* world =
        PoolManager::Pop(&spark, {1, 2, 0}, engine::Quat::identity(), PoolManager::Space::World);
    EXPECT_EQ(world->transform().position(), (engine::Vec3{1, 2, 0}));
}

TEST(PoolManager, TagFormsHandOutNothingAndTouchNoPool) {
    FrameworkWorld t;
    GameObject& spark = MakeTemplate(t, "Spark");
    PoolManager::Pop(&spark);
    ObjectPooler* pool = PoolManager::Instance()->poolers.at("Spark").get();
    EXPECT_EQ(PoolManager::Pop("Spark"), nullptr);
    EXPECT_EQ(PoolManager::Pop("Spark", [](GameObject*) {}), nullptr);
    EXPECT_EQ(PoolManager::Pop("Spark", {1, 1, 0}, engine::Quat::identity(), PoolManager::Space::World),
              nullptr);
    // Ten made less the one popped above. A tag form that took a copy would leave eight.
    EXPECT_EQ(pool->availableObjects.size(), 9u);
    EXPECT_EQ(PoolManager::Instance()->poolers.size(), 1u);
}

TEST(PoolManager, ResetClearAndTheMessageForAnUnknownTag) {
    FrameworkWorld t;
    GameObject& spark = MakeTemplate(t, "Spark");
    std::vector<GameObject*> out;
    // These come out as 10, 9 and 8. After the reset number 10 is on top again, so the stack
    // follows the order of making, not the order of taking.
    for (int i = 0; i < 3; ++i) out.push_back(PoolManager::Pop(&spark));
    ObjectPooler* pool = PoolManager::Instance()->poolers.at("Spark").get();
    PoolManager::ResetPoolWithTag("Spark");
    EXPECT_EQ(pool->availableObjects.size(), 10u);
    for (GameObject* o : out) EXPECT_FALSE(o->activeSelf());
    EXPECT_EQ(PoolManager::Pop(&spark)->name, "Spark_[10]");  // the first made is at the bottom

    engine::log::Capture cap;
    PoolManager::ResetPoolWithTag("Nothing");
    EXPECT_TRUE(cap.contains("There is no pool with the tag Nothing")) << cap.text();

    // A Ref turns false once its object is destroyed, which a raw pointer could not show. It is
    // taken before the clear, because the list is empty afterwards.
    Ref<GameObject> one = pool->allObjects.front();
    PoolManager::ClearAllPools();
    EXPECT_TRUE(pool->allObjects.empty());
    EXPECT_TRUE(pool->availableObjects.empty());
    t.frames(1);
    EXPECT_FALSE(one);
    EXPECT_EQ(PoolManager::Instance()->poolers.count("Spark"), 1u);  // still registered, empty
    // The pool still exists, so Pop grows it by one instead of filling it with ten, and numbering
    // restarts at 0 + 1.
    EXPECT_EQ(PoolManager::Pop(&spark)->name, "Spark_[1]");
}

TEST(PoolManager, ASceneChangeEmptiesThePoolsSoNoDeadCopyIsHandedOut) {
    struct Case {
        bool delayedLoad;
    };
    for (const Case c : {Case{false}, Case{true}}) {
        FrameworkWorld t;
        t.useScenes();
        ASSERT_TRUE(t.w().loadSceneNow("One"));
        // The template is outside the scene being replaced, so the same reference can be popped
        // again after the load.
        GameObject& spark = MakeTemplate(t, "Spark");
        Ref<GameObject> old = PoolManager::Pop(&spark);
        if (c.delayedLoad) {
            Orvex::LoadLevelAfterDelay("Two", 0);
            t.frames(3);
        } else {
            ASSERT_TRUE(t.w().loadScene("Two"));
            t.frames(1);
        }
        EXPECT_FALSE(old);
        // The pool entry outlives the scene, so its lists must be emptied with the change, or the
        // next Pop would return a pointer to a destroyed copy.
        EXPECT_TRUE(PoolManager::Instance()->poolers.at("Spark")->allObjects.empty()) << c.delayedLoad;
        GameObject* fresh = PoolManager::Pop(&spark);
        ASSERT_NE(fresh, nullptr);
        EXPECT_EQ(fresh->name, "Spark_[1]");               // an emptied pool grows one copy at a time
        EXPECT_NE(t.w().findPath("Spark Pool"), nullptr);  // a new holder in the new scene
    }
}
