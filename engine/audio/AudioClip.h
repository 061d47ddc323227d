#pragma once
// A sound decoded once into float samples at the mixer's rate, shared by every source that plays it.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Asset.h"

namespace engine::audio {

/// The mixer's output rate; every clip is resampled to it when it is decoded.
inline constexpr int kMixRate = 48000;

/// Decoded PCM as the reader found it, before resampling.
struct PcmData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  ///< interleaved, -1..1
};

/// Reads a RIFF/WAVE file: 8-bit unsigned, 16-bit, 24-bit or 32-bit signed PCM, or 32/64-bit float;
/// any channel count (more than two are folded into stereo). False with the reason in error.
bool readWav(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error);
/// Decodes an Ogg Vorbis stream. False with the reason in error.
bool readOggVorbis(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error);

class AudioClip : public Asset {
public:
    /// A clip of the given interleaved samples (1 or 2 channels) at sampleRate, resampled to kMixRate.
    static std::shared_ptr<AudioClip> fromPcm(PcmData pcm, std::string name = {});
    /// A clip of no samples: plays silently for `seconds`.
    static std::shared_ptr<AudioClip> silent(std::string name = {}, double seconds = 0);
    /// Decodes WAV or Ogg Vorbis bytes (told apart by their header). Null with the reason in error.
    static std::shared_ptr<AudioClip> decode(const std::uint8_t* data, std::size_t size, std::string& error);

    /// Length in seconds (at pitch 1).
    double length() const { return length_; }
    /// Sample frames at kMixRate.
    std::int64_t frames() const { return frames_; }
    /// 1 or 2.
    int channels() const { return channels_; }
    /// Interleaved samples at kMixRate; shared with the mixer thread, which keeps it alive while it plays.
    const std::shared_ptr<const std::vector<float>>& samples() const { return samples_; }
    /// False for a clip that stands in for a missing or broken file.
    bool valid() const { return valid_; }
    /// The name the clip was made with (a file name or the caller's).
    const std::string& name() const { return name_; }

private:
    std::shared_ptr<const std::vector<float>> samples_ = std::make_shared<const std::vector<float>>();
    std::int64_t frames_ = 0;
    int channels_ = 1;
    double length_ = 0;
    bool valid_ = true;
    std::string name_;
};

/// Resamples interleaved audio by linear interpolation (enough for effects generated near the mix rate).
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate, int toRate);

}  // namespace engine::audio
