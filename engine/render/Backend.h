#pragma once
// What the render system hands a backend each frame. Backends draw (GL) or only keep the lists (null).

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/render/Texture.h"

namespace engine::render {

class ScreenEffect;

/// One sprite, ready to draw: the texture lives at least until the frame is over.
struct SpriteQuad {
    const Texture* texture = nullptr;
    Vec2 corners[4];  ///< world units: the picture's bottom-left, bottom-right, top-right, top-left
    Rect uv;          ///< 0..1, origin top-left of the texture
    Color32 color;
    std::uint64_t renderer = 0;  ///< instance id of the SpriteRenderer, for tests and tools
};

struct CameraPass {
    Rect pixelRect;   ///< screen pixels, origin bottom-left
    Vec2 center;      ///< world point at the viewport's centre
    Vec2 halfExtent;  ///< half the view in world units
    bool clear = true;
    Color clearColor;
    std::span<const SpriteQuad> quads;       ///< in drawing order
    std::span<ScreenEffect* const> effects;  ///< the passes that run, in component order; valid until
                                             ///< the frame's overlay is drawn
    std::uint64_t camera = 0;  ///< instance id of the Camera: overlay quads for it go under its passes
    float time = 0;            ///< real seconds for the passes' `time`, wrapping every hour
};

struct FrameStats {
    int drawCalls = 0;  ///< sprite batches, effect passes and overlay batches drawn
    int sprites = 0;
    int cameras = 0;
};

class Backend {
public:
    virtual ~Backend() = default;
    /// False for the null backend: the render system then skips building draw lists unless asked.
    virtual bool drawsPixels() const = 0;
    /// Whether the draw lists should be built (always when drawing, on request when not).
    virtual bool wantsDrawLists() const { return drawsPixels(); }
    virtual void beginFrame(int width, int height) = 0;
    virtual void drawCamera(const CameraPass& pass) = 0;
    /// The overlay, sorted; textures resolves handles (null for kNoTexture or a destroyed texture).
    virtual void drawOverlay(std::span<const OverlayQuad> quads, const Overlay& textures) = 0;
    virtual void endFrame() {}
    /// The last frame's picture, RGBA8 top row first; false when the backend has none.
    virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;
    virtual FrameStats stats() const = 0;
};

}  // namespace engine::render
