#pragma once
// The sound card: an SDL audio device whose callback renders the mixer.

#include <memory>
#include <string>

#include "engine/audio/Mixer.h"

namespace engine::audio {

class AudioDevice {
public:
    /// Opens the default output at the mix rate in stereo float; null with SDL's reason in error.
    static std::unique_ptr<AudioDevice> open(std::string& error);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    Mixer& mixer() { return mixer_; }
    /// The device's own name, for the log.
    const std::string& name() const { return name_; }

private:
    AudioDevice() = default;
    static void callback(void* self, unsigned char* stream, int len);
    Mixer mixer_;
    std::uint32_t id_ = 0;
    bool ownsSubsystem_ = false;
    std::string name_;
};

}  // namespace engine::audio
