// The pointer the game moves and clicks: kept on the screen, told to the program's sink, and a click
// is a press and a release where it stands.
#include <gtest/gtest.h>

#include <vector>

#include "engine/platform/Platform.h"
#include "engine/platform/PlatformModule.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::platform;

TEST(Cursor, MovesStayOnTheScreenAndClicksPressAndReleaseWhereThePointerIs) {
    testing_support::TestWorld t;
    ProjectSettings s;
    s.raw = Json::parse(R"({"screen": {"width": 800, "height": 600}})");
    t.w().setProject(s);
    install(t.w(), true);
    Platform& p = *Platform::of(t.w());
    p.simulateLeftClick();  // no sink yet: nothing happens, nothing breaks

    std::vector<CursorPoint> moves;
    std::vector<std::pair<CursorPoint, bool>> buttons;
    p.setPointerSink({[&](CursorPoint at) { moves.push_back(at); },
                      [&](CursorPoint at, bool down) {
                          buttons.push_back({at, down});
                      }});
    p.warpCursor({100, 50});
    p.warpCursor({-20, 900});
    ASSERT_EQ(moves.size(), 2u);
    EXPECT_EQ(moves[0], (CursorPoint{100, 50}));
    EXPECT_EQ(moves[1], (CursorPoint{0, 599})) << "kept on the screen";
    EXPECT_EQ(p.cursorPosition(), (CursorPoint{0, 599}));
    p.noteCursorPosition({300, 200});  // the real mouse went there
    p.simulateLeftClick();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_EQ(buttons[0], (std::pair<CursorPoint, bool>{{300, 200}, true}));
    EXPECT_EQ(buttons[1], (std::pair<CursorPoint, bool>{{300, 200}, false}));
}
