#pragma once
// Orthographic cameras looking along +z.
//
// Coordinates:
//   world     units of the scene; the camera sees an axis-aligned rectangle centred on its position.
//   viewport  0..1 across the camera's own viewport rectangle, (0, 0) at its bottom-left corner; the
//             third component is the depth: distance in front of the camera along +z (world z minus
//             the camera's z).
//   screen    pixels of the whole screen, (0, 0) at the bottom-left corner, y growing upward (the
//             same way as world y). The overlay alone uses pixels from the top-left (see Overlay.h).
// The camera's rotation is not applied: views stay axis-aligned.

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Registry;
class World;
}  // namespace engine

namespace engine::render {

class ScreenEffect;

/// The screen size in pixels: the window's drawable size, or project.json "screen" when headless.
Vec2 screenSize(const World& w);

class Camera : public Behaviour {
public:
    /// Half the view height in world units.
    float orthographicSize = 5;
    /// Cameras draw in increasing depth; a later one draws over an earlier one.
    float depth = 0;
    /// Clear the viewport to clearColor before drawing; otherwise draw over what is there.
    bool clear = true;
    Color clearColor{0.19f, 0.30f, 0.47f, 1};
    /// Part of the screen this camera draws into, 0..1 from the bottom-left.
    Rect viewport{0, 0, 1, 1};
    /// Layers (bit per layer) whose sprites this camera draws.
    int cullingMask = -1;

    /// The first enabled camera on an active object tagged "MainCamera", else the first enabled camera.
    static Camera* main(const World& w);
    /// Enabled cameras on active objects, by increasing depth (ties: creation order).
    static std::vector<Camera*> allActive(const World& w);

    /// Viewport width over height in pixels.
    float aspect() const;
    /// Viewport rectangle in screen pixels (origin bottom-left).
    Rect pixelRect() const;
    /// Half width and half height of the view in world units.
    Vec2 halfExtent() const;
    /// The world rectangle the camera sees (the same at every depth for an orthographic camera).
    Rect viewRect() const;

    Vec3 worldToViewport(Vec3 world) const;
    Vec3 viewportToWorld(Vec3 viewport) const;
    Vec3 worldToScreen(Vec3 world) const;
    Vec3 screenToWorld(Vec3 screen) const;
    Vec3 viewportToScreen(Vec3 viewport) const;
    Vec3 screenToViewport(Vec3 screen) const;

    void onCreate() override;

    // Order among cameras created at the same depth.
    std::uint64_t serial = 0;
};

void registerCamera(Registry& r);

}  // namespace engine::render
