// Scene and prefab files: what loads, what references point at, and the exact messages for bad data.
#include <gtest/gtest.h>

#include "engine/data/SceneReader.h"
#include "tests/support/Recorder.h"
#include "tests/support/TempDir.h"

using namespace engine;
using testing_support::Recorder;
using testing_support::TempDir;
using testing_support::TestWorld;

namespace {

// A temporary content folder with a world that reads from it. The world is declared after the
// folder and so is destroyed first, while the folder object still exists.
struct Content {
    TempDir dir;
    TestWorld t;
    explicit Content(const std::vector<std::string>& scenes) {
        std::string list;
        // Builds the JSON list by hand, {"A", "B"} becoming "A", "B". Names go in unescaped, so
        // they must not hold quotes or backslashes.
        for (auto& s : scenes) list += (list.empty() ? "\"" : ", \"") + s + "\"";
        dir.write("project.json", "{\"buildList\": [" + list + "]}");
        // Runs before a test has written its scenes and prefabs. They need to be on disk only by
        // the time load() is called.
        data::installContent(t.w(), dir.path());
        t.w().setProject({scenes, scenes.empty() ? "" : scenes[0], {}});
    }
    // Folds success and failure into one string, so that a failed ASSERT_EQ against "ok" prints
    // the loader's own message.
    std::string load(const std::string& name) {
        std::string err;
        bool ok = t.w().loadSceneNow(name, &err);
        return ok ? "ok" : err;
    }
};

}  // namespace

// One scene that uses the main features together. Hero refers to Enemy, which comes later in the
// file, so references can be resolved only once the objects exist.
TEST(SceneFiles, ObjectsComponentsChildrenAndReferencesLoad) {
    Content c({"Main"});
    c.dir.write("scenes/Main.json", R"({"objects": [
      {"name": "Hero", "tag": "Player", "layer": 8,
       "transform": {"position": [1, 2], "rotation": 90, "scale": [2, 2]},
       "components": [{"type": "Recorder", "label": "hero", "hits": 3,
                       "target": {"ref": "Hero/Gun"}, "buddy": {"ref": "Enemy", "component": "Recorder"}}],
       "children": [{"name": "Gun", "active": false, "transform": {"position": [0.5, 0]}}]},
      {"name": "Enemy", "components": [{"type": "Recorder", "label": "enemy", "enabled": false}]}
    ]})");
    ASSERT_EQ(c.load("Main"), "ok");
    GameObject* hero = c.t.w().find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag, "Player");
    EXPECT_EQ(hero->layer(), 8);
    auto* r = hero->getComponent<Recorder>();
    EXPECT_EQ(r->label, "hero");
    EXPECT_EQ(r->hits, 3);
    // The reference is written as a path from the top of the scene. Gun is inactive, yet both the
    // reference and findPath reach it.
    EXPECT_EQ(r->target.get(), c.t.w().findPath("Hero/Gun"));
    EXPECT_FALSE(r->target->activeSelf());
    auto* enemy = c.t.w().findPath("Enemy")->getComponent<Recorder>();
    // With a "component" key the reference leads to that component of the named object, not to the
    // object itself.
    EXPECT_EQ(r->buddy.get(), enemy);
    EXPECT_FALSE(enemy->enabled());
    Vec3 gun = c.t.w().findPath("Hero/Gun")->transform().position();
    EXPECT_NEAR(gun.x, 1, 1e-5);  // rotated 90° and scaled 2: (0.5, 0) → (0, 1) from (1, 2)
    EXPECT_NEAR(gun.y, 3, 1e-5);
    // Every moment ran after all objects were there.
    EXPECT_NE(c.t.log.joined().find("hero.create hero.enable"), std::string::npos);
}

// Follows one prefab along two ways into the world: placed in the scene as Rex with overrides, and
// held by a field as a template that is copied later. Rex and the copy must each point at their
// own Mouth.
TEST(SceneFiles, PrefabInstancesTakeOverridesAndCopiesKeepInternalReferences) {
    Content c({"Main"});
    // Inside a prefab, "Mouth" is looked up from the prefab's own root, so the text does not
    // depend on where an instance stands or what it is called.
    c.dir.write("resources/Enemies/Dog.prefab.json", R"({"name": "Dog", "tag": "Enemy",
       "components": [{"type": "Recorder", "label": "dog", "target": {"ref": "Mouth"}}],
       "children": [{"name": "Mouth", "components": [{"type": "Recorder", "label": "mouth", "hits": 1}]}]})");
    // The instance replaces the name, the position and one field of a child; what it does not
    // mention, such as the tag Enemy, comes from the prefab.
    c.dir.write("scenes/Main.json", R"({"objects": [
      {"prefab": "Enemies/Dog", "name": "Rex", "transform": {"position": [5, 0]},
       "overrides": [{"object": "Mouth", "component": "Recorder", "fields": {"hits": 9}}]},
      {"name": "Spawner", "components": [{"type": "Recorder", "label": "spawner", "target": {"prefab": "Enemies/Dog"}}]}
    ]})");
    ASSERT_EQ(c.load("Main"), "ok");
    GameObject* rex = c.t.w().find("Rex");
    ASSERT_NE(rex, nullptr);
    EXPECT_EQ(rex->tag, "Enemy");
    EXPECT_EQ(rex->transform().position().x, 5);
    auto* dog = rex->getComponent<Recorder>();
    // The reference names the Mouth under Rex, although the prefab was written without knowing
    // that name.
    EXPECT_EQ(dog->target.get(), c.t.w().findPath("Rex/Mouth"));
    EXPECT_EQ(c.t.w().findPath("Rex/Mouth")->getComponent<Recorder>()->hits, 9);
    // A field may hold the prefab's template; copying it makes a live object.
    auto* spawner = c.t.w().find("Spawner")->getComponent<Recorder>();
    // ASSERT, because the template is dereferenced just below.
    ASSERT_TRUE(spawner->target);
    EXPECT_FALSE(spawner->target->activeInHierarchy());
    GameObject& pup = c.t.w().instantiate(*spawner->target);
    EXPECT_TRUE(pup.activeInHierarchy());
    // If the copy kept the template's pointer, this would be the template's Mouth and not the
    // child of pup.
    EXPECT_EQ(pup.getComponent<Recorder>()->target.get(), &pup.transform().find("Mouth")->gameObject());
    // Still the prefab's own 1: the 9 set for Rex belongs to that instance and must not leak into
    // the template.
    EXPECT_EQ(pup.transform().find("Mouth")->gameObject().getComponent<Recorder>()->hits, 1);
}

// A component's fields may stand beside "type" or inside a "fields" object. Both forms are used in
// one component here, and both must take effect.
TEST(SceneFiles, FieldsMayAlsoBeWrittenUnderFieldsAsTheDumpWritesThem) {
    Content c({"Main"});
    c.dir.write("scenes/Main.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Recorder", "label": "own", "fields": {"hits": 4}}]}]})");
    ASSERT_EQ(c.load("Main"), "ok");
    auto* r = c.t.w().find("A")->getComponent<Recorder>();
    EXPECT_EQ(r->label, "own");
    EXPECT_EQ(r->hits, 4);
}

TEST(SceneFiles, BadDataIsReportedWithFileLineAndColumn) {
    // A scene text and a part of the message expected for it. Only some of the parts include the
    // place, so a case without one leaves the position unchecked.
    struct Case {
        const char* text;
        const char* message;
    };
    // An unknown field is reported at its key and a wrong value at the value: "hitz" starts at
    // column 51, while the string given for "hits" starts at column 59. Inside a list the index is
    // named too, as in position[1]. The number 1e10 is refused because it exceeds the largest int,
    // 2147483647.
    const Case cases[] = {
        {"", "empty file"},
        {"{\"objects\": [", "Main.json:1:"},
        {"{\"objects\": [{\"name\": \"A\",\n  \"components\": [{\"type\": \"Recorderr\"}]}]}",
         "Main.json:2:27: there is no component type 'Recorderr' (did you mean 'Recorder'?)"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"hitz\": 1}]}]}",
         "Main.json:1:51: Recorder has no field 'hitz' (did you mean 'hits'?)"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"hits\": \"many\"}]}]}",
         "Main.json:1:59: Recorder.hits: expected a number, found a string"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"hits\": 1e10}]}]}",
         "Recorder.hits: 1e+10 is out of range for an int"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"target\": {\"ref\": \"Nobody\"}}]}]}",
         "reference 'Nobody' names no object"},
        {"{\"objects\": [{\"name\": \"A\", \"layer\": 32}]}", "layer 32 is outside 0..31"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"fields\": {\"hitz\": 1}}]}]}",
         "Recorder has no field 'hitz' (did you mean 'hits'?)"},
        {"{\"objects\": [{\"components\": [{\"type\": \"Recorder\", \"fields\": 3}]}]}",
         "expected \"fields\" to be an object, found a number"},
        {"{\"objects\": [{\"nmae\": \"A\"}]}", "objects have no key 'nmae' (did you mean 'name'?)"},
        {"{\"objects\": [{\"prefab\": \"../../etc/passwd\"}]}", "leaves the content folder"},
        {"{\"objects\": [{\"prefab\": \"Missing\"}]}",
         "resources/Missing.prefab.json: resource 'Missing' does not exist"},
        {"{\"objects\": [{\"transform\": {\"position\": [1, \"x\"]}}]}",
         "Main.json:1:45: position[1]: expected a number, found a string"},
    };
    for (const Case& k : cases) {
        // A new folder and world per case, so the object count below cannot include leftovers from
        // the case before.
        Content c({"Main"});
        c.dir.write("resources/Other.prefab.json", "{}");
        c.dir.write("scenes/Main.json", k.text);
        std::string result = c.load("Main");
        // npos means the expected part is absent; the output then shows both the scene and the
        // message that came instead.
        EXPECT_NE(result.find(k.message), std::string::npos) << "for " << k.text << "\n got: " << result;
        EXPECT_EQ(c.t.w().allObjects().size(), 0u) << k.text;  // nothing half-built is left
    }
}

TEST(SceneFiles, EveryErrorOfAFileIsCollected) {
    Content c({"Main"});
    c.dir.write("scenes/Main.json", R"({"objects": [
      {"name": "A", "components": [{"type": "Nope"}]},
      {"name": "B", "components": [{"type": "Recorder", "hits": true}]}
    ]})");
    std::string result = c.load("Main");
    EXPECT_NE(result.find("Main.json:2:45: there is no component type 'Nope'"), std::string::npos) << result;
    EXPECT_NE(result.find("Main.json:3:65: Recorder.hits: expected a number, found a boolean"),
              std::string::npos)
        << result;
}

TEST(SceneFiles, ScenePathsAndPrefabLoopsAreRefused) {
    // Both names are in the build list, so neither load can fail merely for being unlisted.
    Content c({"../outside", "Loop"});
    // The prefab holds itself as a child. Without a check for this, building it would go on
    // without end.
    c.dir.write("resources/A.prefab.json", R"({"name": "A", "children": [{"prefab": "A"}]})");
    c.dir.write("scenes/Loop.json", R"({"objects": [{"prefab": "A"}]})");
    // No such file was written, yet the message is about leaving the folder: the path itself is
    // refused, not the lack of a file.
    EXPECT_NE(c.load("../outside").find("leaves the content folder"), std::string::npos);
    EXPECT_NE(c.load("Loop").find("prefab 'A' includes itself"), std::string::npos);
}

TEST(SceneFiles, ValidateReportsEveryBadFileOfAContentFolder) {
    TempDir dir;
    dir.write("project.json", R"({"buildList": ["Good", "Bad"], "startupScene": "Good"})");
    dir.write("scenes/Good.json", R"({"objects": [{"name": "A"}]})");
    dir.write("scenes/Bad.json", R"({"objects": [{"name": 3}]})");
    // No scene uses this prefab, so it is found only if the validation goes through the resources
    // folder too.
    dir.write("resources/Broken.prefab.json", R"({"name": "P", "components": [{"type": "Ghost"}]})");
    Registry registry;
    testing_support::registerTestTypes(registry);
    // Takes a function that makes worlds instead of a finished one. It captures the registry by
    // reference, so the registry has to outlive the call.
    auto diag = data::validateContent(dir.path(), [&] { return std::make_unique<World>(registry); });
    std::string text = diag.format();
    // Two faulty files with one fault each; the valid scene Good must add nothing to the count.
    EXPECT_EQ(diag.errorCount(), 2u) << text;
    EXPECT_NE(text.find("Bad.json:1:23: expected a string, found a number"), std::string::npos) << text;
    EXPECT_NE(text.find("there is no component type 'Ghost'"), std::string::npos) << text;
}
