// The screen helpers: the ticker strip that starts over, and the text that wobbles while hovered.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/Outline.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/flow/My_Canvas.h"
#include "game/flow/My_Move.h"
#include "tests/game/flow/FlowWorld.h"

using namespace engine;

TEST(My_Canvas, TheStripSlidesAFifthOfAUnitAFrameAndStartsOverPastItsLength) {
    flowtest::Flow f;
    f.load("Hazards");
    GameObject& canvas = f.w().createObject("Ticker");
    f.add<ui::Canvas>(canvas, "Canvas");
    f.add<bramko::My_Canvas>(canvas, "My_Canvas");
    GameObject& strip = f.w().createObject("Strip", &canvas.transform());
    f.add<ui::UiRect>(strip, "UiRect");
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
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25}));
    EXPECT_EQ(text.color, (Color{0, 0, 0, 1}));
    EXPECT_FALSE(outline.enabled());
    f.frames(10);  // 0.2 s of 0.02 s frames
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 20}));
    f.frames(10);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25}));
    move._Exit();
    f.frames(30);
    EXPECT_EQ(rect.anchoredPosition(), (Vec2{10, 25})) << "it stays where it got to";
    EXPECT_EQ(text.color, (Color{1, 1, 1, 1}));
    EXPECT_TRUE(outline.enabled());
}
