#pragma once
// The headless backend: draws nothing. With record on it keeps a copy of what it was given.

#include <vector>

#include "engine/render/Backend.h"

namespace engine::render {

class NullBackend : public Backend {
public:
    struct RecordedPass {
        Rect pixelRect;
        Vec2 center, halfExtent;
        std::vector<SpriteQuad> quads;
        std::vector<ScreenEffect*> effects;
        std::uint64_t camera = 0;
    };
    /// Keep the draw lists of each frame (for tests); off by default, so headless runs build none.
    bool record = false;

    bool drawsPixels() const override { return false; }
    bool wantsDrawLists() const override { return record; }
    void beginFrame(int width, int height) override;
    void drawCamera(const CameraPass& pass) override;
    void drawOverlay(std::span<const OverlayQuad> quads, const Overlay& textures) override;
    bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
    FrameStats stats() const override { return stats_; }

    /// The last frame's camera passes, in drawing order, and its sorted overlay.
    const std::vector<RecordedPass>& passes() const { return passes_; }
    const std::vector<OverlayQuad>& overlay() const { return overlay_; }

private:
    std::vector<RecordedPass> passes_;
    std::vector<OverlayQuad> overlay_;
    FrameStats stats_;
};

}  // namespace engine::render
