/*
 * Checks how sound files become samples at the mixer's rate and how mixer files become groups with
 * volumes. The decoding tests pass bytes straight to AudioClip::decode, mostly WAV data built in
 * memory, and get a null clip with a reason when the bytes are unusable. The loading tests write
 * files into a temporary content folder, point a test world's assets at it and install the audio
 * module before they load by name. There a bad sound still yields a clip, silent and not valid,
 * with the reason in the log, whereas a missing mixer or group yields null and an error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "WavWriter.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioModule.h"
#include "engine/core/Log.h"
#include "tests/support/Recorder.h"

using namespace engine;
using namespace engine::audio;
namespace fs = std::filesystem;

namespace {

// The size is passed along with the pointer, so zero bytes inside the data do not end it early.
std::shared_ptr<AudioClip> decodeString(const std::string& bytes, std::string& error) {
    return AudioClip::decode(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), error);
}

// A content folder that lives as long as the object. It has to be created inside a running test,
// because its name includes that of the current test.
struct TempContent {
    fs::path root;
    TempContent() {
        // The process id and the test name keep tests running at the same time out of each other's
        // folders.
        root = fs::temp_directory_path() / ("bramko_audio_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same name may have left, so that old files
        // cannot be found by a load.
        fs::remove_all(root);
        fs::create_directories(root / "resources");
        fs::create_directories(root / "audio");
    }
    ~TempContent() { fs::remove_all(root); }
    // The path is relative to the root, and its folder must exist already, since opening a stream
    // creates none. Binary mode keeps the bytes of WAV data as they are.
    void write(const std::string& rel, const std::string& text) const {
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};

}  // namespace

TEST(Clip, DecodesWavEncodings) {
    struct Case {
        const char* what;
        int channels, rate, bits, format;
        // Allows for the coarseness of the encoding: one step of 8-bit audio is 1/128, about
        // 0.008, while a 16-bit step is about 0.00003.
        float tolerance;
    };
    const Case cases[] = {
        {"16-bit stereo at 44.1 kHz", 2, 44100, 16, 1, 1e-3f},
        {"8-bit mono at 22.05 kHz", 1, 22050, 8, 1, 1.5e-2f},
        {"float mono at 48 kHz", 1, 48000, 32, 3, 1e-6f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A slow ramp so resampling by interpolation keeps the values checkable.
        const int frames = c.rate / 10;
        std::vector<float> s;
        // Samples are interleaved by frame. The first channel climbs from 0 towards 0.5 and the
        // second falls towards -0.5, so swapped channels would show by their sign.
        for (int f = 0; f < frames; ++f)
            for (int ch = 0; ch < c.channels; ++ch)
                s.push_back((ch ? -0.5f : 0.5f) * float(f) / float(frames));
        std::string error;
        auto clip = decodeString(audio_test::wav(s, c.channels, c.rate, c.bits, c.format), error);
        ASSERT_TRUE(clip) << error;
        EXPECT_TRUE(clip->valid());
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_NEAR(clip->length(), 0.1, 1e-9);
        // A tenth of a second has this many frames whatever the source's rate, which shows that
        // the clip was resampled.
        EXPECT_EQ(clip->frames(), kMixRate / 10);
        const auto& out = *clip->samples();
        // Halfway along the ramp the value is half of 0.5, so 0.25. The extra 0.001 of tolerance
        // covers a small shift from resampling: at 22050 Hz one source frame changes the ramp by
        // only about 0.0002.
        std::int64_t mid = clip->frames() / 2;
        EXPECT_NEAR(out[std::size_t(mid * c.channels)], 0.25f, c.tolerance + 1e-3f);
        if (c.channels == 2) {
            EXPECT_NEAR(out[std::size_t(mid * 2 + 1)], -0.25f, c.tolerance + 1e-3f);
        }
    }
}

TEST(Clip, DecodesOggVorbis) {
    // 0.25 s of a 440 Hz sine at half level, stereo, 44.1 kHz (made with sox).
    std::ifstream f(std::string(BRAMKO_SOURCE_DIR) + "/tests/audio/data/tone.ogg", std::ios::binary);
    // The extra parentheses around the first argument keep this from being read as a function
    // declaration.
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    // A file that could not be read gives no bytes; stopping here tells that apart from a decoding
    // failure.
    ASSERT_FALSE(bytes.empty());
    std::string error;
    auto clip = decodeString(bytes, error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_NEAR(clip->length(), 0.25, 1e-3);
    // Vorbis is lossy, so single samples are not compared; the loudest one has to come within a
    // tenth of the half level.
    float peak = 0;
    for (float x : *clip->samples()) peak = std::max(peak, std::fabs(x));
    EXPECT_NEAR(peak, 0.5f, 0.05f);
}

TEST(Clip, RefusesBrokenWavWithTheReason) {
    const std::string good = audio_test::wav({0.1f, 0.2f}, 1, 44100, 16);
    struct Case {
        std::string bytes;
        const char* reason;
    };
    // Each case gets one step further than a plain non-WAV file or breaks one property of a good
    // one. The second needs its explicit length of 12, since its size field contains zero bytes
    // that would otherwise end the string.
    const Case cases[] = {
        {"", "not a RIFF/WAVE file"},
        {std::string("RIFF\x04\0\0\0WAVE", 12), "no format chunk"},
        {good.substr(0, good.find("data")), "no data chunk"},
        {audio_test::wav({0.1f}, 1, 44100, 12), "unsupported sample size of 12 bits"},
        {audio_test::wav({0.1f}, 1, 44100, 16, 2), "unsupported sample encoding 2"},
        {"OggS not really a vorbis stream", "not a readable Ogg Vorbis stream"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(decodeString(c.bytes, error)) << c.reason;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // A data chunk cut short keeps what it holds.
    std::string error;
    // Two 16-bit samples take 4 bytes. With the last byte gone, 3 remain, which hold one whole
    // sample, so the length is 1/44100 of a second.
    auto cut = decodeString(good.substr(0, good.size() - 1), error);
    ASSERT_TRUE(cut) << error;
    EXPECT_NEAR(cut->length(), 1.0 / 44100, 1e-9);
}

TEST(Clip, MissingOrCorruptFilesPlayAsSilenceWithAMessage) {
    TempContent content;
    content.write("audio/good.wav", audio_test::wav(std::vector<float>(4410, 0.3f), 1, 44100, 16));
    // The first 12 bytes pass for a RIFF/WAVE header, so the failure comes later, at the absent
    // format chunk.
    content.write("audio/broken.wav", "RIFF1234WAVEjunk");
    content.write("resources/voice line.wav", audio_test::wav(std::vector<float>(22050, 0.1f), 1, 44100, 16));
    testing_support::TestWorld t;
    t.w().assets().setContentRoot(content.root);
    install(t.w(), true);

    std::string error;
    auto good = t.w().assets().load<AudioClip>("audio/good", error);
    ASSERT_TRUE(good) << error;
    EXPECT_TRUE(good->valid());
    EXPECT_NEAR(good->length(), 0.1, 1e-9);
    auto byName =
        t.w().assets().load<AudioClip>("voice line", error);  // a resource name, found in resources/
    ASSERT_TRUE(byName);
    EXPECT_NEAR(byName->length(), 0.5, 1e-9);

    // The capture keeps collecting to the end of the test, so each check looks for text that
    // belongs to its own load.
    log::Capture cap;
    auto missing = t.w().assets().load<AudioClip>("audio/nothing_here", error);
    ASSERT_TRUE(missing);
    EXPECT_FALSE(missing->valid());
    EXPECT_EQ(missing->length(), 0);
    EXPECT_TRUE(cap.contains("audio/nothing_here")) << cap.text();
    auto broken = t.w().assets().load<AudioClip>("audio/broken.wav", error);
    ASSERT_TRUE(broken);
    EXPECT_FALSE(broken->valid());
    EXPECT_TRUE(cap.contains("broken.wav")) << cap.text();
    EXPECT_TRUE(cap.contains("no format chunk")) << cap.text();
    auto outside = t.w().assets().load<AudioClip>("../secret.wav", error);
    ASSERT_TRUE(outside);
    EXPECT_FALSE(outside->valid());
    EXPECT_TRUE(cap.contains("leaves the content folder")) << cap.text();
    // A sound description that is itself readable but names an absent file. The error points at
    // that name, column 10, just after {"file": and its space.
    content.write("resources/lost.sound.json", R"({"file": "audio/gone"})");
    EXPECT_FALSE(t.w().assets().load<AudioClip>("lost", error)->valid());
    EXPECT_TRUE(cap.contains("lost.sound.json:1:10: no sound file 'audio/gone'")) << cap.text();
}

TEST(MixerAsset, GroupsByNameAndPathWithParentVolumes) {
    std::string error;
    auto good = data::JsonNode::parse(R"({"groups": [{"name": "Master", "volume": 0.5},
        {"name": "Music", "parent": "Master", "volume": 0.8}, {"name": "Sfx", "parent": "Master"}]})",
                                      "volume.mixer.json");
    auto m = AudioMixer::parse(*good.root, error);
    ASSERT_TRUE(m) << error;
    ASSERT_TRUE(m->findGroup("Master"));
    // A bare name and a full path must lead to the same group object, not to two equal ones.
    EXPECT_EQ(m->findGroup("Master/Music"), m->findGroup("Music"));
    EXPECT_EQ(m->findGroup("Music")->groupPath(), "Master/Music");
    // Volumes multiply up the chain of parents: 0.8 for Music times 0.5 for Master gives 0.4.
    EXPECT_FLOAT_EQ(m->findGroup("Music")->effectiveVolume(), 0.4f);
    EXPECT_FALSE(m->findGroup("Voices"));
    // Master itself matches, and so do its two children, whose paths begin with it.
    EXPECT_EQ(m->findMatchingGroups("Master").size(), 3u);

    // Parents must come before their children, so Music fails although Master follows. The second
    // line starts at the left margin because indentation would shift the columns expected below.
    // All three faults have to be reported from one parse.
    auto bad = data::JsonNode::parse(R"({"groups": [{"name": "Music", "parent": "Master"},
{"name": "Master", "volume": -1}, {"volume": 1}]})",
                                     "bad.mixer.json");
    EXPECT_FALSE(AudioMixer::parse(*bad.root, error));
    EXPECT_NE(error.find("bad.mixer.json:1:41: no earlier group 'Master'"), std::string::npos) << error;
    EXPECT_NE(error.find("bad.mixer.json:2:30: \"volume\" is a number from 0"), std::string::npos) << error;
    EXPECT_NE(error.find("bad.mixer.json:2:35: a group needs a \"name\""), std::string::npos) << error;
}

TEST(MixerAsset, LoadsFromResourcesAndNamesGroups) {
    TempContent content;
    content.write("resources/volume.mixer.json", R"({"groups": [{"name": "Master"}]})");
    testing_support::TestWorld t;
    t.w().assets().setContentRoot(content.root);
    install(t.w(), true);
    std::string error;
    auto mixer = t.w().assets().load<AudioMixer>("volume", error);
    ASSERT_TRUE(mixer) << error;
    // A group is addressed as the mixer's name, a colon and the group's name. It must be the very
    // object the loaded mixer holds, so that both ways of reaching it share one volume.
    auto group = t.w().assets().load<AudioMixerGroup>("volume:Master", error);
    EXPECT_EQ(group, mixer->findGroup("Master"));
    EXPECT_EQ(mixer->findGroup("Master")->path, "volume:Master");  // how the world dump writes it
    EXPECT_FALSE(t.w().assets().load<AudioMixerGroup>("volume:Music", error));
    EXPECT_NE(error.find("mixer 'volume' has no group 'Music'"), std::string::npos) << error;
    EXPECT_FALSE(t.w().assets().load<AudioMixer>("nothing", error));
    EXPECT_NE(error.find("nothing.mixer.json"), std::string::npos) << error;
}
