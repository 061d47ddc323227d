// The screen helpers: the ticker strip that starts over, the text that wobbles while hovered, and the
// button drawn in a design space.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "engine/ui/UiSystem.h"
#include "game/flow/Ekran.h"
#include "game/flow/My_Canvas.h"
#include "game/flow/My_Move.h"
#include "tests/game/flow/FlowWorld.h"

using namespace engine;

// Checks three small screen components by stepping frames and reading the result: a strip's
// position, a label's offset, colour and outline, and the rectangles handed to the painter. The
// strip moves by a step per frame, while the label swaps on a timer, so its frame counts stand for
// time. The drawing test replaces the painter with one that keeps its quads and fixes the screen
// size, so exact rectangles can be compared.
TEST(My_Canvas, TheStripSlidesAFifthOfAUnitAFrameAndStartsOverPastItsLength) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& canvas = f.w().createObject("Ticker");
    f.add<ui::Canvas>(canvas, "Canvas");
    f.add<bramko::My_Canvas>(canvas, "My_Canvas");
    GameObject& strip = f.w().createObject("Strip", &canvas.transform());
    f.add<ui::UiRect>(strip, "UiRect");
    // One step short of starting over: -989.9 - 0.2 = -990.1 is kept for a frame, the next frame
    // ends at exactly 0 with no step added, and the one after gives -0.2.
    strip.transform().setLocalPosition({-989.9f, 0, 0});
    f.frames(1);
    EXPECT_NEAR(strip.transform().localPosition().x, -990.1f, 1e-3f);
    f.frames(1);
    EXPECT_EQ(strip.transform().localPosition().x, 0);
    f.frames(1);
    EXPECT_NEAR(strip.transform().localPosition().x, -0.2f, 1e-5f);
}

TEST(My_Move, AHoveredTextAlternatesEveryFifthOfASecondAndStopsWhereItIsWhenLeft) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& canvas = f.w().createObject("C");
    f.add<ui::Canvas>(canvas, "Canvas");
    GameObject& label = f.w().createObject("Label", &canvas.transform());
    auto& rect = f.add<ui::UiRect>(label, "UiRect");
    rect.setAnchoredPosition({10, 20});
    auto& text = f.add<ui::Text>(label, "Text");
    auto& outline = f.add<ui::Outline>(label, "Outline");
    auto& move = f.add<bramko::My_Move>(label, "My_Move");
    move.Dont_play_onStart = true;
    move.magnitude = {0, 5};
    f.frames(20);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 20})) << "still until hovered";
    move._Enter();
    f.frames(1);  // the first step comes at once, in the next frame's scheduled calls
    // The magnitude is added to the resting place: (10, 20) + (0, 5) = (10, 25). Later swaps go
    // between these two points and do not add up.
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25}));
    EXPECT_EQ(text.color, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(outline.enabled());
    f.frames(10);  // 0.2 s of 0.02 s frames
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 20}));
    f.frames(10);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25}));
    move._Exit();
    // 0.6 s covers three swap intervals, an odd number, so a timer still running would have left
    // the label at (10, 20).
    f.frames(30);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25})) << "it stays where it got to";
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(outline.enabled());
}

// The design-space button: drawn at (45, Position), 40 x 40 design units, scaled to the screen.
TEST(Ekran, DrawsItsButtonInTheDesignSpaceScaledToTheScreen) {
    // The second screen is twice the first in both directions, so every number of the expected
    // rectangle doubles: 45 to 90, 300 to 600, 40 to 80.
    const struct {
        Vec2 screen;
        Rect expected;
    } cases[] = {
        {{1600, 1050}, {45, 300, 40, 40}},
        {{3200, 2100}, {90, 600, 80, 80}},
    };
    for (const auto& c : cases) {
        flowtest::Flow f;
        f.load("Hazards");
        auto* ui = ui::UiSystem::of(&f.w());
        ui->setScreenSizeSource([s = c.screen] { return s; });
        auto painter = std::make_unique<ui::NullPainter>();
        // The raw pointer is kept because ownership moves to the UI system on the next line; it
        // stays usable only while that system holds the painter.
        ui::NullPainter* quads = painter.get();
        ui->setPainter(std::move(painter));
        auto& ekran = f.add<bramko::Ekran>(f.w().createObject("Ekran"), "Ekran");
        ekran.Position = 300;
        f.frames(2);
        // The design size stays 1600 x 1050 on both screens; only the drawn result is scaled.
        EXPECT_EQ(ekran.screen, (Vec2{1600, 1050}));
        bool found = false;
        // Looks for a match among all quads, so the test does not depend on how many are drawn or
        // in which order.
        for (const auto& q : quads->quads())
            found = found || (std::abs(q.screen.x - c.expected.x) < 0.01f &&
                              std::abs(q.screen.y - c.expected.y) < 0.01f &&
                              std::abs(q.screen.width - c.expected.width) < 0.01f &&
                              std::abs(q.screen.height - c.expected.height) < 0.01f);
        EXPECT_TRUE(found) << "on " << c.screen.x << " x " << c.screen.y << ", " << quads->quads().size()
                           << " quads";
    }
}
