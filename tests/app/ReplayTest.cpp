// Determinism and replays: the world state hash, --hash-every, --record and replaying a recording,
// on the shipped first level and on a small physics scene whose hash is fixed for every build.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/App.h"
#include "engine/core/Store.h"
#include "tests/app/RunProgram.h"
#include "tests/render/VirtualDisplay.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

// The windowed run's X, D-Bus and Mesa libraries keep some memory for the life of the process; that
// is theirs.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1.so\nleak:libX11.so\nleak:libX11-xcb.so\nleak:libxcb.so\nleak:libGLX_mesa.so\n"
           "leak:libGLX.so\nleak:libglapi.so\nleak:swrast_dri.so\nleak:libLLVM\nleak:libSDL2\n";
}

using app_tests::readJson;

namespace {

const std::string kContent = std::string(BRAMKO_SOURCE_DIR) + "/content";
const std::string kTumble = std::string(BRAMKO_SOURCE_DIR) + "/tests/fixtures/determinism";

struct Outcome {
    int rc = 0;
    std::string out, err;
};

Outcome run(std::vector<std::string> args) {
    std::vector<char*> argv{const_cast<char*>("bramko")};
    for (auto& a : args) argv.push_back(a.data());
    Outcome r;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    r.rc = bramko::runMain(int(argv.size()), argv.data());
    r.err = testing::internal::GetCapturedStderr();
    r.out = testing::internal::GetCapturedStdout();
    return r;
}

std::vector<std::string> hashLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);)
        if (l.rfind("hash ", 0) == 0) lines.push_back(l);
    return lines;
}

// On a smaller screen, run right, jump, fire, stop, be killed, and restart once the restart window
// shows.
const char* kPlay = R"({"events": [{"frame": 0, "key": "RightArrow", "down": true},
  {"frame": 0, "screen": {"width": 1024, "height": 600}},
  {"frame": 40, "key": "Space", "down": true}, {"frame": 42, "key": "Space", "down": false},
  {"frame": 60, "key": "X", "down": true}, {"frame": 62, "key": "X", "down": false},
  {"frame": 90, "key": "RightArrow", "down": false},
  {"frame": 100, "call": {"object": "Player", "component": "SkarnHP", "op": "MakeDamage", "args": [100]}},
  {"frame": 250, "key": "R", "down": true}, {"frame": 252, "key": "R", "down": false}]})";
constexpr int kPlayFrames = 300;

nlohmann::json hero(const nlohmann::json& dump) {
    for (auto& o : dump["objects"])
        if (o["path"] == "Player")
            for (auto& c : o["components"])
                if (c["type"] == "SkarnHP") return c["fields"];
    return nullptr;
}

}  // namespace

TEST(StateHash, TheSameSeedAndTimelineGiveTheSameHashesAndEveryChangeShows) {
    TempDir dir;
    dir.write("play.json", kPlay);
    std::string late = kPlay;
    late.replace(late.find(R"("frame": 40)"), 11, R"("frame": 45)");
    dir.write("late.json", late);
    int n = 0;
    auto hashes = [&](const std::string& input, const std::string& seed) {
        Outcome r =
            run({"--headless", "--content", kContent, "--scene", "Scene1", "--frames",
                 std::to_string(kPlayFrames), "--input", (dir.path() / input).string(), "--seed", seed,
                 "--hash-every", "5", "--prefs", (dir.path() / ("prefs" + std::to_string(n++))).string()});
        EXPECT_EQ(r.rc, 0) << r.err;
        return hashLines(r.out);
    };
    const auto a = hashes("play.json", "7");
    ASSERT_EQ(a.size(), std::size_t(kPlayFrames / 5));
    EXPECT_EQ(a.front().substr(0, 7), "hash 5 ");
    EXPECT_EQ(a.front().size(), std::string("hash 5 ").size() + 16);
    EXPECT_EQ(hashes("play.json", "7"), a);
    // The jump five frames later: the same until frame 40, different from frame 45 on.
    const auto b = hashes("late.json", "7");
    ASSERT_EQ(b.size(), a.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        int frame = int(i + 1) * 5;
        if (frame <= 40) {
            EXPECT_EQ(b[i], a[i]) << frame;
        } else if (frame <= 60) {
            EXPECT_NE(b[i], a[i]) << frame;
        }
    }
    // The random generator is part of the state.
    EXPECT_NE(hashes("play.json", "8").front(), a.front());
}

TEST(StateHash, AShortPhysicsRunHasTheSameHashInEveryBuild) {
    // Boxes and balls tumbling down a ramp for three seconds. The debug and sanitizer presets both
    // build without optimisation on x86-64, where float arithmetic is SSE2 (no wider intermediate
    // precision) and nothing is fused into multiply-adds (the baseline has no FMA), against the same
    // system Box2D: their states are equal to the bit. A build with optimisation keeps that as long
    // as it neither fuses (-march with FMA, -ffp-contract) nor reorders (-ffast-math) float
    // arithmetic: the release preset (-O2) gives these hashes too. When a change to the simulation or to what
    // is hashed is meant, run
    //   bramko --headless --content tests/fixtures/determinism --frames 180 --hash-every 60
    // and write its lines here.
    const std::vector<std::string> expected = {"hash 60 7d517710df9f6c9b", "hash 120 8519f3c827eb5234",
                                               "hash 180 8f93dd6000bb730b"};
    TempDir dir;
    auto dump = dir.path() / "out.json";
    Outcome r = run({"--headless", "--content", kTumble, "--frames", "180", "--hash-every", "60", "--dump",
                     dump.string(), "--prefs", (dir.path() / "prefs").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(hashLines(r.out), expected);
    // The dump carries the hash of the state it shows.
    EXPECT_EQ(readJson(dump)["hash"], expected.back().substr(expected.back().size() - 16));
}

TEST(Replay, ARecordedPlayOfTheFirstLevelReplaysToTheSameEndState) {
    TempDir dir;
    dir.write("play.json", kPlay);
    auto rec = dir.path() / "rec.json";
    Outcome once = run({"--headless", "--content", kContent, "--scene", "Scene1", "--frames",
                        std::to_string(kPlayFrames), "--input", (dir.path() / "play.json").string(), "--dt",
                        "0.02", "--record", rec.string(), "--dump", (dir.path() / "a.json").string(),
                        "--prefs", (dir.path() / "p1").string()});
    ASSERT_EQ(once.rc, 0) << once.err;
    auto recording = readJson(rec);
    EXPECT_EQ(recording["frameTimes"].size(), std::size_t(kPlayFrames));
    EXPECT_EQ(recording["frameTimes"][0], double(0.02f));
    EXPECT_EQ(recording["hashes"]["every"], 1);
    EXPECT_EQ(recording["hashes"]["values"].size(), std::size_t(kPlayFrames));
    EXPECT_EQ(recording["events"].size(), 10u);

    // The replay takes its frame count and time steps from the recording, not from --dt.
    Outcome again =
        run({"--headless", "--content", kContent, "--scene", "Scene1", "--input", rec.string(), "--dump",
             (dir.path() / "b.json").string(), "--prefs", (dir.path() / "p2").string()});
    ASSERT_EQ(again.rc, 0) << again.err;
    auto a = readJson(dir.path() / "a.json"), b = readJson(dir.path() / "b.json");
    EXPECT_EQ(b["frameCount"], kPlayFrames);
    EXPECT_EQ(a, b);
    EXPECT_EQ(a["hash"], recording["hashes"]["values"].back());
    // The play happened: the hero was killed, then the level restarted with him whole.
    EXPECT_EQ(hero(b)["hp"], 8) << hero(b).dump();
    int dead = 0;
    for (int f : {101, 150, 240}) {
        Outcome part =
            run({"--headless", "--content", kContent, "--scene", "Scene1", "--frames", std::to_string(f),
                 "--input", rec.string(), "--dump", (dir.path() / "c.json").string(), "--prefs",
                 (dir.path() / ("p" + std::to_string(f))).string()});
        ASSERT_EQ(part.rc, 0) << part.err;
        dead += hero(readJson(dir.path() / "c.json"))["hp"].get<int>() <= 0;
    }
    EXPECT_EQ(dead, 3);
}

TEST(Replay, AReplayThatDepartsFromItsRecordingNamesTheFirstFrameThatDiffers) {
    TempDir dir;
    dir.write("play.json", kPlay);
    for (const char* every : {"1", "10"}) {
        auto rec = dir.path() / "rec.json";
        Outcome r =
            run({"--headless", "--content", kContent, "--scene", "Scene1", "--frames", "120", "--input",
                 (dir.path() / "play.json").string(), "--record", rec.string(), "--hash-every", every,
                 "--prefs", (dir.path() / ("record" + std::string(every))).string()});
        ASSERT_EQ(r.rc, 0) << r.err;
        // The jump pressed in frame 43 instead of frame 40 (the frames count from 0).
        auto recording = readJson(rec);
        for (auto& e : recording["events"])
            if (e.contains("key") && e["key"] == "Space" && e["down"] == true) e["frame"] = 43;
        std::ofstream(dir.path() / "changed.json") << recording.dump();
        Outcome replay = run({"--headless", "--content", kContent, "--scene", "Scene1", "--input",
                              (dir.path() / "changed.json").string(), "--prefs",
                              (dir.path() / ("replay" + std::string(every))).string()});
        EXPECT_EQ(replay.rc, 1);
        // The press lands in frame 43; the hero's state shows the recorded one (in frame 40) from the
        // frame after it on.
        std::string want =
            std::string(every) == "1"
                ? "the replay departs from the recording in frame 41 (frames count from 0"
                : "the replay departs from the recording between frames 40 and 49 (frames count from 0";
        EXPECT_NE(replay.err.find(want), std::string::npos) << replay.err;
    }
}

TEST(Replay, AWindowedPlayRecordsItsMeasuredTimeStepsAndReplaysHeadless) {
    auto& display = testing_support::VirtualDisplay::get();
    if (!display.ok()) GTEST_SKIP() << display.why();
    TempDir dir;
    dir.write("play.json", kPlay);
    // Unscripted: the frame times are the measured ones. Scripted: the timeline's events (which
    // also reach the devices' state) replay once.
    for (bool scripted : {false, true}) {
        auto rec = dir.path() / "rec.json";
        const std::string tag = scripted ? "scripted" : "unscripted";
        std::vector<std::string> args = {
            "--content", kContent,   "--scene",    "Scene1",  "--frames",
            "120",       "--record", rec.string(), "--prefs", (dir.path() / ("record-" + tag)).string()};
        if (scripted) args.insert(args.end(), {"--input", (dir.path() / "play.json").string()});
        Outcome r = run(args);
        ASSERT_EQ(r.rc, 0) << r.err;
        auto recording = readJson(rec);
        ASSERT_EQ(recording["frameTimes"].size(), 120u);
        std::set<double> steps(recording["frameTimes"].begin(), recording["frameTimes"].end());
        if (scripted)
            EXPECT_EQ(steps, std::set<double>{double(float(1.0 / 60.0))});
        else
            EXPECT_GT(steps.size(), 1u);  // measured
        Outcome replay = run({"--headless", "--content", kContent, "--scene", "Scene1", "--input",
                              rec.string(), "--prefs", (dir.path() / ("replay-" + tag)).string()});
        EXPECT_EQ(replay.rc, 0) << tag << ": " << replay.err;
    }
}

TEST(Replay, AReplayStartsFromTheRecordedStoreAndLeavesThePlayersOwnAlone) {
    TempDir dir;
    dir.write("play.json", kPlay);
    {
        // A checkpoint taken in an earlier session: the hero starts there.
        engine::Store s = engine::Store::open(dir.path() / "player");
        s.setFloat("X", 20);
        s.setFloat("Y", 6);
        ASSERT_TRUE(s.flush());
    }
    auto rec = dir.path() / "rec.json";
    Outcome r = run({"--headless", "--content", kContent, "--scene", "Scene1", "--frames", "60", "--input",
                     (dir.path() / "play.json").string(), "--record", rec.string(), "--prefs",
                     (dir.path() / "player").string()});
    ASSERT_EQ(r.rc, 0) << r.err;
    EXPECT_EQ(readJson(rec)["store"]["X"], nlohmann::json({{"float", 20.0}}));
    auto fresh = dir.path() / "fresh";
    Outcome replay = run({"--headless", "--content", kContent, "--scene", "Scene1", "--input", rec.string(),
                          "--dump", (dir.path() / "d.json").string(), "--prefs", fresh.string()});
    ASSERT_EQ(replay.rc, 0) << replay.err;
    auto d = readJson(dir.path() / "d.json");
    EXPECT_EQ(d["store"]["X"], nlohmann::json({{"float", 20.0}}));
    EXPECT_FALSE(std::filesystem::exists(fresh / "prefs.json"));
}
