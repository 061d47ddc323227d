// Input timelines are checked whole when they load, before the first frame: every event's keys, its
// device names, and each call against the registered operation (count, kind and range of the
// argument). Only the objects are left to the frame that calls them, since they may appear later.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/App.h"
#include "tests/app/RunProgram.h"
#include "tests/support/TempDir.h"

using testing_support::TempDir;

using app_tests::run;

namespace {

// BRAMKO_SOURCE_DIR comes from the build as a string literal, so the tests find their content from
// whatever folder they are started in.
const std::string kFixture = std::string(BRAMKO_SOURCE_DIR) + "/tests/fixtures/content";

// Wraps the inside of a call object, given without its braces, into a whole event. Frame 5 lies
// beyond the single frame the table test runs, so an error about such an event has to come from
// loading.
std::string call(const std::string& inside) { return R"({"frame": 5, "call": {)" + inside + "}}"; }
// The rest is pasted straight after the closing quote of the operation's name, so it is either
// empty or begins with a comma, as in skarn("_Move", R"(, "args": [1])").
std::string skarn(const std::string& op, const std::string& rest) {
    return call(R"("object": "Player", "component": "Skarn", "op": ")" + op + "\"" + rest);
}
// Takes the raw JSON of the argument list, brackets included: damage("[1.5]") ends in "args":
// [1.5]}}.
std::string damage(const std::string& args) {
    return call(R"("object": "Player", "component": "SkarnHP", "op": "MakeDamage", "args": )" + args);
}

struct BadTimeline {
    std::string event;     // one event, written on line 1 after `{"events": [`
    std::string message;   // what the error says
    // The first occurrence counts, so the text must not turn up earlier in the event. That is why
    // some entries carry a neighbouring character: "0," finds the width 0, and "1}" the argument
    // that is not in a list.
    std::string pointsAt;  // the text its column points at (first occurrence in the event)
};

}  // namespace

TEST(TimelineLoad, EveryBadEventIsAnErrorAtItsPlaceBeforeTheFirstFrame) {
    // The numbers sit just past or well past their limits: an int ends at 2147483647 and
    // -2147483648, and a float near 3.4e38, so 1e39 is too large for it. A wrong value or misspelt
    // key is pointed at directly; a call with a part missing is pointed at by its opening brace.
    const BadTimeline cases[] = {
        {skarn("_Move", ""), "Skarn._Move takes a float, but the call gives no argument", R"({"object")"},
        {skarn("Jump", R"(, "args": [1])"), "Skarn.Jump takes no argument, but the call gives an integer",
         "1]"},
        {skarn("_Move", R"(, "arg": [1])"), "a call has no key 'arg' (did you mean 'args'?)", R"("arg")"},
        {damage("[3000000000]"), "SkarnHP.MakeDamage takes an int, and 3000000000 does not fit one",
         "3000000000"},
        {damage("[-2147483649]"), "does not fit one", "-2147483649"},
        {damage("[1.5]"), "SkarnHP.MakeDamage takes an int, not 1.5", "1.5"},
        {damage("[true]"), "SkarnHP.MakeDamage takes an int, not a bool", "true"},
        {skarn("_Move", R"(, "args": [1e39])"),
         "Skarn._Move takes a float, and 1e+39 is beyond a float's range", "1e39"},
        {skarn("_Move", R"(, "args": ["fast"])"), "Skarn._Move takes a float, not a string", R"("fast")"},
        {skarn("_Move", R"(, "args": [1, 2])"), "\"args\" is a list of at most one argument", "[1, 2]"},
        {skarn("_Move", R"(, "args": 1)"), "\"args\" is a list of at most one argument", "1}"},
        {skarn("_Mvoe", R"(, "args": [1])"), "Skarn has no operation '_Mvoe' (did you mean '_Move'?)",
         R"("_Mvoe")"},
        {call(R"("object": "Player", "component": "Skran", "op": "_Move")"),
         "there is no component type 'Skran' (did you mean 'Skarn'?)", R"("Skran")"},
        {call(R"("object": "Player", "op": "_Move")"), "a call needs \"component\"", R"({"object")"},
        {R"({"frame": 9, "key": "Spcae", "down": true})", "unknown key 'Spcae' (did you mean 'Space'?)",
         R"("Spcae")"},
        {R"({"frame": 9, "key": "Space"})", "a key event needs \"down\"", R"("Space")"},
        {R"({"frame": 9, "key": "Space", "down": true, "hold": 3})", "a key event has no key 'hold'",
         R"("hold")"},
        {R"({"frame": 9, "button": "Jmup", "down": true})", "unknown button 'Jmup'", R"("Jmup")"},
        {R"({"frame": 9, "axis": "Horizontal", "value": 2})", "an axis event needs \"value\" from -1 to 1",
         R"("Horizontal")"},
        {R"({"frame": 9, "mouse": {"x": 1, "y": 2, "buton": 0}})", "a mouse event has no key 'buton'",
         R"("buton")"},
        {R"({"frame": 9, "touch": {"id": 0, "phase": "bagan", "x": 1, "y": 1}})",
         "unknown touch phase 'bagan'", R"({"id")"},
        {R"({"frame": 9, "click": ""})", "\"click\" names a UI object by its path", R"("")"},
        {R"({"frame": 9, "focus": "yes"})", "\"focus\" is true", R"("yes")"},
        {R"({"frame": 9, "screen": {"width": 0, "height": 720}})", "width is from 1 to 16384 pixels", "0,"},
        {R"({"frame": 9, "screen": {"width": 800}})", "a screen event needs \"height\"", R"({"width")"},
        {R"({"frame": 9, "screen": {"width": 800, "height": 600, "dpi": 2}})",
         "a screen event has no key 'dpi'", R"("dpi")"},
        {R"({"frame": 9, "seconds": 1, "focus": true})", "\"frame\" or \"seconds\", not both", "1,"},
        {R"({"frame": -1, "focus": true})", "an event needs \"frame\"", "-1"},
        {R"({"frame": 9, "key": "Space", "down": true, "button": "Jump"})", "an event does one thing",
         R"("button")"},
        // Far beyond the run's one frame: found all the same.
        {R"({"frame": 100000, "key": "Spcae", "down": true})", "unknown key 'Spcae'", R"("Spcae")"},
    };
    TempDir dir;
    const std::string prefix = R"({"events": [)";
    for (const BadTimeline& c : cases) {
        dir.write("input.json", prefix + c.event + "]}");
        auto dump = dir.path() / "out.json";
        // The folder is shared by all the cases, so a dump left by an earlier one would look like
        // a frame that ran in this one.
        std::filesystem::remove(dump);
        testing::internal::CaptureStderr();
        int rc = run({"--headless", "--content", kFixture, "--frames", "1", "--input",
                      (dir.path() / "input.json").string(), "--dump", dump.string(), "--prefs",
                      (dir.path() / "prefs").string()});
        std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(rc, 1) << c.event;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.event << "\nwanted: " << c.message << "\n"
                                                          << err;
        // A typing error in the table stops the test here, before npos can enter the column sum.
        std::size_t at = c.event.find(c.pointsAt);
        ASSERT_NE(at, std::string::npos) << c.pointsAt;
        // Columns count from 1. For the misspelt "Spcae" in frame 9 the quote is at offset 20 of
        // the event, so the place is 12 + 20 + 1, or input.json:1:33. The closing colon and space
        // keep a longer column with the same first digits from matching.
        std::string place = "input.json:1:" + std::to_string(prefix.size() + at + 1) + ": ";
        EXPECT_NE(err.find(place), std::string::npos) << c.event << "\nwanted " << place << " in\n" << err;
        // The run was asked for a dump, so its absence shows that the run stopped before producing
        // one.
        EXPECT_FALSE(std::filesystem::exists(dump)) << "a frame ran before the check: " << c.event;
    }
}

TEST(TimelineLoad, EveryErrorOfAFileIsReportedAndTopLevelKeysAreChecked) {
    TempDir dir;
    dir.write("input.json", R"({"evnets": [],
  "events": [{"frame": 1, "key": "Spcae", "down": true},
             {"frame": 2, "call": {"object": "Player", "component": "Skarn", "op": "Jump", "args": [1]}}],
  "frameTimes": [0.016, 0, 2],
  "hashes": {"every": 0, "values": ["xyz"]}})");
    testing::internal::CaptureStderr();
    int rc = run({"--headless", "--content", kFixture, "--frames", "1", "--input",
                  (dir.path() / "input.json").string(), "--prefs", (dir.path() / "prefs").string()});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    // Each message is searched for separately, so their order does not matter. One run must give
    // them all: stopping at the first error, or at the first bad section, would lose the later
    // ones.
    for (const char* m :
         {"input.json:1:2: an input timeline has no key 'evnets' (did you mean 'events'?)",
          "input.json:2:34: unknown key 'Spcae'", "input.json:3:101: Skarn.Jump takes no argument",
          "input.json:4:25: a frame time is above 0 and at most 1 second",
          "input.json:4:28: a frame time is above 0", "input.json:5:23: \"every\" is a number of frames",
          "input.json:5:37: a hash is 16 hexadecimal digits"})
        EXPECT_NE(err.find(m), std::string::npos) << "wanted: " << m << "\n" << err;
}

TEST(TimelineLoad, GoodCallsRunAndAnObjectIsLookedForOnlyWhenItsFrameComes) {
    TempDir dir;
    std::string prefs = (dir.path() / "prefs").string();
    // The object may appear later, so loading does not look for it; its frame does.
    dir.write("later.json", R"({"events": [{"frame": 3, "call": {"object": "Nobody", "component": "Skarn",
        "op": "_Move", "args": [1]}}]})");
    testing::internal::CaptureStderr();
    // Two frames are frames 0 and 1, so the event in frame 3 is not reached and the unknown object
    // does no harm.
    int rc = run({"--headless", "--content", kFixture, "--frames", "2", "--input",
                  (dir.path() / "later.json").string(), "--prefs", prefs});
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 0) << err;
    testing::internal::CaptureStderr();
    // With five frames the same file reaches frame 3, and there the lookup fails.
    rc = run({"--headless", "--content", kFixture, "--frames", "5", "--input",
              (dir.path() / "later.json").string(), "--prefs", prefs});
    err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(rc, 1);
    // Column 13 is the opening brace of the event, right after the 12 characters of {"events": [.
    // The place in the file is therefore still known when the error arises during the run.
    EXPECT_NE(err.find("later.json:1:13: no object 'Nobody' to call _Move on"), std::string::npos) << err;
}
