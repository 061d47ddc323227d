#pragma once
// What the UI needs from whoever puts pixels on the screen: textures made from RGBA pixels and
// textured quads in screen pixels (origin top-left, y down), drawn above every camera in `order`.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::ui {

using TextureId = std::uint32_t;
inline constexpr TextureId kNoTexture = 0;

class UiPainter {
public:
    virtual ~UiPainter() = default;
    /// rgba: width*height*4 bytes, rows top to bottom, straight (not premultiplied) alpha.
    virtual TextureId createTexture(int width, int height, const std::uint8_t* rgba) = 0;
    /// Replaces the whole image of a texture made by createTexture (same size).
    virtual void updateTexture(TextureId id, int width, int height, const std::uint8_t* rgba) = 0;
    virtual void destroyTexture(TextureId id) = 0;
    /// screen: pixels, origin top-left; uv: 0..1 over the texture, v down; color multiplies the texels.
    /// Quads are drawn in increasing order; equal orders keep the order of the calls.
    virtual void drawQuad(TextureId texture, Rect screen, Rect uv, Color color, int order) = 0;
    /// The quads from now on belong to the picture of this camera (its instance id), which may run
    /// full-screen passes over them; 0: over every camera. The UI sets it per canvas.
    virtual void setCamera(std::uint64_t cameraId) { (void)cameraId; }
};

/// Draws nothing and remembers what it was asked, for headless runs and tests.
class NullPainter : public UiPainter {
public:
    struct Quad {
        TextureId texture;
        Rect screen;
        Rect uv;
        Color color;
        int order;
        std::uint64_t camera = 0;
    };
    struct Texture {
        int width = 0, height = 0;
        std::vector<std::uint8_t> rgba;
    };

    TextureId createTexture(int width, int height, const std::uint8_t* rgba) override;
    void updateTexture(TextureId id, int width, int height, const std::uint8_t* rgba) override;
    void destroyTexture(TextureId id) override;
    void drawQuad(TextureId texture, Rect screen, Rect uv, Color color, int order) override;
    void setCamera(std::uint64_t cameraId) override { camera_ = cameraId; }

    /// Quads since the last clearQuads (the UI system clears them at the start of each frame's drawing).
    const std::vector<Quad>& quads() const { return quads_; }
    void clearQuads() { quads_.clear(); }
    /// Null when id is not a live texture.
    const Texture* texture(TextureId id) const;
    int liveTextures() const { return int(textures_.size()); }
    /// Keep the pixels of textures (off by default: headless runs need only their sizes).
    bool keepPixels = false;

private:
    std::vector<Quad> quads_;
    std::vector<std::pair<TextureId, Texture>> textures_;
    TextureId next_ = 1;
    std::uint64_t camera_ = 0;
};

}  // namespace engine::ui
