#pragma once
// The state of one pass over a canvas tree (layout, and drawing when asked), shared by the layout
// and the drawing of the UI system.

#include <functional>

#include "engine/ui/UiSystem.h"

namespace engine::ui {

/// Canvas units (y up) to screen pixels (origin top-left), for one canvas.
struct CanvasMapping {
    /// Overlay and camera canvases: pixels per unit over a screen of this height.
    float scale = 1;
    float screenHeight = 0;
    /// World canvases: the canvas' transform, world units per canvas unit and the world-to-screen hook.
    const Transform* world = nullptr;
    float worldScale = 1;
    const std::function<bool(Vec3, Vec2&)>* worldToScreen = nullptr;

    Rect operator()(const Rect& u) const;
};

struct UiSystem::Frame {
    bool draw = false;
    float scale = 1;
    Vec2 screen;
    CanvasMapping toScreen;
    // Carried down the hierarchy (saved and restored around each child).
    float alpha = 1;
    bool interactable = true;
    bool blocks = true;
};

}  // namespace engine::ui
