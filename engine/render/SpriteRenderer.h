#pragma once
// Draws one sprite at its object's transform.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Registry.h"
#include "engine/render/Sprite.h"

namespace engine::render {

class Camera;

enum class DrawMode {
    Simple,         ///< the sprite at its size, pivot and the transform
    StretchToView,  ///< fills the view of every camera that draws it, at the object's depth
};

class SpriteRenderer : public Behaviour {
public:
    std::shared_ptr<Sprite> sprite;
    /// Multiplies the picture; a = 0 hides it (but it still counts for visibility).
    Color color = Color::white();
    /// Mirror about the pivot. A negative transform scale mirrors the same way.
    bool flipX = false;
    bool flipY = false;
    /// Within a sorting layer, higher orders draw later (on top).
    int sortingOrder = 0;
    DrawMode drawMode = DrawMode::Simple;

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
    Rect bounds() const;

    void onCreate() override;

    // Kept by the render system.
    bool visible = false;
    std::uint64_t changedInPass = 0;
    std::uint64_t serial = 0;
    int slot = -1;

private:
    std::string sortingLayer_ = "Default";
    mutable int layerIndex_ = -1;
};

void registerSpriteRenderer(Registry& r);

}  // namespace engine::render

template <>
struct engine::EnumNames<engine::render::DrawMode> {
    static constexpr const char* values[] = {"simple", "stretchToView"};
    static constexpr const char* const* names = values;
    static constexpr int count = 2;
};
