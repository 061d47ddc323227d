#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void SpriteRenderer::setSortingLayer(const std::string& name) {
    sortingLayer_ = name;
    layerIndex_ = -1;
}

int SpriteRenderer::sortingLayerIndex() const {
    if (layerIndex_ < 0) {
        auto* rs = gameObject().world().subsystem<RenderSystem>();
        layerIndex_ = rs ? rs->sortingLayerIndex(sortingLayer_) : 0;
    }
    return layerIndex_;
}

bool SpriteRenderer::worldCorners(Vec2 out[4]) const {
    if (!sprite || drawMode != DrawMode::Simple) return false;
    Vec2 size = sprite->size();
    float x0 = -sprite->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite->pivot.y * size.y, y1 = y0 + size.y;
    const Transform& t = transform();
    Vec3 o = t.transformPoint({0, 0, 0});
    Vec3 ax = t.transformPoint({1, 0, 0}) - o;
    Vec3 ay = t.transformPoint({0, 1, 0}) - o;
    const float sx = flipX ? -1.0f : 1.0f, sy = flipY ? -1.0f : 1.0f;
    auto at = [&](float x, float y) {
        x *= sx;
        y *= sy;
        return Vec2{o.x + ax.x * x + ay.x * y, o.y + ax.y * x + ay.y * y};
    };
    out[0] = at(x0, y0);
    out[1] = at(x1, y0);
    out[2] = at(x1, y1);
    out[3] = at(x0, y1);
    return true;
}

Rect SpriteRenderer::bounds() const {
    if (drawMode == DrawMode::StretchToView) {
        if (Camera* c = Camera::main(gameObject().world())) return c->viewRect();
        return {};
    }
    Vec2 p[4];
    if (!worldCorners(p)) {
        Vec3 o = transform().position();
        return {o.x, o.y, 0, 0};
    }
    float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
          maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
          maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::onCreate() {
    if (auto* rs = world().subsystem<RenderSystem>()) rs->addRenderer(*this);
}

void registerSpriteRenderer(Registry& r) {
    r.add<SpriteRenderer>("SpriteRenderer", "render")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .property("sortingLayer", &SpriteRenderer::sortingLayer, &SpriteRenderer::setSortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .field("drawMode", &SpriteRenderer::drawMode);
}

}  // namespace engine::render
