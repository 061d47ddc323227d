// The game's start: the splash fades in over two seconds and opens the main menu once, at the frame
// its alpha first reaches 1; the title screen has its music, its drifting backdrop and its hero.
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/UiGroup.h"
#include "engine/ui/UiRect.h"
#include "game/flow/My_Splash.h"
#include "tests/scenario/MenuRun.h"

using namespace engine;
using scenario::Level;

TEST(Splash, FadesInAndLoadsTheMenuOnceAtAlphaOne) {
    Level l;  // the project's startup scene
    ASSERT_EQ(l.w().activeScene().name, "Splash");
    int loads = 0;
    float alphaAtLoad = -1;
    auto* group = l.w().findPath("Canvas/Splash")->getComponent<ui::UiGroup>();
    float lastAlpha = 0;
    l.w().addSceneLoadedListener([&](const Scene& s) {
        ++loads;
        alphaAtLoad = lastAlpha;
        EXPECT_EQ(s.name, "(0) Menu");
    });
    int frames = 0;
    for (; frames < 400 && loads == 0; ++frames) {
        l.frames(1);
        if (loads == 0) {
            EXPECT_LT(group->alpha, 1.0f) << "still on the splash at full alpha, frame " << frames;
            lastAlpha = group->alpha;
        }
    }
    EXPECT_EQ(loads, 1);
    // Two seconds at 60 frames a second (one more frame for the float sum's rounding).
    EXPECT_GE(frames, 120);
    EXPECT_LE(frames, 121);
    EXPECT_GT(alphaAtLoad, 0.98f);
    l.frames(300);
    EXPECT_EQ(loads, 1) << "the menu is opened once";
}

TEST(Splash, TheTitleScreenPlaysItsMusicAndItsBackdropDrifts) {
    Level l("(0) Menu");
    l.frames(2);
    // The sound manager plays the menu's track on its music channel.
    GameObject* channel = l.w().find("Music Audio Source");
    auto* music = channel ? channel->getComponent<audio::AudioSource>() : nullptr;
    ASSERT_TRUE(music && music->clip);
    EXPECT_EQ(music->clip->path, "audio/music_menu");
    EXPECT_TRUE(music->isPlaying());
    EXPECT_TRUE(music->loop);
    GameObject* strip = l.w().findPath("Backdrop/Strip");
    float x0 = strip->transform().localPosition().x;
    l.frames(50);
    EXPECT_NEAR(strip->transform().localPosition().x, x0 - 50 * 0.2f, 1e-3f);
    // The hero beside the menu bobs.
    auto* hero = l.w().findPath("Canvas/Hero")->getComponent<ui::UiRect>();
    float y0 = hero->anchoredPosition().y;
    bool moved = false;
    for (int f = 0; f < 30; ++f) {
        l.frames(1);
        moved = moved || hero->anchoredPosition().y != y0;
    }
    EXPECT_TRUE(moved);
}
