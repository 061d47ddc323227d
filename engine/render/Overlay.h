#pragma once
// The overlay: textured quads in screen pixels drawn over every camera and its effects. The UI draws
// through it.
//
// Use:
//   auto* ov = engine::render::overlay(world);              // null when rendering is not installed
//   TextureId t = ov->createTexture(w, h, rgba);           // rgba: w*h*4 bytes, top row first
//   ov->updateTexture(t, w, h, rgba);                       // new pixels (size may change)
//   ov->drawQuad(t, {x, y, width, height}, {0, 0, 1, 1}, Color::white(), order);  // every frame
//   ov->destroyTexture(t);
//   TextureId s = ov->textureFor(sprite->texture);            // a sprite: draw with uvRect = sprite->uv
//
// Rules:
//   - screenRect is in pixels with (0, 0) at the top-left corner of the screen, y growing downward.
//   - uvRect is 0..1 over the texture with (0, 0) at its top-left; a negative width or height mirrors.
//   - texture 0 (kNoTexture) draws a plain quad of color.
//   - The list starts empty every frame (at the frame's input poll) and is drawn once the frame is
//     over, after all cameras and effects: by increasing order, then in submission order. Submit
//     during the frame: in a behaviour's moments, onGui, or a subsystem's render.
//   - color multiplies the texture; straight (not premultiplied) alpha.
//   - Quads given a camera (setCamera) are drawn into that camera's picture before its passes run, so
//     its effects reach them too. They are drawn with the rest (over everything) when that camera has
//     no passes, or when another camera drew after it (its passes had to finish first).
//   - Headless, nothing is drawn but quads() holds the list of the last frame for tests.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {
class World;
}

namespace engine::render {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

struct OverlayQuad {
    TextureId texture = kNoTexture;
    Rect screenRect;  ///< pixels, origin top-left
    Rect uvRect{0, 0, 1, 1};
    Color color = Color::white();
    int order = 0;
    std::uint32_t sequence = 0;  ///< submission order within the frame
    /// Instance id of the camera whose picture this goes into before its passes run (0: over all).
    std::uint64_t camera = 0;
};

class Overlay {
public:
    /// A texture from RGBA8 pixels; kNoTexture when the size and byte count disagree.
    TextureId createTexture(int width, int height, const std::uint8_t* rgba, bool smooth = true);
    bool updateTexture(TextureId id, int width, int height, const std::uint8_t* rgba);
    /// A handle for a texture that already exists (a sprite's sheet: draw it with uvRect = sprite->uv);
    /// the same texture always gets the same handle. destroyTexture only lets go of the handle.
    TextureId textureFor(const std::shared_ptr<Texture>& texture);
    void destroyTexture(TextureId id);
    /// The texture behind a handle, or null.
    std::shared_ptr<Texture> texture(TextureId id) const;

    void drawQuad(TextureId texture, Rect screenRect, Rect uvRect, Color color, int order);
    /// The quads drawn from now on go into this camera's picture (its instance id), under its passes
    /// (a camera without passes shows them as over it); 0: over every camera. Back to 0 every frame.
    void setCamera(std::uint64_t cameraId) { camera_ = cameraId; }
    /// Screen size in pixels (the same as the cameras see).
    Vec2 screenSize() const;

    /// This frame's quads in submission order.
    const std::vector<OverlayQuad>& quads() const { return quads_; }
    /// The quads sorted for drawing (by order, then submission).
    const std::vector<OverlayQuad>& sortedQuads();

    // Used by the render system.
    void beginFrame();
    explicit Overlay(World& w) : world_(w) {}

private:
    World& world_;
    std::vector<OverlayQuad> quads_;
    std::vector<OverlayQuad> sorted_;
    std::unordered_map<TextureId, std::shared_ptr<Texture>> textures_;
    std::unordered_map<std::uint32_t, TextureId> adopted_;  // Texture::id() -> handle
    TextureId next_ = 1;
    std::uint64_t camera_ = 0;
};

/// The world's overlay, or null when the render module is not installed.
Overlay* overlay(World& w);

}  // namespace engine::render
