#pragma once
// The software mixer behind the audio device. The main thread posts commands; the device's thread
// calls render, which takes them in without ever waiting on the main thread (it tries the queue's lock
// and, when that is busy, takes the commands at the next buffer). Voices fade in and out over a few
// milliseconds so starts and stops never click, and a soft limiter keeps many overlapping sounds from
// clipping hard.

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine::audio {

struct MixCommand {
    enum class Kind { Start, Update, Stop, StopAll, Master };
    Kind kind = Kind::Update;
    std::uint32_t voice = 0;
    std::shared_ptr<const std::vector<float>> samples;  ///< Start: interleaved at the mix rate
    int channels = 1;                                   ///< Start: 1 or 2
    double position = 0;                                ///< Start, or Update with seek: frames
    bool seek = false;
    float gain = 1;   ///< linear; for Master, the master gain
    float pitch = 1;  ///< playback speed, 0..8
    bool loop = false;
    bool paused = false;
};

class Mixer {
public:
    static constexpr int kMaxVoices = 256;
    /// Fade length for starts, stops, pauses and gain changes: 5 ms at 48 kHz.
    static constexpr int kRampFrames = 240;
    /// The limiter passes samples below this level untouched and bends larger ones smoothly toward 1.
    static constexpr float kLimiterKnee = 0.8f;

    Mixer();
    /// Any thread but the render thread. Takes effect at the start of a later render call.
    void post(MixCommand c);
    /// Render thread: mixes frames of stereo into out (interleaved left, right), overwriting it.
    void render(float* out, int frames);
    /// Voices the last render played (including those fading out).
    int activeVoices() const { return active_.load(std::memory_order_relaxed); }
    /// Main thread: drops sample buffers of voices the render thread has finished with, so memory is
    /// freed here rather than on the render thread.
    void collect();

    /// The soft limiter's curve (exposed for tests).
    static float limit(float x);

private:
    struct Voice {
        std::uint32_t id = 0;  // 0: free
        std::shared_ptr<const std::vector<float>> samples;
        const float* data = nullptr;
        std::int64_t frames = 0;
        int channels = 1;
        double pos = 0;
        float gain = 0;    // current, ramps toward target
        float target = 0;  // 0 while paused or stopping
        float wanted = 1;  // the gain to return to after a pause
        float pitch = 1;
        bool loop = false;
        bool paused = false;
        bool stopping = false;
    };
    void apply(const MixCommand& c);
    Voice* find(std::uint32_t id);
    void retire(Voice& v);

    std::mutex lock_;
    std::vector<MixCommand> pending_;                                  // guarded by lock_
    std::vector<std::shared_ptr<const std::vector<float>>> released_;  // guarded by lock_
    std::vector<MixCommand> work_;                                     // render thread only
    std::vector<std::shared_ptr<const std::vector<float>>> retired_;   // render thread only
    std::array<Voice, kMaxVoices> voices_;
    float master_ = 1, masterTarget_ = 1;
    std::atomic<int> active_{0};
};

}  // namespace engine::audio
