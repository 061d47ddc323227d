#pragma once
// The root of a UI tree. Overlay canvases cover the screen over everything; camera canvases are laid
// out like overlays, ordered by sortingOrder, and drawn into their camera's picture, so that camera's
// full-screen passes reach them; world canvases sit in the scene at their transform and reach the
// screen through the UI system's world-to-screen hook.

#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace engine::ui {

enum class RenderMode { Overlay, Camera, World };

class Canvas : public Component {
public:
    RenderMode renderMode = RenderMode::Overlay;
    /// Higher draws later (on top) and is hit first.
    int sortingOrder = 0;
    /// The camera of a Camera canvas: the canvas is drawn into its picture (none: over every camera).
    Ref<Component> camera;
    /// World canvases: world units per canvas unit.
    float worldScale = 0.01f;

    /// Screen pixels per canvas unit, from the last layout.
    float scaleFactor() const { return scale_; }
    float scale_ = 1;

    // The UI system lays out the canvases that are switched on.
    void onEnable() override;
    void onDisable() override;
};

void registerCanvas(Registry& r);

}  // namespace engine::ui

namespace engine {
template <>
struct EnumNames<ui::RenderMode> {
    static constexpr const char* const kNames[] = {"Overlay", "Camera", "World"};
    static constexpr const char* const* names = kNames;
    static constexpr int count = 3;
};
}  // namespace engine
