/*
 * Builds RGBA8 textures from raw bytes, from image files or as a generated checker, and writes
 * such bytes out as PNG. The constructor and setPixels both compare the buffer with width * height
 * * 4, so the three stay in step for the life of a Texture. The limits on picture size are applied
 * in loadTextureFile, not to pixels handed over directly.
 */
#include "engine/render/Texture.h"

#include <fmt/format.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <atomic>
#include <cerrno>
#include <cstring>

namespace engine::render {

namespace {
std::atomic<std::uint32_t> nextTextureId{1};
}

Texture::Texture(int width, int height, std::vector<std::uint8_t> rgba, bool smooth)
    : width_(width), height_(height), pixels_(std::move(rgba)), smooth_(smooth), id_(nextTextureId++) {
    // A constructor cannot return a failure, so a buffer that does not match its size becomes a
    // single magenta pixel. A 2 x 2 picture, for example, needs exactly 16 bytes.
    if (width_ <= 0 || height_ <= 0 || pixels_.size() != size_t(width_) * size_t(height_) * 4) {
        width_ = height_ = 1;
        pixels_ = {255, 0, 255, 255};
    }
}

bool Texture::setPixels(int width, int height, std::vector<std::uint8_t> rgba) {
    if (width <= 0 || height <= 0 || rgba.size() != size_t(width) * size_t(height) * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    // Reached only when the new pixels were taken: a refused call leaves size, pixels and version
    // alone.
    ++version_;
    return true;
}

std::shared_ptr<Texture> Texture::placeholder() {
    // Held weakly, so callers share one texture while somebody keeps it, and the next call after
    // that builds it anew.
    static std::weak_ptr<Texture> shared;
    if (auto t = shared.lock()) return t;
    // 8 x 8 cells of 4 pixels: loud enough to notice, regular enough to read a sprite's extent.
    constexpr int n = 32;
    std::vector<std::uint8_t> px(n * n * 4);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            bool magenta = ((x / 4) + (y / 4)) % 2 == 0;
            std::uint8_t* p = &px[size_t(y * n + x) * 4];
            p[0] = magenta ? 255 : 0;
            p[1] = 0;
            p[2] = magenta ? 255 : 0;
            p[3] = 255;
        }
    auto t = std::make_shared<Texture>(n, n, std::move(px), false);
    t->source = "placeholder";
    shared = t;
    return t;
}

std::shared_ptr<Texture> loadTextureFile(const std::string& file, bool smooth, std::string& error) {
    int w = 0, h = 0, channels = 0;
    // The header says how big the picture is; a small file can claim a huge one.
    if (stbi_info(file.c_str(), &w, &h, &channels) &&
        (w > kMaxPictureSide || h > kMaxPictureSide || std::int64_t(w) * h > kMaxPicturePixels)) {
        error =
            fmt::format("{}: the picture is {} x {} pixels; at most {} x {} and {} million pixels are read",
                        file, w, h, kMaxPictureSide, kMaxPictureSide, kMaxPicturePixels / 1000000);
        return nullptr;
    }
    // A file whose header stbi_info could not read also gets here, so that stbi_load supplies the
    // reason. The 4 asks for RGBA whatever the file holds.
    stbi_uc* data = stbi_load(file.c_str(), &w, &h, &channels, 4);
    if (!data) {
        const char* why = stbi_failure_reason();
        error = file + ": cannot read the image (" + (why ? why : "unknown reason") + ")";
        return nullptr;
    }
    std::vector<std::uint8_t> px(data, data + size_t(w) * size_t(h) * 4);
    stbi_image_free(data);
    auto t = std::make_shared<Texture>(w, h, std::move(px), smooth);
    t->source = file;
    return t;
}

bool writePng(const std::string& file, int width, int height, const std::vector<std::uint8_t>& rgba,
              std::string& error) {
    if (width <= 0 || height <= 0 || rgba.size() < size_t(width) * size_t(height) * 4) {
        error = file + ": no picture to write";
        return false;
    }
    if (!stbi_write_png(file.c_str(), width, height, 4, rgba.data(), width * 4)) {
        error = file + ": cannot write the PNG (" + std::strerror(errno) + ")";
        return false;
    }
    return true;
}

}  // namespace engine::render
