// The bramko program end to end: headless runs, the dump, input timelines and validation.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/App.h"
#include "engine/anim/AnimatorController.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

namespace {

// Built on the source directory given by the build, so the tests do not look for it relative to
// the working directory.
const std::string kFixture = std::string(BRAMKO_SOURCE_DIR) + "/tests/fixtures/content";

// Runs the program's main function inside the test process and returns its exit code. args is a
// copy because argv needs writable char pointers; they point into its strings, which live until
// the call is over.
int run(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("bramko")};
    for (auto& a : args) argv.push_back(a.data());
    return bramko::runMain(int(argv.size()), argv.data());
}

// A missing or malformed file makes parse throw, which fails the calling test.
nlohmann::json readJson(const std::filesystem::path& p) {
    std::ifstream in(p);
    return nlohmann::json::parse(in);
}

}  // namespace

TEST(Headless, RunsTheFixtureAndDumpsTheWorld) {
    TempDir dir;
    auto dump = dir.path() / "out.json";
    // ASSERT, because without a successful run there is no dump to read. The preferences go to the
    // temporary folder, so runs do not influence each other through them.
    ASSERT_EQ(run({"--headless", "--content", kFixture, "--scene", "Fixture", "--frames", "10", "--dump",
                   dump.string(), "--prefs", (dir.path() / "prefs").string()}),
              0);
    auto d = readJson(dump);
    EXPECT_EQ(d["frameCount"], 10);
    // No --dt is given, so the ten frames have the default length of 1/60 s and add up to about
    // 0.1667 s.
    EXPECT_NEAR(d["time"].get<double>(), 10.0 / 60.0, 1e-5);
    EXPECT_EQ(d["scene"], "Fixture");
    std::map<std::string, nlohmann::json> byPath;
    // Keyed by path so that the checks do not depend on the order of objects in the dump.
    for (auto& o : d["objects"]) byPath[o["path"]] = o;
    // Checked first because operator[] on the map would quietly insert a null entry for a missing
    // path.
    ASSERT_TRUE(byPath.count("World/Ground"));
    EXPECT_EQ(byPath["World/Ground"]["layer"], 8);
    EXPECT_EQ(byPath["World/Ground"]["tag"], "Ground");
    EXPECT_EQ(byPath["World/Marker"]["position"][0], 3.5);
    EXPECT_EQ(byPath["Hidden"]["active"], false);
    EXPECT_EQ(byPath["World/Marker"]["components"][0]["type"], "Transform");
    EXPECT_TRUE(d["store"].is_object());
}

TEST(Headless, BadCommandLinesAndInputsFailWithAMessage) {
    TempDir dir;
    // This is well-formed JSON, so the failure concerns its meaning. The expected position 1:13 is
    // the opening brace of the event, after the twelve characters that start the file.
    dir.write("unknown.json", R"({"events": [{"frame": 1, "jump": true}]})");
    // The object and the component exist in the fixture, which leaves the operation's name as the
    // one thing wrong.
    dir.write(
        "badcall.json",
        R"({"events": [{"frame": 1, "call": {"object": "World", "component": "Transform", "op": "Fly"}}]})");
    dir.write("garbage.json", "{ not json");
    std::string prefs = (dir.path() / "prefs").string();
    struct Case {
        std::vector<std::string> args;
        const char* message;
    };
    // Each message is looked for as a part of stderr, so it need not be the whole line. The value
    // 2147483648 is one above the largest allowed, the int limit. Cases that name a content folder
    // also send the preferences to the temporary one.
    const Case cases[] = {
        {{"--headless", "--frames", "x"}, "--frames takes a whole number"},
        {{"--headless", "--dt", "0"}, "--dt takes a frame time"},
        {{"--bogus"}, "unknown argument '--bogus'"},
        {{"--headless", "--content", kFixture, "--scene", "Nowhere", "--prefs", prefs},
         "scene 'Nowhere' is not in the build list"},
        {{"--headless", "--content", kFixture, "--input", (dir.path() / "unknown.json").string(), "--prefs",
          prefs},
         "unknown.json:1:13: unknown event 'jump'"},
        {{"--headless", "--content", kFixture, "--input", (dir.path() / "badcall.json").string(), "--prefs",
          prefs},
         "Transform has no operation 'Fly'"},
        {{"--headless", "--content", kFixture, "--input", (dir.path() / "garbage.json").string(), "--prefs",
          prefs},
         "garbage.json:1:"},
        {{"--headless", "--content", kFixture, "--input", (dir.path() / "none.json").string(), "--prefs",
          prefs},
         "none.json"},
        {{"--headless", "--content", (dir.path() / "nocontent").string(), "--prefs", prefs}, "project.json"},
        {{"--headless", "--hash-every", "0"},
         "--hash-every takes a whole number of frames from 1 to 2147483647"},
        {{"--headless", "--hash-every", "-3"}, "--hash-every takes a whole number"},
        {{"--headless", "--hash-every", "2147483648"}, "--hash-every takes a whole number"},
        {{"--headless", "--hash-every", "1.5"}, "--hash-every takes a whole number"},
        {{"--headless", "--hash-every"}, "--hash-every needs a value"},
        {{"validate", "--record", "r.json"}, "--record does not go with validate"},
        {{"validate", "--hash-every", "2"}, "--hash-every does not go with validate"},
        {{"--headless", "--record", ""}, "--record needs a value"},
        {{"--headless", "--input", "a.json", "--record", "a.json"},
         "--record would write over its own --input"},
        {{"--headless", "--content", kFixture, "--frames", "2", "--record",
          (dir.path() / "no" / "such" / "rec.json").string(), "--prefs", prefs},
         "cannot write the recording: "},
    };
    for (const Case& c : cases) {
        // Only one capture of stderr can be open at a time, so each pass must collect its text
        // before the next one begins.
        testing::internal::CaptureStderr();
        int rc = run(c.args);
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 1) << c.args.back();
        EXPECT_NE(err.find(c.message), std::string::npos) << "expected '" << c.message << "' in:\n" << err;
    }
}

TEST(Validate, ShippedContentAndTheFixtureAreClean) {
    EXPECT_EQ(run({"validate", std::string(BRAMKO_SOURCE_DIR) + "/content"}), 0);
    // The fixture is validated as well because the headless tests rest on it; a mistake there
    // would otherwise surface as a puzzling failure in one of them.
    EXPECT_EQ(run({"validate", kFixture}), 0);
}

TEST(Headless, ScreenshotsNeedTheWindow) {
    testing::internal::CaptureStderr();
    int rc = run({"--headless", "--content", kFixture, "--screenshot", "x.png"});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    EXPECT_NE(err.find("--screenshot needs the window"), std::string::npos) << err;
}

// The click is 715 - 490 = 225 px from the slider's left end, and 225 / 300 is the expected 0.75.
// The mouse moves one frame before the button goes down, so the press already happens over the
// slider, and the button is released a frame later.
TEST(Headless, AScriptedClickOnTheVolumeSliderSetsTheListenerVolume) {
    TempDir dir;
    // The slider is 300 px wide in the middle of a 1280x720 screen: x 490..790. Mouse positions
    // count from the bottom-left corner.
    dir.write("input.json", R"({"events": [
        {"frame": 1, "mouse": {"x": 715, "y": 360}},
        {"frame": 2, "mouse": {"button": 0, "down": true}},
        {"frame": 3, "mouse": {"button": 0, "down": false}}]})");
    auto dump = dir.path() / "out.json";
    ASSERT_EQ(run({"--headless", "--content", kFixture, "--scene", "Menu", "--frames", "5", "--input",
                   (dir.path() / "input.json").string(), "--dump", dump.string(), "--prefs",
                   (dir.path() / "prefs").string()}),
              0);
    auto d = readJson(dump);
    EXPECT_NEAR(d["modules"]["audio"]["masterVolume"].get<double>(), 0.75, 1e-3) << d["modules"].dump();
}

// Loads the controllers through a complete game, so their event calls are checked against the
// component types the game itself registers.
TEST(Validate, EveryShippedControllerLoadsAndItsEventsFitTheGamesOperations) {
    bramko::Game g;
    bramko::Options o;
    o.content = std::string(BRAMKO_SOURCE_DIR) + "/content";
    TempDir dir;
    o.prefs = (dir.path() / "prefs").string();
    std::string error;
    // ASSERT, because the loop below reads g.world.
    ASSERT_TRUE(bramko::makeGame(g, o, true, error)) << error;
    int n = 0;
    for (auto& f : std::filesystem::directory_iterator(std::filesystem::path(o.content) / "resources")) {
        std::string name = f.path().filename().string();
        const std::string ext = ".controller.json";
        // Skips files without the suffix. The length is compared first, since subtracting from a
        // shorter name would wrap around, and a name that is nothing but the suffix is skipped
        // too.
        if (name.size() <= ext.size() || name.substr(name.size() - ext.size()) != ext) continue;
        // load() expects the bare name: Machine for Machine.controller.json.
        name.resize(name.size() - ext.size());
        EXPECT_TRUE(g.world->assets().load(typeid(engine::anim::AnimatorController), name, error)) << error;
        ++n;
    }
    // Without a lower bound the test would pass with nothing loaded if the folder's files were
    // moved or their suffix changed.
    EXPECT_GE(n, 5);
}
