/*
 * Steps a world by hand and checks what AudioSource and AudioSystem report: playing state, time,
 * voice counts and the objects made for point sounds. The Headless fixture moves time on in frames
 * of 0.1 s, so expected times follow from counting frames. The device test instead picks an SDL
 * driver through the environment, installs audio with the other flag value and waits in real time
 * while sounds play.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::audio;

namespace {

std::shared_ptr<AudioClip> toneClip(double seconds, float level = 0.5f) {
    PcmData pcm;
    pcm.channels = 1;
    pcm.sampleRate = kMixRate;
    pcm.samples.assign(std::size_t(seconds * kMixRate), level);
    return AudioClip::fromPcm(std::move(pcm), "tone");
}

struct Headless : ::testing::Test {
    testing_support::TestWorld t;
    World& w = t.w();
    AudioSource* src = nullptr;
    void SetUp() override {
        registerTypes(t.registry);
        install(w, true);
        GameObject& o = w.createObject("Speaker");
        // The source is added to an active object before it has a clip, so enabling it starts
        // nothing and the tests begin in silence.
        src = o.addComponent<AudioSource>();
        // One second is ten calls of frames(1), which the expected times below build on.
        src->clip = toneClip(1.0);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.runFrame(0.1f);
    }
};

}  // namespace

// Each step: what to do, then how many 0.1 s frames to run, then what must hold.
TEST_F(Headless, PlayPauseResumeStopAndLoopKeepExactTimes) {
    enum class Do { Nothing, Play, Pause, Resume, Stop, LoopOn, Pitch2 };
    struct Step {
        Do action;
        int framesAfter;
        bool playing;
        double time;
    };
    // Rows share one source and carry on from each other, so changing one shifts those after it.
    // Looping, 12 frames give 1.2 s, which wraps to 0.2; at pitch 2 two more frames add 2 * 0.1 *
    // 2 = 0.4, giving 0.6.
    const Step steps[] = {
        {Do::Nothing, 0, false, 0}, {Do::Play, 0, true, 0},     {Do::Nothing, 3, true, 0.3},
        {Do::Pause, 2, false, 0.3}, {Do::Resume, 1, true, 0.4}, {Do::Nothing, 5, true, 0.9},
        {Do::Nothing, 1, false, 0},  // a clip that is not looped ends at its length
        {Do::LoopOn, 0, false, 0},  {Do::Play, 12, true, 0.2},  // 1.2 s into a looped 1 s clip
        {Do::Pitch2, 2, true, 0.6}, {Do::Stop, 0, false, 0},    {Do::Nothing, 2, false, 0},
    };
    int i = 0;
    for (const Step& s : steps) {
        // A failed check names its row, since all rows share the same lines.
        SCOPED_TRACE("step " + std::to_string(i++));
        switch (s.action) {
            case Do::Nothing: break;
            case Do::Play: src->play(); break;
            case Do::Pause: src->pause(); break;
            case Do::Resume: src->resume(); break;
            case Do::Stop: src->stop(); break;
            case Do::LoopOn: src->loop = true; break;
            case Do::Pitch2: src->pitch = 2; break;
        }
        frames(s.framesAfter);
        EXPECT_EQ(src->isPlaying(), s.playing);
        EXPECT_NEAR(src->time(), s.time, 1e-5);
    }
}

TEST_F(Headless, OneShotsOverlapTheMainSoundAndEndOnTheirOwn) {
    src->play();
    frames(2);
    src->playOneShot(toneClip(0.25), 0.5f);
    src->playOneShot(toneClip(0.45));
    src->playOneShot(nullptr);  // nothing
    auto* sys = w.subsystem<AudioSystem>();
    // The main sound and two one-shots; the null clip adds no voice.
    EXPECT_EQ(sys->voiceCount(), 3u);
    frames(3);  // the 0.25 s one-shot is over
    // After 0.3 s the 0.45 s one-shot still has 0.15 s to go, beside the main sound.
    EXPECT_EQ(sys->voiceCount(), 2u);
    EXPECT_NEAR(src->time(), 0.5, 1e-5);  // one-shots leave the main sound's time alone
    // Stopping the source also cuts off its one-shots: the 0.45 s one had not finished, yet the
    // count drops to 0 without a frame.
    src->stop();
    EXPECT_FALSE(src->isPlaying());
    EXPECT_EQ(sys->voiceCount(), 0u);

    src->playOneShot(toneClip(0.15));  // a one-shot alone counts as playing
    EXPECT_TRUE(src->isPlaying());
    // time() belongs to the main sound, so it stays 0 while a one-shot alone makes isPlaying()
    // true.
    EXPECT_EQ(src->time(), 0);
    frames(2);
    EXPECT_FALSE(src->isPlaying());
}

TEST_F(Headless, RealTimeRunsWhileTheGameIsPausedByTimeScale) {
    src->play();
    // Game time stands still from here, but the source goes by the frame's unscaled length: 3 *
    // 0.1 = 0.3 s.
    w.time().timeScale = 0;
    frames(3);
    EXPECT_NEAR(src->time(), 0.3, 1e-5);
}

TEST_F(Headless, PlayOnEnableAndSwitchingOffStops) {
    GameObject& o = w.createObject("Music");
    // Switched off while it is set up, so that clip and loop are already in place when activation
    // enables the source and starts it.
    o.setActive(false);
    auto* music = o.addComponent<AudioSource>();
    music->clip = toneClip(2.0);
    music->loop = true;
    o.setActive(true);
    EXPECT_TRUE(music->isPlaying());
    frames(1);
    music->setEnabled(false);
    EXPECT_FALSE(music->isPlaying());
    log::Capture cap;
    music->play();  // refused: switched off
    EXPECT_FALSE(music->isPlaying());
    EXPECT_TRUE(cap.contains("Music: cannot play a switched-off sound source")) << cap.text();
    music->setEnabled(true);
    EXPECT_TRUE(music->isPlaying());
    // Enabling starts the sound afresh; it does not go on from the 0.1 s reached before.
    EXPECT_EQ(music->time(), 0);
}

TEST_F(Headless, PlayAtAPointRemovesItsObjectWhenTheSoundEnds) {
    auto* sys = w.subsystem<AudioSystem>();
    auto clip = toneClip(0.35);
    AudioSource* a = sys->playAt(w, clip, {3, 4, 0});
    // The same clip at the same point still gets an object of its own, so one sound ending cannot
    // take the other with it.
    AudioSource* b = sys->playAt(w, clip, {3, 4, 0});
    ASSERT_TRUE(a && b);
    EXPECT_NE(&a->gameObject(), &b->gameObject());
    EXPECT_EQ(a->gameObject().name, "PointSound");
    EXPECT_EQ(a->transform().position(), (Vec3{3, 4, 0}));
    EXPECT_TRUE(a->isPlaying());
    // 0.3 s is short of the clip's 0.35 s; the fourth frame passes it. After that a and b point to
    // destroyed objects and must not be used.
    frames(3);
    EXPECT_EQ(w.findAll<AudioSource>().size(), 3u);  // the speaker and the two point sounds
    frames(1);
    EXPECT_EQ(w.findAll<AudioSource>().size(), 1u);
    EXPECT_EQ(w.find("PointSound"), nullptr);
    EXPECT_EQ(sys->playAt(w, nullptr, {}), nullptr);
}

TEST_F(Headless, DestroyingASourceEndsItsSounds) {
    src->play();
    src->playOneShot(toneClip(1));
    auto* sys = w.subsystem<AudioSystem>();
    // Destruction waits for the end of the frame, hence the frame before the count. From then on
    // src is dangling, so the check goes through sys.
    w.destroy(&src->gameObject());
    frames(1);
    EXPECT_EQ(sys->voiceCount(), 0u);
}

TEST_F(Headless, MasterVolumeIsClampedAndReadThroughTheListener) {
    AudioListener::setVolume(w, 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::volume(w), 0.25f);
    // Values outside 0 to 1 are pulled to the nearer end: 3 becomes 1 and -1 becomes 0.
    AudioListener::setVolume(w, 3);
    EXPECT_FLOAT_EQ(AudioListener::volume(w), 1);
    AudioListener::setVolume(w, -1);
    EXPECT_FLOAT_EQ(AudioListener::volume(w), 0);
}

// The real device path, on SDL's silent driver: sounds start, mix on the device thread and end.
TEST(Device, PlaysOnADeviceAndFallsBackWhenNoneOpens) {
    {
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        testing_support::TestWorld t;
        registerTypes(t.registry);
        install(t.w(), false);
        auto* sys = t.w().subsystem<AudioSystem>();
        ASSERT_TRUE(sys);
        ASSERT_TRUE(sys->hasDevice());
        auto* s = t.w().createObject("Speaker").addComponent<AudioSource>();
        s->clip = toneClip(0.05);
        for (int i = 0; i < 30; ++i) s->playOneShot(s->clip);
        // Eight rounds take at least 0.08 s of real time and 0.08 s of frame time, both longer
        // than the 0.05 s clip.
        for (int i = 0; i < 8; ++i) {
            t.w().runFrame(0.01f);
            SDL_Delay(10);
        }
        EXPECT_FALSE(s->isPlaying());
    }
    {
        ::setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
        // Must exist before install(), which is where the failure to open a device is logged.
        log::Capture cap;
        testing_support::TestWorld t;
        install(t.w(), false);
        auto* sys = t.w().subsystem<AudioSystem>();
        ASSERT_TRUE(sys);
        // The subsystem is still there without a device, so code that asks for it keeps working.
        EXPECT_FALSE(sys->hasDevice());
        EXPECT_EQ(cap.count("no audio device could be opened"), 1) << cap.text();
    }
    ::unsetenv("SDL_AUDIODRIVER");
}
