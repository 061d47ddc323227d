/*
 * Finds the cameras in use and converts points between world, viewport and screen space. World and
 * screen meet in the viewport: halfExtent links it to world units and pixelRect to pixels, both
 * worked out afresh on each call, so changes to the fields or the screen size take effect at once.
 * The cameras come from the RenderSystem when the world has one, otherwise from a search of the
 * world.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

Vec2 screenSize(const World& w) {
    if (auto* rs = w.subsystem<RenderSystem>()) return rs->screenSize();
    return settingsScreenSize(w);
}

Camera* Camera::main(const World& w) {
    Camera* first = nullptr;
    // True only for an enabled, tagged camera, which ends the search; the first enabled one is
    // noted on the way as the fallback.
    auto pick = [&](Camera* c) -> bool {
        if (!c->enabledInHierarchy()) return false;
        if (c->gameObject().compareTag("MainCamera")) return true;
        if (!first) first = c;
        return false;
    };
    if (auto* rs = w.subsystem<RenderSystem>()) {
        for (Camera* c : rs->cameras())
            if (pick(c)) return c;
    } else {
        for (Camera* c : w.findAll<Camera>())
            if (pick(c)) return c;
    }
    return first;
}

std::vector<Camera*> Camera::allActive(const World& w) {
    std::vector<Camera*> out;
    if (auto* rs = w.subsystem<RenderSystem>()) {
        for (Camera* c : rs->cameras())
            if (c->enabledInHierarchy()) out.push_back(c);
    } else {
        out = w.findAll<Camera>();
    }
    // Stable, so cameras of equal depth keep the order in which they were listed.
    std::stable_sort(out.begin(), out.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    return out;
}

Rect Camera::pixelRect() const {
    Vec2 s = screenSize(world());
    // On a 1920 x 1080 screen a viewport of {0.5, 0, 0.5, 1} gives {960, 0, 960, 1080}.
    return {viewport.x * s.x, viewport.y * s.y, viewport.width * s.x, viewport.height * s.y};
}

float Camera::aspect() const {
    Rect p = pixelRect();
    return p.height > 0 ? p.width / p.height : 1.0f;
}

// The height is fixed and the width follows the viewport's shape: size 5 at 1920 x 1080 gives
// about 8.89 by 5.
Vec2 Camera::halfExtent() const { return {orthographicSize * aspect(), orthographicSize}; }

Rect Camera::viewRect() const {
    Vec2 c = transform().position().xy();
    Vec2 h = halfExtent();
    return {c.x - h.x, c.y - h.y, 2 * h.x, 2 * h.y};
}

Vec3 Camera::worldToViewport(Vec3 p) const {
    Vec3 c = transform().position();
    Vec2 h = halfExtent();
    // With the camera at x = 2 and half width 8, p.x = 6 gives 4 / 16 + 0.5 = 0.75. A view without
    // extent maps points to its middle instead of dividing by zero.
    float vx = h.x != 0 ? (p.x - c.x) / (2 * h.x) + 0.5f : 0.5f;
    float vy = h.y != 0 ? (p.y - c.y) / (2 * h.y) + 0.5f : 0.5f;
    return {vx, vy, p.z - c.z};
}

Vec3 Camera::viewportToWorld(Vec3 v) const {
    Vec3 c = transform().position();
    Vec2 h = halfExtent();
    return {c.x + (v.x - 0.5f) * 2 * h.x, c.y + (v.y - 0.5f) * 2 * h.y, c.z + v.z};
}

Vec3 Camera::viewportToScreen(Vec3 v) const {
    Rect p = pixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vec3 Camera::screenToViewport(Vec3 s) const {
    Rect p = pixelRect();
    // The depth passes through unchanged, so screenToWorld needs it in s.z: with the camera at z =
    // -10, s.z = 10 lands on world z = 0.
    return {p.width != 0 ? (s.x - p.x) / p.width : 0, p.height != 0 ? (s.y - p.y) / p.height : 0, s.z};
}

Vec3 Camera::worldToScreen(Vec3 w) const { return viewportToScreen(worldToViewport(w)); }
Vec3 Camera::screenToWorld(Vec3 s) const { return viewportToWorld(screenToViewport(s)); }

void Camera::onCreate() {
    if (auto* rs = world().subsystem<RenderSystem>()) rs->addCamera(*this);
}

void registerCamera(Registry& r) {
    r.add<Camera>("Camera", "render")
        .field("orthographicSize", &Camera::orthographicSize)
        .field("depth", &Camera::depth)
        .field("clear", &Camera::clear)
        .field("clearColor", &Camera::clearColor)
        .field("viewport", &Camera::viewport)
        .field("cullingMask", &Camera::cullingMask);
}

}  // namespace engine::render
