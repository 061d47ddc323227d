#pragma once
// Draws one sprite at its object's transform.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class Camera;
class RenderSystem;

enum class DrawMode {
    Simple,         ///< the sprite at its size, pivot and the transform
    StretchToView,  ///< fills the view of every camera that draws it, at the object's depth
};

class SpriteRenderer : public Behaviour {
public:
    ~SpriteRenderer() override;

    /// The picture; null draws nothing and is never visible.
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(const std::shared_ptr<Sprite>& s);
    /// Mirror about the pivot. A negative transform scale mirrors the same way.
    bool flipX() const { return flipX_; }
    void setFlipX(bool on);
    bool flipY() const { return flipY_; }
    void setFlipY(bool on);
    DrawMode drawMode() const { return drawMode_; }
    void setDrawMode(DrawMode m);

    /// Multiplies the picture; a = 0 hides it (but it still counts for visibility).
    Color color = Color::white();
    /// Within a sorting layer, higher orders draw later (on top).
    int sortingOrder = 0;

    /// Sorting layer by name, one of project.json "render": {"sortingLayers": [...]}; unknown names
    /// draw in the first layer (with a warning once).
    const std::string& sortingLayer() const { return sortingLayer_; }
    void setSortingLayer(const std::string& name);
    /// Index into the project's sorting layers (resolved on first use).
    int sortingLayerIndex() const;

    /// The drawn quad's corners in world units, in the picture's order: the corners showing the
    /// picture's bottom-left, bottom-right, top-right and top-left (flips and mirrors applied). False when
    /// there is no sprite to draw (or the mode needs a camera).
    bool worldCorners(Vec2 out[4]) const;
    /// Axis-aligned world bounds of the drawn quad; for StretchToView, the main camera's view.
    /// Kept until the transform, a parent, the sprite or a flip changes (a loaded sprite's size and
    /// pivot are taken as fixed).
    Rect bounds() const;
    /// In the view of some camera as of the last visibility pass.
    bool visible() const { return visible_; }

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class RenderSystem;
    // A member rather than a second base: finds cast every component, and a single chain of bases
    // keeps those casts cheap.
    struct Watch final : TransformWatch {
        SpriteRenderer* owner = nullptr;
        void transformChanged(Transform&) override;
    };
    void shapeChanged();

    std::shared_ptr<Sprite> sprite_;
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode drawMode_ = DrawMode::Simple;
    std::string sortingLayer_ = "Default";
    mutable int layerIndex_ = -1;
    mutable Rect bounds_;
    mutable std::uint64_t boundsVersion_ = 0;  // the transform version bounds_ was made at; 0: none

    // Kept by the render system.
    Watch watch_;
    RenderSystem* system_ = nullptr;
    bool visible_ = false;
    bool still_ = false;   // in the grid of still sprites, watched for its first change
    int quietFrames_ = 0;  // frames in a row without a change, while not still
    std::uint64_t seenVersion_ = 0;
    std::uint64_t changedInPass_ = 0;
    std::uint64_t checkedInPass_ = 0;
    std::uint64_t gatheredInPass_ = 0;
    std::uint64_t serial_ = 0;
    int slot_ = -1;        // in the render system's list of every renderer
    int movingSlot_ = -1;  // in its list of renderers checked every frame
    int cellX0_ = 0, cellY0_ = 0, cellX1_ = -1, cellY1_ = -1;  // grid cells it is filed under
};

void registerSpriteRenderer(Registry& r);

}  // namespace engine::render

template <>
struct engine::EnumNames<engine::render::DrawMode> {
    static constexpr const char* values[] = {"simple", "stretchToView"};
    static constexpr const char* const* names = values;
    static constexpr int count = 2;
};
