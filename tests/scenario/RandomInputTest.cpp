// Every level of the project's build list, played headless for 60 s of game time by a player who mashes
// whatever he can reach: the keys and gamepad controls of the project's input settings (and the few
// keys the game reads directly), the gamepad's sticks, and fingers on the screen where the on-screen
// controls sit and anywhere else. The run must end without an error in the log and without a crash.
// The input is drawn from a fixed seed per level (printed on failure); BRAMKO_RANDOM_SEED replaces the
// base seed to try others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/scenario/LevelRun.h"

namespace {

constexpr std::uint64_t kBaseSeed = 20261225;
constexpr double kGameSeconds = 60;
constexpr int kMaxFrames = 3 * 60 * 60;  // room for time spent paused
constexpr int kScreenW = 1280, kScreenH = 720;
constexpr int kFingers = 3;
constexpr int kControlBandTop = 180;       // px from the bottom: the row of on-screen controls
constexpr int kPausedFramesToResume = 30;  // a player who paused by mistake resumes within half a second

// Per frame, the chance of each kind of event.
constexpr double kKeyChance = 0.12;
constexpr double kPadButtonChance = 0.05;
constexpr double kStickChance = 0.03;
constexpr double kTouchChance = 0.06;

// Keys the game reads by name rather than through the input settings: jump, restart.
const char* const kDirectKeys[] = {"Space", "R"};

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

engine::Json project() {
    return engine::Json::parse(readFile(std::string(BRAMKO_SOURCE_DIR) + "/content/project.json"), nullptr,
                               false);
}

std::vector<std::string> buildList() {
    std::vector<std::string> out;
    engine::Json p = project();
    if (p.is_object() && p.contains("buildList"))
        for (const auto& s : p["buildList"])
            if (s.is_string()) out.push_back(s.get<std::string>());
    return out;
}

// What the player's hands can reach: the keys, gamepad buttons and sticks the input settings name.
struct Controls {
    std::vector<std::string> keys, padButtons, sticks;
};

Controls controlsOf(const engine::Json& input) {
    std::set<std::string> keys(std::begin(kDirectKeys), std::end(kDirectKeys)), pads, sticks;
    auto take = [&](const engine::Json& binding) {
        if (!binding.is_object()) return;
        for (const auto& k : binding.value("keys", engine::Json::array())) keys.insert(k.get<std::string>());
        for (const auto& g : binding.value("gamepad", engine::Json::array()))
            pads.insert(g.get<std::string>());
    };
    const engine::Json buttons = input.value("buttons", engine::Json::object());
    const engine::Json axes = input.value("axes", engine::Json::object());
    for (const auto& b : buttons) take(b);
    for (const auto& a : axes) {
        take(a.value("negative", engine::Json::object()));
        take(a.value("positive", engine::Json::object()));
        // "-LeftY" is the stick read the other way round; the hand moves the stick itself.
        for (const auto& s : a.value("sticks", engine::Json::array())) {
            std::string stick = s.get<std::string>();
            sticks.insert(stick.starts_with('-') ? stick.substr(1) : stick);
        }
    }
    return {{keys.begin(), keys.end()}, {pads.begin(), pads.end()}, {sticks.begin(), sticks.end()}};
}

// FNV-1a: a seed per level that does not depend on the standard library's hash.
std::uint64_t seedFor(const std::string& level) {
    std::uint64_t base = kBaseSeed;
    if (const char* s = std::getenv("BRAMKO_RANDOM_SEED")) base = std::strtoull(s, nullptr, 10);
    std::uint64_t h = 1469598103934665603ull ^ base;
    for (unsigned char c : level) h = (h ^ c) * 1099511628211ull;
    return h;
}

class Masher {
public:
    Masher(scenario::Level& l, Controls c, std::uint64_t seed) : l_(l), c_(std::move(c)), rng_(seed) {}

    /// One frame's worth of mashing, fed before the frame runs.
    void feed() {
        if (chance(kKeyChance) && !c_.keys.empty()) toggle(held_, pick(c_.keys), "key");
        if (chance(kPadButtonChance) && !c_.padButtons.empty())
            toggle(heldPad_, pick(c_.padButtons), "button");
        if (chance(kStickChance) && !c_.sticks.empty()) {
            float v = chance(0.3) ? 0.0f : std::uniform_real_distribution<float>(-1, 1)(rng_);
            send("axis", {{"axis", pick(c_.sticks)}, {"value", v}});
        }
        if (chance(kTouchChance)) touch();
        // Paused by a stray press: let go of everything and press the pause key again soon, as a
        // player would.
        pausedFor_ = l_.w().time().timeScale == 0 ? pausedFor_ + 1 : 0;
        if (pausedFor_ >= kPausedFramesToResume) {
            letGo();
            l_.frames(1);
            send("key", {{"key", "Escape"}, {"down", true}});
            l_.frames(1);
            send("key", {{"key", "Escape"}, {"down", false}});
            pausedFor_ = 0;
        }
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }
    const std::string& pick(const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(rng_)];
    }
    void send(const char* kind, const engine::Json& e) {
        std::string error;
        ASSERT_TRUE(l_.w().subsystem<engine::input::Input>()->feedScripted(kind, e, "", error))
            << kind << " " << e.dump() << ": " << error;
    }
    // By value: the name may be one of held's own elements, which this erases.
    void toggle(std::set<std::string>& held, std::string name, const char* kind) {
        bool down = !held.count(name);
        if (down)
            held.insert(name);
        else
            held.erase(name);
        send(kind, {{kind, name}, {"down", down}});
    }
    void letGo() {
        while (!held_.empty()) toggle(held_, *held_.begin(), "key");
        while (!heldPad_.empty()) toggle(heldPad_, *heldPad_.begin(), "button");
        for (int id : fingers_)
            send("touch", {{"touch", {{"id", id}, {"phase", "ended"}, {"x", 0}, {"y", 0}}}});
        fingers_.clear();
    }
    // A finger lands, slides or lifts; most land on the row of on-screen controls.
    void touch() {
        int id = std::uniform_int_distribution<int>(0, kFingers - 1)(rng_);
        bool down = fingers_.count(id) > 0;
        if (down && chance(0.5)) {
            fingers_.erase(id);
            send("touch", {{"touch", {{"id", id}, {"phase", "ended"}, {"x", 0}, {"y", 0}}}});
            return;
        }
        int top = chance(0.7) ? kControlBandTop : kScreenH;
        float x = std::uniform_real_distribution<float>(0, kScreenW)(rng_);
        float y = std::uniform_real_distribution<float>(0, float(top))(rng_);
        send("touch", {{"touch", {{"id", id}, {"phase", down ? "moved" : "began"}, {"x", x}, {"y", y}}}});
        fingers_.insert(id);
    }

    scenario::Level& l_;
    Controls c_;
    std::mt19937_64 rng_;
    std::set<std::string> held_, heldPad_;
    std::set<int> fingers_;
    int pausedFor_ = 0;
};

// Error lines of the log while it lives.
struct ErrorLines {
    std::vector<std::string> lines;
    int id;
    ErrorLines() {
        id = engine::log::addSink([this](engine::log::Level l, std::string_view s) {
            if (l >= engine::log::Level::Error) lines.emplace_back(s);
        });
    }
    ~ErrorLines() { engine::log::removeSink(id); }
};

class RandomInput : public testing::TestWithParam<std::string> {};

TEST_P(RandomInput, SixtySecondsOfMashingLogNoError) {
    const std::string level = GetParam();
    const std::uint64_t seed = seedFor(level);
    SCOPED_TRACE("level \"" + level + "\", seed " + std::to_string(seed));
    ErrorLines errors;
    const Controls controls = controlsOf(project().value("input", engine::Json::object()));
    // A player who finds the menu's Exit quits the game; he starts it again on the same level and
    // goes on mashing until the minute is played.
    double played = 0;
    int frames = 0;
    for (std::uint64_t session = 0; played < kGameSeconds && frames < kMaxFrames; ++session) {
        scenario::Level l(level);
        ASSERT_TRUE(l.game.world);
        Masher mash(l, controls, seed + session);
        for (; frames < kMaxFrames && played + l.w().time().time < kGameSeconds && !l.w().quitRequested();
             ++frames) {
            mash.feed();
            if (testing::Test::HasFatalFailure()) return;
            l.frames(1);
        }
        played += l.w().time().time;
        if (!l.w().quitRequested()) break;
    }
    // A panel that stops the game's time (the title screen's settings) holds the clock: then the run
    // ends at its frame budget instead.
    EXPECT_TRUE(played >= kGameSeconds || frames >= kMaxFrames)
        << played << " s after " << frames << " frames";
    EXPECT_TRUE(errors.lines.empty())
        << errors.lines.size() << " error lines; the first: " << errors.lines[0];
}

// Test names may hold letters, digits and underscores only: "(7) Scene2" runs as "_7__Scene2".
std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string n = info.param;
    std::replace_if(
        n.begin(), n.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
    return n;
}

INSTANTIATE_TEST_SUITE_P(BuildList, RandomInput, testing::ValuesIn(buildList()), testName);

TEST(RandomInputSetup, TheBuildListAndTheControlsAreRead) {
    EXPECT_FALSE(buildList().empty());
    Controls c = controlsOf(project().value("input", engine::Json::object()));
    EXPECT_FALSE(c.keys.empty());
    EXPECT_FALSE(c.padButtons.empty());
    EXPECT_FALSE(c.sticks.empty());
}

}  // namespace
