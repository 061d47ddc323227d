#pragma once
// The audio subsystem: keeps the playing state of every source (positions, playing flags) on the main
// thread, advancing it by the frame's real length, and mirrors it to the device's mixer when there is
// one. Headless runs have no device and the same state, so tests can assert on times and flags.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace engine::audio {

class AudioSource;

class AudioSystem : public Subsystem {
public:
    /// device null: no sound is heard, everything else behaves the same.
    explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);
    /// Mirrors everything to a mixer that no device drives (rendering to a buffer, for tests and tools).
    /// The mixer must outlive the system.
    explicit AudioSystem(Mixer& offline);
    ~AudioSystem() override;
    void dump(Json& out) const override;

    bool hasDevice() const { return device_ != nullptr; }
    /// The mixer sounds go to (the device's, or an offline one), or null headless.
    Mixer* mixer() { return mixer_; }

    /// 0..1, applied after every source and group.
    float masterVolume() const { return master_; }
    void setMasterVolume(float v);

    /// Plays clip once at position on a temporary object that removes itself when the sound ends.
    /// Returns its source (null for a null clip).
    AudioSource* playAt(World& w, const std::shared_ptr<AudioClip>& clip, Vec3 position, float volume = 1);

    /// How many sounds play now (all sources, one-shots included).
    std::size_t voiceCount() const { return voices_.size(); }

    // Used by AudioSource.
    void play(AudioSource& s);
    void playOneShot(AudioSource& s, const std::shared_ptr<AudioClip>& c, float scale);
    void stop(AudioSource& s);
    void setPaused(AudioSource& s, bool paused);
    bool isPlaying(const AudioSource& s) const;
    bool isPaused(const AudioSource& s) const;
    double time(const AudioSource& s) const;
    void setTime(AudioSource& s, double seconds);

    void pollInput(World& w) override;
    void lateFrame(World& w) override;
    void componentDestroyed(World& w, Component& c) override;

private:
    struct Voice {
        std::uint32_t id = 0;
        AudioSource* owner = nullptr;
        std::shared_ptr<AudioClip> clip;
        double time = 0;  // seconds into the clip
        float scale = 1;  // one-shot volume scale
        bool oneShot = false;
        bool paused = false;
        bool done = false;
        // what the mixer was last told
        float sentGain = -1, sentPitch = -1;
        bool sentLoop = false, sentPaused = false;
    };
    float gainOf(const Voice& v) const;
    std::uint32_t start(AudioSource& s, const std::shared_ptr<AudioClip>& c, float scale, bool oneShot);
    void end(Voice& v, bool cut);
    void post(const MixCommand& c);

    std::unique_ptr<AudioDevice> device_;
    Mixer* mixer_ = nullptr;
    std::vector<Voice> voices_;
    std::uint32_t nextId_ = 1;
    float master_ = 1;
    float sentMaster_ = -1;
};

}  // namespace engine::audio
