/*
 * Turns WAV or Ogg Vorbis bytes into clips of float samples at the mix rate. AudioClip::decode
 * picks a reader by the first four bytes; the reader checks the input, scales the samples to -1..1
 * and folds them to at most two channels, and fromPcm then resamples them into an immutable shared
 * buffer. A reader that fails returns false with a reason and leaves out untouched, which decode
 * turns into null. AudioClip::silent bypasses all of this and makes a clip with a length but no
 * samples.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace engine::audio {

namespace {

// Assembled byte by byte, so neither the host's byte order nor the alignment of p matters; the
// caller must have checked that four bytes are there.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

// Reads one sample at p as -1..1. The caller must already have limited bits to the sizes handled
// here, since other float sizes are read as 64-bit and other integer sizes as 32-bit.
float sampleAt(const std::uint8_t* p, int bits, bool isFloat) {
    if (isFloat) {
        if (bits == 32) {
            float f;
            std::uint32_t u = le32(p);
            std::memcpy(&f, &u, 4);
            // NaN would pass straight through clamp, so anything not finite becomes silence.
            return std::isfinite(f) ? std::clamp(f, -1.0f, 1.0f) : 0.0f;
        }
        std::uint64_t u = std::uint64_t(le32(p)) | std::uint64_t(le32(p + 4)) << 32;
        double d;
        std::memcpy(&d, &u, 8);
        return std::isfinite(d) ? float(std::clamp(d, -1.0, 1.0)) : 0.0f;
    }
    switch (bits) {
        // 8-bit WAV is unsigned with silence at 128: 0 gives -1, 128 gives 0 and 255 gives about
        // 0.992.
        case 8: return (float(p[0]) - 128.0f) / 128.0f;
        case 16: return float(std::int16_t(le16(p))) / 32768.0f;
        case 24: {
            // The three bytes go into the top of the word so that their sign bit lands in bit 31,
            // and the shift back by 8 then extends the sign. FF FF FF becomes 0xFFFFFF00, which is
            // -256, and then -1.
            std::int32_t v = std::int32_t(std::uint32_t(p[0]) << 8 | std::uint32_t(p[1]) << 16 |
                                          std::uint32_t(p[2]) << 24);
            return float(v >> 8) / 8388608.0f;
        }
        default: return float(double(std::int32_t(le32(p))) / 2147483648.0);
    }
}

// Folds any channel layout into mono or stereo: the mixer plays nothing wider.
PcmData foldChannels(int channels, int rate, std::vector<float> in) {
    PcmData out;
    out.sampleRate = rate;
    if (channels <= 2) {
        out.channels = channels;
        out.samples = std::move(in);
        return out;
    }
    out.channels = 2;
    std::size_t frames = in.size() / std::size_t(channels);
    out.samples.resize(frames * 2);
    for (std::size_t f = 0; f < frames; ++f) {
        float l = 0, r = 0;
        // Even channels go left and odd ones right, each side averaged so that the sum stays
        // within -1..1. With 5 channels, 0, 2 and 4 make the left (divided by 3), 1 and 3 the
        // right (divided by 2).
        for (int c = 0; c < channels; ++c) (c % 2 ? r : l) += in[f * channels + c];
        int nl = (channels + 1) / 2, nr = channels / 2;
        out.samples[f * 2] = l / float(nl);
        out.samples[f * 2 + 1] = r / float(nr);
    }
    return out;
}

}  // namespace

bool readWav(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error) {
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0) {
        error = "not a RIFF/WAVE file";
        return false;
    }
    // The chunks are only collected in the loop and judged after it, so the format chunk may come
    // before or after the data.
    int format = 0, channels = 0, rate = 0, bits = 0;
    const std::uint8_t* pcm = nullptr;
    std::size_t pcmSize = 0;
    std::size_t pos = 12;
    while (pos + 8 <= size) {
        const std::uint8_t* chunk = data + pos;
        std::size_t len = le32(chunk + 4);
        std::size_t avail = size - pos - 8;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end 16 bytes into the chunk, so this check keeps those reads
            // inside the buffer. Offsets from chunk include its 8-byte header.
            if (len < 16 || len > avail) {
                error = "the format chunk is cut short";
                return false;
            }
            format = le16(chunk + 8);
            channels = le16(chunk + 10);
            rate = int(le32(chunk + 12));
            bits = le16(chunk + 22);
            if (format == 0xFFFE && len >= 26) format = le16(chunk + 32);  // extensible: the sub-format's tag
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            pcm = chunk + 8;
            pcmSize = std::min(len, avail);  // a truncated last chunk still plays what it holds
        }
        // A chunk that claims more than is left ends the scan, with any data chunk already kept
        // above.
        if (len > avail) break;
        // RIFF pads chunks to an even size without counting the pad byte: a length of 5 advances 8
        // + 5 + 1 = 14 bytes.
        pos += 8 + len + (len & 1);
    }
    if (!format) {
        error = "no format chunk";
        return false;
    }
    if (!pcm) {
        error = "no data chunk";
        return false;
    }
    bool isFloat = format == 3;
    if (format != 1 && !isFloat) {
        error = "unsupported sample encoding " + std::to_string(format) + " (PCM or float only)";
        return false;
    }
    bool bitsOk =
        isFloat ? (bits == 32 || bits == 64) : (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    if (!bitsOk) {
        error = "unsupported sample size of " + std::to_string(bits) + " bits";
        return false;
    }
    if (channels < 1 || channels > 16) {
        error = "unsupported channel count " + std::to_string(channels);
        return false;
    }
    // A stored rate too big for int turns negative in the cast above and is refused here as well.
    if (rate < 1000 || rate > 384000) {
        error = "unsupported sample rate " + std::to_string(rate);
        return false;
    }
    std::size_t bytesPer = std::size_t(bits / 8);
    // Whole frames only: 10 bytes of 16-bit stereo, at 4 bytes a frame, give 2 frames, and the
    // last 2 bytes are dropped.
    std::size_t frames = pcmSize / (bytesPer * std::size_t(channels));
    std::vector<float> s(frames * std::size_t(channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = sampleAt(pcm + i * bytesPer, bits, isFloat);
    out = foldChannels(channels, rate, std::move(s));
    return true;
}

bool readOggVorbis(const std::uint8_t* data, std::size_t size, PcmData& out, std::string& error) {
    // The decoder takes the length as an int, so a larger size could not be passed on intact.
    if (size > std::size_t(std::numeric_limits<int>::max())) {
        error = "file too large";
        return false;
    }
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    // Returns the number of samples per channel, negative on failure. The decoder allocates the
    // output with malloc, so it must be released with free on both paths below; free accepts null.
    int frames = stb_vorbis_decode_memory(data, int(size), &channels, &rate, &decoded);
    if (frames < 0 || !decoded || channels < 1) {
        std::free(decoded);
        error = "not a readable Ogg Vorbis stream";
        return false;
    }
    std::vector<float> s(std::size_t(frames) * std::size_t(channels));
    for (std::size_t i = 0; i < s.size(); ++i) s[i] = float(decoded[i]) / 32768.0f;
    std::free(decoded);
    out = foldChannels(channels, rate, std::move(s));
    return true;
}

// Places each output frame on the input's time line and blends the two input frames around it.
// From 44100 to 48000 the step is 0.91875, so 441 frames become 480, and output frame 1 takes
// about 8% of input frame 0 and 92% of frame 1. channels and both rates must be positive.
std::vector<float> resample(const std::vector<float>& in, int channels, int fromRate, int toRate) {
    if (fromRate == toRate || in.empty()) return in;
    std::size_t inFrames = in.size() / std::size_t(channels);
    auto outFrames = std::size_t(std::llround(double(inFrames) * toRate / fromRate));
    std::vector<float> out(outFrames * std::size_t(channels));
    double step = double(fromRate) / toRate;
    for (std::size_t f = 0; f < outFrames; ++f) {
        double src = double(f) * step;
        auto i0 = std::min(std::size_t(src), inFrames - 1);
        // The last input frame has no successor, so it is blended with itself and its value is
        // held.
        std::size_t i1 = std::min(i0 + 1, inFrames - 1);
        auto t = float(src - double(i0));
        for (int c = 0; c < channels; ++c)
            out[f * channels + c] = in[i0 * channels + c] * (1 - t) + in[i1 * channels + c] * t;
    }
    return out;
}

std::shared_ptr<AudioClip> AudioClip::fromPcm(PcmData pcm, std::string name) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    // An unusable layout gives an empty clip of length 0 instead of null. The check also protects
    // the divisions below from zero.
    if (pcm.channels < 1 || pcm.channels > 2 || pcm.sampleRate <= 0) return clip;
    std::size_t inFrames = pcm.samples.size() / std::size_t(pcm.channels);
    clip->channels_ = pcm.channels;
    // Measured before resampling, so the length is not affected by rounding to whole frames at
    // kMixRate.
    clip->length_ = double(inFrames) / pcm.sampleRate;
    auto s = resample(pcm.samples, pcm.channels, pcm.sampleRate, kMixRate);
    clip->frames_ = std::int64_t(s.size() / std::size_t(pcm.channels));
    clip->samples_ = std::make_shared<const std::vector<float>>(std::move(s));
    return clip;
}

// frames() stays 0 whatever the length, so the duration has to be taken from length(). Negative
// seconds count as 0.
std::shared_ptr<AudioClip> AudioClip::silent(std::string name, double seconds) {
    auto clip = std::make_shared<AudioClip>();
    clip->name_ = std::move(name);
    clip->valid_ = false;
    clip->length_ = std::max(0.0, seconds);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::decode(const std::uint8_t* data, std::size_t size, std::string& error) {
    PcmData pcm;
    bool ok;
    // Anything that does not start with "OggS" goes to the WAV reader, so bytes of an unknown kind
    // are reported as not being a RIFF/WAVE file.
    if (size >= 4 && std::memcmp(data, "OggS", 4) == 0)
        ok = readOggVorbis(data, size, pcm, error);
    else
        ok = readWav(data, size, pcm, error);
    if (!ok) return nullptr;
    return fromPcm(std::move(pcm));
}

}  // namespace engine::audio
