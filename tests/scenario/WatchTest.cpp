// --watch: saving a level's files under a running world reloads its scene in place; a bad save keeps
// the running scene and says why, at the file's line and column.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Watch.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/player/Paper.h"
#include "tests/support/TempDir.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

// Gives each test its own copy of the content, a headless game running on that copy and a watcher
// over it, so files can be rewritten without touching the source tree. Member order matters:
// content is built from dir, and destruction runs in reverse, so the watcher goes before the game
// whose world it was given, and the folder goes last.
struct Watched {
    testing_support::TempDir dir;
    fs::path content = dir.path() / "content";
    bramko::Game game;
    std::unique_ptr<bramko::SceneWatcher> watcher;
    World& w() { return *game.world; }

    explicit Watched(bool onScreen = false) {
        fs::copy(std::string(BRAMKO_SOURCE_DIR) + "/content", content, fs::copy_options::recursive);
        bramko::Options o;
        o.mode = bramko::Options::Mode::Headless;
        o.scene = "Scene1";  // the startup scene is the splash; the watched files are the level's
        o.content = content.string();
        o.prefs = (dir.path() / "prefs").string();
        std::string error;
        if (!bramko::makeGame(game, o, true, error)) ADD_FAILURE() << error;
        watcher = std::make_unique<bramko::SceneWatcher>(w(), content, onScreen, 0.0);
    }
    // Polls by hand before each frame, so a save made between two calls is noticed by the next
    // call. The step is fixed: 30 frames are half a second, however fast the test runs.
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            watcher->poll();
            w().runFrame(1.0f / 60);
        }
    }
    Vec3 heroAt() { return w().findWithTag("Player")->transform().position(); }
    void key(const char* name, bool down) {
        std::string error;
        Json e = {{"key", name}, {"down", down}};
        // A failed ASSERT returns from this helper only; the test itself carries on.
        ASSERT_TRUE(w().subsystem<input::Input>()->feedScripted("key", e, "", error)) << error;
    }
    nlohmann::json readMap() { return nlohmann::json::parse(std::ifstream(content / "maps/Scene1.json")); }
    // Saves a file as an editor would, a moment later than the last save.
    void save(const std::string& rel, const std::string& text) {
        fs::path p = content / rel;
        auto before = fs::last_write_time(p);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the time is set below; a later close could stamp the file again.
        std::ofstream(p, std::ios::trunc) << text;
        // Counts from the file's previous time, not from the clock, so quick saves in a row still
        // get different times: three saves move it on by six seconds.
        fs::last_write_time(p, before + std::chrono::seconds(2));
    }
    void saveMap(const nlohmann::json& m) { save("maps/Scene1.json", m.dump(1)); }
};

// Returns a reference into the caller's map, so edits made through it are what saveMap writes.
// Only the first object layer is used.
nlohmann::json& objects(nlohmann::json& map) {
    for (auto& l : map["layers"])
        if (l["type"] == "objectgroup") return l["objects"];
    throw std::runtime_error("no object layer");
}

}  // namespace

TEST(Watch, ASavedMapReloadsTheSceneInPlaceAndABadSaveKeepsTheRunningOne) {
    Watched t;
    t.frames(5);
    t.key("RightArrow", true);
    t.frames(20);
    t.key("RightArrow", false);
    t.frames(30);
    Vec3 stood = t.heroAt();
    // Unless he has walked, a reload that put him back at his start would look the same as one
    // that leaves him standing.
    ASSERT_GT(stood.x, 6.0f);
    EXPECT_EQ(t.watcher->reloads(), 0) << "nothing was saved yet";

    // A paper added in the editor.
    nlohmann::json map = t.readMap();
    // Appended last, so the later edits reach this paper through back().
    objects(map).push_back({{"id", 99},
                            {"name", "Paper Added"},
                            {"type", "Paper"},
                            {"x", 320},
                            {"y", 352},
                            {"point", true},
                            {"width", 0},
                            {"height", 0}});
    t.saveMap(map);
    t.frames(3);
    EXPECT_EQ(t.watcher->reloads(), 1);
    ASSERT_NE(t.w().find("Paper Added"), nullptr);
    EXPECT_NEAR(t.heroAt().x, stood.x, 0.05f) << "the hero stays where he was";
    EXPECT_NEAR(t.heroAt().y, stood.y, 0.05f);
    // Counted after the first reload, as the baseline for the check after the second.
    size_t templates = t.w().templateScene().roots().size();

    // A typo in a field: the scene goes on as it was, and the message names the place.
    objects(map).back()["properties"] = {{{"name", "Paper.helth"}, {"type", "int"}, {"value", 2}}};
    t.saveMap(map);
    log::Capture cap;
    t.frames(3);
    // Three polls saw the same bad file, yet it counts as one failure.
    EXPECT_EQ(t.watcher->failures(), 1);
    EXPECT_NE(t.watcher->lastError().find("maps/Scene1.json:"), std::string::npos) << t.watcher->lastError();
    EXPECT_NE(t.watcher->lastError().find("Paper has no field 'helth' (did you mean 'health'?)"),
              std::string::npos)
        << t.watcher->lastError();
    EXPECT_TRUE(cap.contains("helth")) << "headless, the log says why";
    EXPECT_NE(t.w().find("Paper Added"), nullptr) << "the running scene is kept";
    EXPECT_NEAR(t.heroAt().x, stood.x, 0.05f);

    // Mended, and a prefab changed at the same time: both are read again.
    objects(map).back()["properties"] = {{{"name", "Paper.health"}, {"type", "int"}, {"value", 2}}};
    t.saveMap(map);
    std::ifstream in(t.content / "resources/Paper.prefab.json");
    std::string prefab((std::istreambuf_iterator<char>(in)), {});
    // The 11 characters replaced are "health": 4 with its quotes, colon, space and digit. Both
    // files are saved before the next poll, so they make one reload, from 1 to 2.
    prefab.replace(prefab.find("\"health\": 4"), 11, "\"health\": 6");
    t.save("resources/Paper.prefab.json", prefab);
    t.frames(3);
    EXPECT_EQ(t.watcher->reloads(), 2);
    EXPECT_TRUE(t.watcher->lastError().empty());
    // The value set in the map wins over the prefab's 6, which Paper 1 shows.
    EXPECT_EQ(t.w().find("Paper Added")->getComponent<bramko::Paper>()->health, 2);
    EXPECT_EQ(t.w().find("Paper 1")->getComponent<bramko::Paper>()->health, 6);
    EXPECT_NEAR(t.heroAt().x, stood.x, 0.05f);
    EXPECT_EQ(t.w().templateScene().roots().size(), templates) << "the old prefab templates are let go";
}

TEST(Watch, InTheWindowTheReasonShowsOverTheGameUntilAGoodSave) {
    Watched t(true);
    t.frames(2);
    std::string good = t.readMap().dump(1);
    // Half of the text leaves the outer object unclosed, so this save fails as JSON, unlike the
    // misspelt field in the test above.
    t.save("maps/Scene1.json", good.substr(0, good.size() / 2));  // saved half-way
    t.frames(2);
    GameObject* banner = t.w().findPath("Watch/Message/Text");
    ASSERT_NE(banner, nullptr);
    EXPECT_TRUE(banner->activeInHierarchy());
    EXPECT_NE(banner->getComponent<ui::Text>()->text.find("maps/Scene1.json:"), std::string::npos)
        << banner->getComponent<ui::Text>()->text;
    EXPECT_NE(t.w().findWithTag("Player"), nullptr) << "still playing";
    t.save("maps/Scene1.json", good);
    t.frames(2);
    EXPECT_EQ(t.watcher->reloads(), 1);
    // The message's root is switched off rather than removed, so findPath still returns it.
    EXPECT_FALSE(t.w().findPath("Watch")->activeSelf());
}
