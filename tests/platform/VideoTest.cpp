/*
 * Checks how a video player takes a clip through its life: showing stills, driving a sound,
 * pausing, looping, restarting and stopping. The fixture writes small clips and a sound to disk,
 * points a test world at them and steps time by 0.1 s a frame. Stills leave the player through the
 * platform's frame handler, which records them in shown, so the tests compare sprite names, not
 * pictures. The last test loads faulty clips and reads the error text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/audio/AudioModule.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlatformModule.h"
#include "engine/platform/VideoPlayer.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::platform;
namespace fs = std::filesystem;

namespace {

struct Video : ::testing::Test {
    // The process id keeps test programs running side by side out of each other's folder.
    fs::path root = fs::temp_directory_path() / ("bramko_video_" + std::to_string(::getpid()));
    testing_support::TestWorld t;
    World& w = t.w();
    std::vector<std::pair<std::string, std::string>> shown;  // object, sprite

    void SetUp() override {
        fs::create_directories(root / "resources");
        // A 1 s sound: a silent 16-bit mono WAV at 8 kHz.
        std::string wav = "RIFF";
        // Writes the low byte first, as WAV wants, whatever the host's byte order: 8000 (0x1f40)
        // becomes 40 1f 00 00.
        auto put32 = [&](std::uint32_t v) {
            for (int i = 0; i < 4; ++i) wav += char((v >> (8 * i)) & 0xff);
        };
        put32(36 + 16000);
        wav += "WAVEfmt ";
        put32(16);
        // The length is passed because the bytes hold zeros, at which a plain C string would end.
        wav += std::string("\x01\x00\x01\x00", 4);
        put32(8000);
        put32(16000);
        wav += std::string("\x02\x00\x10\x00", 4);
        wav += "data";
        put32(16000);
        wav += std::string(16000, '\0');
        std::ofstream(root / "intro_sound.wav", std::ios::binary) << wav;
        // The still for 0.5 s is listed before the one for 0, yet playback must begin with a.
        std::ofstream(root / "resources/intro.video.json") << R"({"length": 1.0, "sound": "intro_sound",
            "frames": [{"time": 0.5, "sprite": "sprites/intro/b"}, {"time": 0, "sprite": "sprites/intro/a"}]})";
        std::ofstream(root / "resources/short.video.json") << R"({"length": 0.3, "frames": []})";
        std::ofstream(root / "resources/bad.video.json") << R"({"length": "long", "frames": [{"time": 1}]})";
        w.assets().setContentRoot(root);
        audio::registerTypes(t.registry);
        registerTypes(t.registry);
        audio::install(w, true);
        install(w, true);
        Platform::of(w)->setVideoFrameHandler([this](GameObject& o, const std::string& sprite) {
            shown.push_back({o.name, sprite});
        });
    }
    void TearDown() override { fs::remove_all(root); }
    std::shared_ptr<VideoClip> clip(const char* name) {
        std::string error;
        auto c = w.assets().load<VideoClip>(name, error);
        EXPECT_TRUE(c) << error;
        return c;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) w.runFrame(0.1f);
    }
};

}  // namespace

TEST_F(Video, PlaysItsStillsAndSoundForItsLength) {
    GameObject& screen = w.createObject("Screen");
    GameObject& o = w.createObject("Intro");
    o.setActive(false);
    auto* v = o.addComponent<VideoPlayer>();
    v->target = &screen;
    v->setClip(clip("intro"));
    o.setActive(true);  // plays on enable
    EXPECT_TRUE(v->isPlaying());
    EXPECT_EQ(v->currentFrameSprite(), "sprites/intro/a");
    // The test added no AudioSource; the player has put one on its own object.
    auto* sound = o.getComponent<audio::AudioSource>();
    ASSERT_TRUE(sound);
    EXPECT_TRUE(sound->isPlaying());
    EXPECT_FALSE(sound->mute);
    frames(5);
    EXPECT_NEAR(v->time(), 0.5, 1e-5);
    EXPECT_EQ(v->currentFrameSprite(), "sprites/intro/b");
    v->setMuted(true);
    EXPECT_TRUE(sound->mute);
    // Ten steps of 0.1 s reach the clip's length of 1 s; without loop the player stops, and the
    // sound with it.
    frames(5);
    EXPECT_FALSE(v->isPlaying());
    EXPECT_FALSE(sound->isPlaying());
    // Ten frames give two entries: the handler hears of a still when it changes, not on each
    // frame, and is given the target object.
    EXPECT_EQ((std::vector<std::pair<std::string, std::string>>{{"Screen", "sprites/intro/a"},
                                                                {"Screen", "sprites/intro/b"}}),
              shown);
}

TEST_F(Video, AClipGivenAfterEnablingStartsAtOnceAndPauseHoldsTime) {
    GameObject& o = w.createObject("Intro");
    auto* v = o.addComponent<VideoPlayer>();  // enabled with no clip: waits for one
    EXPECT_FALSE(v->isPlaying());
    v->setClip(clip("short"));
    EXPECT_TRUE(v->isPlaying());
    frames(1);
    v->pause();
    frames(2);
    EXPECT_NEAR(v->time(), 0.1, 1e-5);
    EXPECT_FALSE(v->isPlaying());
    v->play();  // continues
    frames(1);
    EXPECT_NEAR(v->time(), 0.2, 1e-5);
    v->setClip(clip("intro"));  // a new clip while playing starts over
    EXPECT_TRUE(v->isPlaying());
    EXPECT_EQ(v->time(), 0);
    v->loop = true;
    // 13 steps make 1.3 s; on a clip of 1 s that is one wrap and 0.3 s into the second round.
    frames(13);
    EXPECT_TRUE(v->isPlaying());
    EXPECT_NEAR(v->time(), 0.3, 1e-5);
    o.setActive(false);
    EXPECT_FALSE(v->isPlaying());
}

TEST_F(Video, BadVideoFilesNameTheirProblems) {
    std::string error;
    EXPECT_FALSE(w.assets().load<VideoClip>("bad", error));
    // Column 12 is the opening quote of "long", and column 31 below is the brace of the frame that
    // lacks a sprite. One load reports both problems.
    EXPECT_NE(error.find("bad.video.json:1:12: length: expected a number, found a string"), std::string::npos)
        << error;
    EXPECT_NE(error.find("bad.video.json:1:31: a frame needs \"time\""), std::string::npos) << error;
    EXPECT_FALSE(w.assets().load<VideoClip>("../outside", error));
    EXPECT_NE(error.find("leaves the content folder"), std::string::npos) << error;
}
