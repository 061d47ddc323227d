#pragma once
// Pictures in memory: RGBA pixels that backends upload and draw.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::render {

/// RGBA8 pixels, rows from the top of the picture. Backends upload it on first use and again whenever
/// version() changes; they let go of their copy once the last shared_ptr is gone.
class Texture : public std::enable_shared_from_this<Texture> {
public:
    Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth = false);

    int width() const { return width_; }
    int height() const { return height_; }
    /// width * height * 4 bytes, top row first.
    const std::vector<std::uint8_t>& pixels() const { return pixels_; }
    /// Replaces the pixels (and maybe the size); false when rgba does not hold width * height * 4 bytes.
    bool setPixels(int width, int height, std::vector<std::uint8_t> rgba);
    /// Linear filtering when true, nearest (crisp pixel art) when false.
    bool smooth() const { return smooth_; }
    /// Unique for the life of the process, never 0.
    std::uint32_t id() const { return id_; }
    std::uint64_t version() const { return version_; }
    /// Where the pixels came from, for messages ("sprites/hero.png", "generated").
    std::string source = "generated";

    /// The magenta and black checker drawn in place of a missing picture.
    static std::shared_ptr<Texture> placeholder();

private:
    int width_, height_;
    std::vector<std::uint8_t> pixels_;
    bool smooth_;
    std::uint32_t id_;
    std::uint64_t version_ = 1;
};

/// Pictures larger than this (pixels on a side, or pixels in all: 64 MB decoded) are refused from
/// their header, before they are decoded.
inline constexpr int kMaxPictureSide = 8192;
inline constexpr std::int64_t kMaxPicturePixels = 16'000'000;
/// Decodes a PNG (or any format the image reader knows) to RGBA8; null with error naming the file.
std::shared_ptr<Texture> loadTextureFile(const std::string& file, bool smooth, std::string& error);
/// Writes RGBA8 pixels (top row first) as a PNG; false with error on failure.
bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error);

}  // namespace engine::render
