#pragma once
// The render subsystem: keeps the cameras and sprite renderers, sends the visibility moments, and
// hands each frame's draw lists to a backend (GL in the window, null when headless).
//
// Frame: pollInput clears the overlay list; lateFrame sends the visibility moments; render draws the
// cameras in depth order; finishFrame (called by the window loop once World::runFrame returns) draws
// the overlay over everything. A screenshot reads the picture after finishFrame.
//
// Visibility: a renderer that has not changed for a while (most of a level's tiles never move) is filed
// in a grid of still sprites and watched for its first change; the pass checks only the renderers that
// move, plus the still ones in grid cells that a camera's view entered or left. Drawing a camera takes
// the moving renderers and the still ones in the cells of its view.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Backend.h"
#include "engine/render/Overlay.h"

namespace engine::render {

class Camera;
class SpriteRenderer;
class ScreenEffect;

/// project.json "screen": {"width": 1280, "height": 720}; 1280 x 720 when absent.
Vec2 settingsScreenSize(const World& w);

class RenderSystem : public Subsystem {
public:
    RenderSystem(World& world, std::unique_ptr<Backend> backend);
    ~RenderSystem() override;

    /// Replaces the backend (the window hands over its GL backend once it has a context).
    void setBackend(std::unique_ptr<Backend> backend);
    Backend& backend() { return *backend_; }

    /// Pixels; the window's drawable size once set, else the project's "screen" setting.
    Vec2 screenSize() const;
    void setScreenSize(int width, int height);

    /// project.json "render": {"sortingLayers": ["Background", "Default", ...]}, drawn in that order.
    const std::vector<std::string>& sortingLayers() const;
    /// Index of a sorting layer; an unknown name warns once and gives 0.
    int sortingLayerIndex(std::string_view name) const;
    /// Reads the project's screen and sorting layers again.
    void reloadSettings();

    Overlay& overlay() { return overlay_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }
    std::size_t rendererCount() const { return renderers_.size(); }

    /// Draws the overlay and ends the frame; the window calls it after World::runFrame.
    void finishFrame();
    /// Writes the last finished frame as a PNG; false with error when there is no picture.
    bool screenshot(const std::string& file, std::string& error);
    FrameStats stats() const { return backend_->stats(); }

    void pollInput(World&) override;
    void lateFrame(World&) override;
    void render(World&) override;
    void componentDestroyed(World&, Component& c) override;

    void addRenderer(SpriteRenderer& r);
    void addCamera(Camera& c);
    /// A renderer's transform, sprite, flips, enabled state or layer changed: check it every frame again.
    void rendererChanged(SpriteRenderer& r);
    /// Renderers filed in the grid of still sprites (for tests and benchmarks).
    std::size_t stillCount() const { return stillCount_; }

    /// Side of a grid cell, world units.
    static constexpr float kGridCellSize = 8.0f;
    /// Frames a renderer stays unchanged before it is filed in the grid.
    static constexpr int kSettleFrames = 30;
    /// Renderers that would cover more cells than this stay on the every-frame list.
    static constexpr int kMaxCellsPerSprite = 16;

private:
    struct Item {
        int layer, order;
        float z;
        std::uint32_t texture;
        std::uint64_t serial;
        SpriteRenderer* r;
        std::uint32_t corners;  // index into corners_
    };
    // What visibility depends on of an active camera: still sprites are checked again when it changes.
    struct CameraView {
        Rect view;
        int mask;
    };
    void loadSettings() const;
    void activeCameras();
    void notify(GameObject& o, bool visible);
    bool seen(SpriteRenderer& r) const;
    void check(SpriteRenderer& r);
    void checkMoving();
    void checkStill();
    void checkStillCells(const Rect& area, const Rect& keep);
    void deliverMoments();
    void gatherInView(const Rect& view);
    void settle(SpriteRenderer& r);
    void unsettle(SpriteRenderer& r);
    void addMoving(SpriteRenderer& r);
    void removeMoving(SpriteRenderer& r);
    static std::uint64_t cellKey(int x, int y);

    World& world_;
    std::unique_ptr<Backend> backend_;
    Overlay overlay_;
    std::vector<SpriteRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<SpriteRenderer*> moving_;                                   // checked every frame
    std::unordered_map<std::uint64_t, std::vector<SpriteRenderer*>> grid_;  // still ones by cell
    std::size_t stillCount_ = 0;
    std::vector<CameraView> lastViews_;  // of the last visibility pass
    std::vector<CameraView> views_;      // of the active cameras, by depth
    std::uint64_t nextSerial_ = 1;
    std::uint64_t visibilityPass_ = 0;
    int screenW_ = 0, screenH_ = 0;
    mutable bool settingsLoaded_ = false;
    mutable Vec2 settingsScreen_{1280, 720};
    mutable std::vector<std::string> layers_;
    mutable std::vector<std::string> warnedLayers_;
    // Reused every frame so steady frames do not allocate.
    std::vector<Camera*> active_;
    std::vector<SpriteRenderer*> changedNow_;
    std::vector<SpriteRenderer*> inView_;
    std::uint64_t gatherPass_ = 0;
    std::vector<Ref<SpriteRenderer>> changed_;
    std::vector<Ref<Behaviour>> receivers_;
    std::vector<Item> items_;
    std::vector<std::array<Vec2, 4>> corners_;
    std::vector<SpriteQuad> quads_;
    std::vector<ScreenEffect*> effects_;
};

}  // namespace engine::render
