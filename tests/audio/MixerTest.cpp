/*
 * Plays sounds through an offline Mixer and checks the samples that come out. In the fixture, an
 * AudioSource is changed, the world runs a frame so that AudioSystem can pass the change on, and
 * only then is the mixer rendered. The last test leaves out the world and posts commands straight
 * to a Mixer. Clips hold one constant level, so an expected sample is simply that level times the
 * volumes in force.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/Mixer.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::audio;

namespace {

std::shared_ptr<AudioClip> constantClip(double seconds, float level, int channels = 1) {
    PcmData pcm;
    pcm.channels = channels;
    pcm.sampleRate = kMixRate;
    // The cast drops a part frame before the channels are multiplied in, so the sample count is
    // always a whole number of frames.
    pcm.samples.assign(std::size_t(seconds * kMixRate) * std::size_t(channels), level);
    return AudioClip::fromPcm(std::move(pcm));
}

std::vector<float> render(Mixer& m, int frames) {
    // Output is interleaved stereo: frame n has its left sample at 2n and its right at 2n + 1,
    // which is why the tests index with * 2.
    std::vector<float> out(std::size_t(frames) * 2);
    m.render(out.data(), frames);
    return out;
}

float largestStep(const std::vector<float>& s) {
    float d = 0;
    // Compares a sample with the one two places back, the same side of the previous frame.
    // Starting at 2 means the first frame is never judged.
    for (std::size_t i = 2; i < s.size(); ++i) d = std::max(d, std::fabs(s[i] - s[i - 2]));
    return d;
}

// A world whose sounds go to an offline mixer that the test renders by hand.
struct Offline : ::testing::Test {
    // Declared before the world so that it is destroyed after it; the AudioSystem inside the world
    // was handed this mixer.
    Mixer mixer;
    testing_support::TestWorld t;
    World& w = t.w();
    void SetUp() override {
        registerTypes(t.registry);
        w.addSubsystem(std::make_unique<AudioSystem>(mixer));
    }
    AudioSource& speaker(std::shared_ptr<AudioClip> clip) {
        auto* s = w.createObject("Speaker").addComponent<AudioSource>();
        s->clip = std::move(clip);
        return *s;
    }
};

}  // namespace

TEST_F(Offline, MasterVolumeScalesTheOutput) {
    AudioSource& s = speaker(constantClip(1, 0.5f));
    s.loop = true;
    s.play();
    w.runFrame(0.01f);
    auto full = render(mixer, 1024);
    // Frame 1000 lies past the fade-in, so the level has settled.
    EXPECT_NEAR(full[1000 * 2], 0.5f, 1e-5);
    EXPECT_NEAR(full[1000 * 2 + 1], 0.5f, 1e-5);  // mono plays on both sides

    AudioListener::setVolume(w, 0.5f);
    w.runFrame(0.01f);
    auto half = render(mixer, 1024);
    EXPECT_NEAR(half[1000 * 2], 0.25f, 1e-5);
    AudioListener::setVolume(w, 0);
    w.runFrame(0.01f);
    auto none = render(mixer, 1024);
    EXPECT_NEAR(none[1000 * 2], 0.0f, 1e-6);
}

TEST_F(Offline, VolumeMuteAndGroupsScaleASource) {
    auto group = std::make_shared<AudioMixerGroup>();
    group->volume = 0.5f;
    auto master = std::make_shared<AudioMixerGroup>();
    master->volume = 0.8f;
    group->parent = master;
    AudioSource& s = speaker(constantClip(1, 0.5f));
    s.volume = 0.5f;
    s.outputGroup = group;
    s.play();
    w.runFrame(0.01f);
    // Clip level, source volume, group and parent group multiply: 0.5 * 0.5 * 0.5 * 0.8 = 0.1.
    EXPECT_NEAR(render(mixer, 1024)[900 * 2], 0.5f * 0.5f * 0.5f * 0.8f, 1e-5);
    s.mute = true;
    w.runFrame(0.01f);
    EXPECT_NEAR(render(mixer, 1024)[900 * 2], 0.0f, 1e-6);
    EXPECT_TRUE(s.isPlaying());  // muted sources keep playing
}

TEST_F(Offline, StartsAndStopsRampInsteadOfClicking) {
    AudioSource& s = speaker(constantClip(1, 0.9f));
    s.play();
    w.runFrame(0.01f);
    auto start = render(mixer, 512);
    // largestStep compares frames only with each other, so a loud very first sample needs this
    // check of its own.
    EXPECT_LT(std::fabs(start[0]), 0.01f);
    // An even ramp from 0 to 0.9 moves 0.9 / kRampFrames per frame; an abrupt start would show a
    // step of 0.9.
    EXPECT_LE(largestStep(start), 0.9f / Mixer::kRampFrames + 1e-5f);
    s.stop();
    w.runFrame(0.01f);
    auto stop = render(mixer, 512);
    EXPECT_LE(largestStep(stop), 0.9f / Mixer::kRampFrames + 1e-5f);
    EXPECT_EQ(stop[(Mixer::kRampFrames + 1) * 2], 0.0f);
    render(mixer, 16);
    EXPECT_EQ(mixer.activeVoices(), 0);  // gone once faded out
    s.play();
    s.pause();
    w.runFrame(0.01f);
    auto paused = render(mixer, 512);
    EXPECT_EQ(*std::max_element(paused.begin(), paused.end()), 0.0f);
}

TEST_F(Offline, ManyOverlappingOneShotsAreLimitedNotClipped) {
    AudioSource& s = speaker(nullptr);
    auto clip = constantClip(0.5, 0.5f);
    // Unlimited, these would add up to 40 * 0.5 = 20.
    for (int i = 0; i < 40; ++i) s.playOneShot(clip);
    w.runFrame(0.01f);
    auto out = render(mixer, 2048);
    float peak = 0;
    for (float x : out) peak = std::max(peak, std::fabs(x));
    EXPECT_LE(peak, 1.0f);
    // A peak above the knee shows that the limiter's curve was really in use; the voice count then
    // shows that no sound was dropped to get there.
    EXPECT_GT(peak, Mixer::kLimiterKnee);
    EXPECT_EQ(mixer.activeVoices(), 40);
    // The limiter's curve: untouched below the knee, rising and bounded above it.
    EXPECT_EQ(Mixer::limit(0.5f), 0.5f);
    EXPECT_EQ(Mixer::limit(-0.5f), -0.5f);
    EXPECT_LT(Mixer::limit(1.0f), Mixer::limit(2.0f));
    EXPECT_LT(Mixer::limit(100.0f), 1.0f + 1e-6f);
    EXPECT_NEAR(Mixer::limit(-2.0f), -Mixer::limit(2.0f), 1e-7);
}

TEST(MixerVoices, LoopsWrapAndPlainSoundsEndByThemselves) {
    Mixer m;
    auto data = std::make_shared<const std::vector<float>>(std::vector<float>(300, 0.5f));
    MixCommand c;
    c.kind = MixCommand::Kind::Start;
    c.voice = 1;
    c.samples = data;
    c.loop = true;
    m.post(c);
    c.voice = 2;
    c.loop = false;
    m.post(c);
    render(m, 1000);
    // The 300-sample sound runs out within these 1000 frames but is still counted; it leaves the
    // count with the next render.
    EXPECT_EQ(m.activeVoices(), 2);
    auto out = render(m, 100);
    EXPECT_EQ(m.activeVoices(), 1);  // the plain one ended during the first buffer
    // At one sample per frame this is frame 1050 of the loop, or 1050 - 3 * 300 = 150 within the
    // clip.
    EXPECT_NEAR(out[50 * 2], 0.5f, 1e-6);
    m.collect();
}
