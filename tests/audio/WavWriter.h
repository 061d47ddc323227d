/*
 * Builds the bytes of a WAV file in a string. The samples are converted first, because the header
 * that goes before them holds their size.
 */
#pragma once
// Writes small WAV files for the tests.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace audio_test {

inline void put32(std::string& s, std::uint32_t v) {
    // Lowest byte first, as RIFF needs: 16 becomes 10 00 00 00 in hex.
    for (int i = 0; i < 4; ++i) s += char((v >> (8 * i)) & 0xff);
}
inline void put16(std::string& s, std::uint16_t v) {
    s += char(v & 0xff);
    s += char(v >> 8);
}

/// format 1 (PCM) or 3 (float); samples are interleaved in -1..1.
inline std::string wav(const std::vector<float>& samples, int channels, int rate, int bits, int format = 1) {
    std::string data;
    for (float x : samples) {
        if (format == 3) {
            std::uint32_t u;
            // Copies the float's bit pattern; a cast would convert its value.
            std::memcpy(&u, &x, 4);
            put32(data, u);
        } else if (bits == 8) {
            // 8-bit WAV samples are unsigned around 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            data += char(std::uint8_t(int(x * 127.0f) + 128));
        } else {
            put16(data, std::uint16_t(std::int16_t(x * 32767.0f)));
        }
    }
    std::string s = "RIFF";
    put32(s, std::uint32_t(36 + data.size()));
    s += "WAVEfmt ";
    // Size of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put32(s, 16);
    put16(s, std::uint16_t(format));
    put16(s, std::uint16_t(channels));
    put32(s, std::uint32_t(rate));
    put32(s, std::uint32_t(rate * channels * bits / 8));
    put16(s, std::uint16_t(channels * bits / 8));
    put16(s, std::uint16_t(bits));
    s += "LIST";  // an unrelated chunk first: readers must skip it
    put32(s, 4);
    s += "INFO";
    s += "data";
    put32(s, std::uint32_t(data.size()));
    s += data;
    return s;
}

}  // namespace audio_test
