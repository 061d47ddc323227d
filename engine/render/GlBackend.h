#pragma once
// Draws through OpenGL 3.3 core or OpenGL ES 3 (a context must be current on this thread).
// Sprites are batched by texture: one draw call per run of sprites that share a texture.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Backend.h"

namespace engine::render {

class GlBackend : public Backend {
public:
    /// Null with error when no usable context is current or the built-in programs do not compile.
    static std::unique_ptr<GlBackend> create(std::string& error);
    ~GlBackend() override;
    GlBackend(const GlBackend&) = delete;
    GlBackend& operator=(const GlBackend&) = delete;

    bool drawsPixels() const override { return true; }
    void beginFrame(int width, int height) override;
    void drawCamera(const CameraPass& pass) override;
    void drawOverlay(std::span<const OverlayQuad> quads, const Overlay& textures) override;
    void endFrame() override;
    bool readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) override;
    FrameStats stats() const override { return stats_; }

    /// "OpenGL 4.5 (core) Mesa llvmpipe..." for logs.
    const std::string& description() const { return description_; }

private:
    GlBackend() = default;
    /// Carries a camera waiting with passes to the screen through them (nothing when none waits).
    void runPasses();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    FrameStats stats_;
    std::string description_;
};

}  // namespace engine::render
