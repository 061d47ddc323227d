// Checkpoints, the pause menu, restarting after death and the master volume.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Store.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Slider.h"
#include "game/flow/Checkpoint.h"
#include "game/flow/PauseMenu.h"
#include "game/foundation/GameMaster.h"
#include "game/player/FireScript2D.h"
#include "game/player/Skarn.h"
#include "game/player/SkarnHP.h"
#include "tests/game/world/WorldFixture.h"

using bramko::Checkpoint;
using bramko::PauseMenu;

namespace {

// Runs checkpoints and the pause menu in a small loaded level and checks what they leave behind in
// the store, the game clock, the cursor and the scene. Tests that need a standing hero call
// start(), then move him, press a button or call an operation, and let frames run so that contacts
// and input can take effect. The getters look their object up on each call, so they still give the
// right one after a restart has rebuilt the level.
struct Flow : worldtest::Level {
    PauseMenu* menu() { return obj("Menus").getComponent<PauseMenu>(); }
    bramko::SkarnHP* hp() { return obj("Hero").getComponent<bramko::SkarnHP>(); }
    bramko::FireScript2D* gun() { return world->findPath("Hero/Gun")->getComponent<bramko::FireScript2D>(); }
    Checkpoint* checkpoint() { return obj("Checkpoint").getComponent<Checkpoint>(); }
    engine::platform::Platform& platform() { return *engine::platform::Platform::of(*world); }
    void start() {
        load();
        auto* skarn = obj("Hero").getComponent<bramko::Skarn>();
        // Waits for the hero to settle on the ground, so later frames test the checkpoint or menu
        // and not his landing. A fatal assertion needs a function returning void, so this can't
        // move into a constructor.
        ASSERT_TRUE(runUntil([&] { return world->time().frameCount > 2 && skarn->isOnTheGround(); }));
    }
    void putHero(float x, float y = 0.5f) { obj("Hero").transform().setPosition({x, y, 0}); }
};

}  // namespace

TEST(Checkpoint, TakingItStoresItsPositionOnceAndPlaysItsAnimation) {
    Flow f;
    f.start();
    Checkpoint* cp = f.checkpoint();
    auto* anim = f.obj("Checkpoint").getComponent<engine::anim::Animator>();
    ASSERT_TRUE(cp->take);  // the resource clip
    // Nothing is stored before the contact, so the values read below can only come from taking the
    // checkpoint.
    EXPECT_FALSE(f.w().store().hasKey("X"));

    // The checkpoint stands at (12, 1) and the hero is put at height 0.5. The stored Y of 1 is
    // therefore the checkpoint's own height, not the hero's.
    f.putHero(12);
    f.frames(2);
    EXPECT_TRUE(cp->taken());
    EXPECT_FLOAT_EQ(f.w().store().getFloat("X"), 12);
    EXPECT_FLOAT_EQ(f.w().store().getFloat("Y"), 1);
    EXPECT_EQ(f.w().findFirst<bramko::GameMaster>()->lastCheckPointPos, (engine::Vec2{12, 1}));
    EXPECT_TRUE(anim->getBool("take"));
    EXPECT_EQ(f.obj("Checkpoint").getComponent<engine::physics::BoxCollider>(), nullptr);
    EXPECT_TRUE(anim->getBool("afterTake"));  // removing the shape ends the contact
    EXPECT_FALSE(f.w().store().hasKey("D"));  // not the flying level

    // Walking through again stores nothing more.
    f.w().store().setFloat("X", 99);
    // He must leave first, or coming back to 12 would be no new contact. The 99 is a marker: a
    // second taking would overwrite it with 12.
    f.putHero(20);
    f.frames(2);
    f.putHero(12);
    f.frames(2);
    EXPECT_FLOAT_EQ(f.w().store().getFloat("X"), 99);
}

TEST(Checkpoint, InTheFlyingLevelAlsoStoresThePositionsOfDOAndG) {
    worldtest::Level l;
    l.load("(10) FlyLevel");
    l.frames(1);
    // Here the plane takes the checkpoint. It is put at height 0 while the stored Y is 0.5, so
    // again the visitor's own position is not what gets stored.
    l.obj("Plane").transform().setPosition({4, 0, 0});
    l.frames(2);
    engine::Store& s = l.w().store();
    EXPECT_FLOAT_EQ(s.getFloat("X"), 4);
    EXPECT_FLOAT_EQ(s.getFloat("Y"), 0.5f);
    // Each of these is one string of two numbers joined by "=", with sign and decimals kept, as in
    // "-1.5=2.25".
    EXPECT_EQ(s.getString("D"), "263.4446=26.54842");
    EXPECT_EQ(s.getString("O"), "-1.5=2.25");
    EXPECT_EQ(s.getString("G"), "40=-7");
}

TEST(Checkpoint, TakeAudioPlaysItsClipAtTheCheckpoint) {
    Flow f;
    f.start();
    f.w().callOperation(*f.checkpoint(), "TakeAudio");
    // The sound comes from a separate object found by this name, not from a source on the
    // checkpoint itself.
    engine::GameObject* player = f.w().find("MyAudioPlayer");
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->transform().position(), (engine::Vec3{12, 1, 0}));
    EXPECT_EQ(player->getComponent<engine::audio::AudioSource>()->clip, f.checkpoint()->take);
}

TEST(PauseMenu, CancelPausesAndResumesWithTheGunOffMeanwhile) {
    Flow f;
    f.start();
    PauseMenu* m = f.menu();
    // Hidden beforehand, so a visible cursor after the tap proves that pausing shows it.
    f.platform().setCursorVisible(false);
    // The tap runs two frames, one pressed and one released. The menu has to react to the press
    // alone, or it would pause and resume within one tap.
    f.tapButton("Cancel");
    EXPECT_TRUE(m->GameIsPaused);
    EXPECT_EQ(f.w().time().timeScale, 0);
    EXPECT_FALSE(f.gun()->enabled());
    EXPECT_TRUE(f.obj("Canvas/PausePanel").activeSelf());
    EXPECT_TRUE(f.platform().cursorVisible());
    double t = f.now();
    f.frames(20);
    EXPECT_EQ(f.now(), t);  // game time stands still

    f.tapButton("Cancel");
    EXPECT_FALSE(m->GameIsPaused);
    EXPECT_EQ(f.w().time().timeScale, 1);
    EXPECT_FALSE(f.obj("Canvas/PausePanel").activeSelf());
    EXPECT_FALSE(f.gun()->enabled());  // back only after 0.1 s
    // Twenty frames of 0.02 s give 0.4 s, well beyond the 0.1 s delay.
    ASSERT_TRUE(f.runUntil([&] { return f.gun()->enabled(); }, 20));
    // The time t was read during the pause, when the clock stood still, so the difference counts
    // only time since resuming: the 0.1 s delay plus one frame, give or take 0.03.
    EXPECT_NEAR(f.now() - t, 0.1 + 0.02, 0.03);
}

TEST(PauseMenu, WhileDeadCancelDoesNothingAndRestartReloadsTheLevelAtTheCheckpoint) {
    // R is read as a key and Submit as a named button, so each way of restarting gets a fresh
    // level of its own.
    for (std::string how : {"R", "Submit"}) {
        SCOPED_TRACE(how);
        Flow f;
        f.start();
        f.putHero(12);
        f.frames(2);
        ASSERT_TRUE(f.w().store().hasKey("X"));
        // He moves off the checkpoint, so standing at 12 after the restart can only come from the
        // stored position.
        f.putHero(8);
        f.frames(2);
        std::uint64_t before = f.obj("Hero").instanceId();

        // Takes all 8 hit points, the same number the reloaded hero has again below.
        f.hp()->MakeDamage(8);
        f.tapButton("Cancel");
        EXPECT_FALSE(f.menu()->GameIsPaused);
        EXPECT_EQ(f.w().time().timeScale, 1);
        EXPECT_FALSE(f.obj("Canvas/PausePanel").activeSelf());

        if (how == "R")
            f.tapKey("R");
        else
            f.tapButton("Submit");
        EXPECT_EQ(f.w().activeScene().name, "Scene1");
        // A new instance id shows that the level was really loaded again and the old hero was not
        // just moved.
        EXPECT_NE(f.obj("Hero").instanceId(), before);
        f.frames(2);
        EXPECT_NEAR(f.pos("Hero").x, 12, 1e-3);
        EXPECT_EQ(f.hp()->hp, 8);
        EXPECT_FLOAT_EQ(f.w().store().getFloat("X"), 12);
    }
}

TEST(PauseMenu, RWhileAliveDoesNothing) {
    Flow f;
    f.start();
    std::uint64_t before = f.obj("Hero").instanceId();
    f.tapKey("R");
    f.tapButton("Submit");
    // The same id means no reload took place, for either input.
    EXPECT_EQ(f.obj("Hero").instanceId(), before);
}

TEST(PauseMenu, RestartAndMenuFromThePanelSetTheTimeScaleBackFirst) {
    struct Case {
        const char* op;
        const char* scene;
    } cases[] = {{"_Restart", "Scene1"}, {"LoadMenu", "(0) Menu"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.op);
        Flow f;
        f.start();
        std::uint64_t before = f.obj("Menus").instanceId();
        f.menu()->Pause();
        f.w().callOperation(*f.menu(), c.op);
        // Read before another frame runs, so it is the operation itself that sets the scale back
        // from the 0 of the pause.
        EXPECT_EQ(f.w().time().timeScale, 1);
        f.frames(1);
        EXPECT_EQ(f.w().activeScene().name, c.scene);
        engine::GameObject* menus = f.w().find("Menus");
        // The loaded scene may have no "Menus" at all, but if it has one, it must be a new object.
        EXPECT_TRUE(!menus || menus->instanceId() != before);
    }
}

TEST(PauseMenu, QuitLogsAndQuits) {
    Flow f;
    f.start();
    // Has to exist before the operation runs, or the message would not be caught.
    engine::log::Capture cap;
    f.w().callOperation(*f.menu(), "QuitGame");
    EXPECT_NE(cap.text().find("Quitting game..."), std::string::npos);
    EXPECT_TRUE(f.w().quitRequested());
}

TEST(PauseMenu, TheVolumeComesFromTheStoreOrIsOneHalf) {
    struct Case {
        bool stored;
        // The last case stores 0 and expects 0: the default of one half depends on the key being
        // absent, not on the value being zero.
        float value, expected;
    } cases[] = {{false, 0, 0.5f}, {true, 0.2f, 0.2f}, {true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Flow f;
        // Stored before loading, because the menu takes its volume over while the level starts.
        if (c.stored) f.w().store().setFloat("Volume", c.value);
        f.load();
        f.frames(1);
        EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(f.w()), c.expected);
        EXPECT_FLOAT_EQ(f.menu()->volume_slider->value(), c.expected);
        // Without a stored value the default is also written back, so the store then holds 0.5.
        EXPECT_FLOAT_EQ(f.w().store().getFloat("Volume"), c.expected);
    }
}

TEST(PauseMenu, SetVolumeFromTheSliderOrACallSetsListenerSliderAndStore) {
    Flow f;
    f.start();
    // Only the slider is touched here; its change has to reach the listener and the store through
    // the menu.
    f.obj("Canvas/PausePanel/Volume").getComponent<engine::ui::Slider>()->setValue(0.3f);
    EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(f.w()), 0.3f);
    EXPECT_FLOAT_EQ(f.w().store().getFloat("Volume"), 0.3f);

    EXPECT_TRUE(f.w().callOperation(*f.menu(), "SetVolume", 0.8f));
    EXPECT_FLOAT_EQ(engine::audio::AudioListener::volume(f.w()), 0.8f);
    EXPECT_FLOAT_EQ(f.menu()->volume_slider->value(), 0.8f);
    EXPECT_FLOAT_EQ(f.w().store().getFloat("Volume"), 0.8f);
}

TEST(PauseMenu, HideMouseFreesTheCursorOnlyWhileTheRestartWindowShows) {
    for (bool window : {false, true}) {
        SCOPED_TRACE(window);
        Flow f;
        f.start();
        f.obj("Canvas/Restart").setActive(window);
        // Hidden and locked first, so that with the window closed the test can see that _HideMouse
        // leaves both as they were.
        f.platform().setCursorVisible(false);
        f.platform().setCursorLock(engine::platform::CursorLock::Locked);
        f.menu()->_HideMouse();
        EXPECT_EQ(f.platform().cursorVisible(), window);
        EXPECT_EQ(f.platform().cursorLock() == engine::platform::CursorLock::None, window);
        // Unlike _HideMouse, this frees the cursor whether or not the window shows.
        f.menu()->_ShowMouse();
        EXPECT_TRUE(f.platform().cursorVisible());
        EXPECT_EQ(f.platform().cursorLock(), engine::platform::CursorLock::None);
    }
}

TEST(PauseMenu, WithoutAHeroCancelNeverPausesAndThePanelWorksWithoutAGun) {
    worldtest::Level l;
    l.load("(10) FlyLevel");
    engine::GameObject& panel = l.w().createObject("Panel");
    panel.setActive(false);
    auto* m = static_cast<PauseMenu*>(l.w().addComponent(l.w().createObject("Menus"), "PauseMenu"));
    // The slider and the panel are assigned before the tap below runs the first frames with this
    // menu.
    m->volume_slider =
        static_cast<engine::ui::Slider*>(l.w().addComponent(l.w().createObject("S"), "Slider"));
    m->pauseMenuUI = &panel;
    l.tapButton("Cancel");
    EXPECT_FALSE(m->GameIsPaused);
    EXPECT_EQ(l.w().time().timeScale, 1);

    m->Pause();  // the panel's button
    EXPECT_TRUE(m->GameIsPaused);
    EXPECT_TRUE(panel.activeSelf());
    m->Pause();  // pausing again resumes
    EXPECT_FALSE(m->GameIsPaused);
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(l.w().time().timeScale, 1);
}
