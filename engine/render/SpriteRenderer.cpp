/*
 * Works out where a sprite's quad lies in the world and tells the render system when that may have
 * changed. Setters that alter the shape go through shapeChanged, which drops the kept bounds,
 * while transform changes arrive through Watch. bounds() builds on worldCorners and keeps its
 * result for as long as the transform's version stays the same. Without a render system the
 * notices are skipped.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

void SpriteRenderer::setSortingLayer(const std::string& name) {
    sortingLayer_ = name;
    // Marks the index as unresolved, so the next sortingLayerIndex() looks the new name up.
    layerIndex_ = -1;
}

int SpriteRenderer::sortingLayerIndex() const {
    if (layerIndex_ < 0) {
        auto* rs = gameObject().world().subsystem<RenderSystem>();
        layerIndex_ = rs ? rs->sortingLayerIndex(sortingLayer_) : 0;
    }
    return layerIndex_;
}

SpriteRenderer::~SpriteRenderer() = default;

void SpriteRenderer::setSprite(const std::shared_ptr<Sprite>& s) {
    if (s == sprite_) return;
    sprite_ = s;
    shapeChanged();
}

void SpriteRenderer::setFlipX(bool on) {
    if (on == flipX_) return;
    flipX_ = on;
    shapeChanged();
}

void SpriteRenderer::setFlipY(bool on) {
    if (on == flipY_) return;
    flipY_ = on;
    shapeChanged();
}

void SpriteRenderer::setDrawMode(DrawMode m) {
    if (m == drawMode_) return;
    drawMode_ = m;
    shapeChanged();
}

void SpriteRenderer::shapeChanged() {
    // A new sprite, flip or mode doesn't change the transform's version, so without this reset
    // bounds() would return the old rectangle.
    boundsVersion_ = 0;
    if (system_) system_->rendererChanged(*this);
}

void SpriteRenderer::Watch::transformChanged(Transform&) {
    if (owner && owner->system_) owner->system_->rendererChanged(*owner);
}

// A 32x64 pixel sprite at 32 pixels per unit with a centred pivot spans x -0.5 to 0.5 and y -1 to
// 1 before the transform. Flips negate these local coordinates, so with the pivot at the left edge
// flipX moves the span from 0..1 to -1..0. The corner order still follows the picture.
bool SpriteRenderer::worldCorners(Vec2 out[4]) const {
    if (!sprite_ || drawMode_ != DrawMode::Simple) return false;
    Vec2 size = sprite_->size();
    float x0 = -sprite_->pivot.x * size.x, x1 = x0 + size.x;
    float y0 = -sprite_->pivot.y * size.y, y1 = y0 + size.y;
    const Transform::Affine& m = transform().worldMap();
    const float sx = flipX_ ? -1.0f : 1.0f, sy = flipY_ ? -1.0f : 1.0f;
    auto at = [&](float x, float y) {
        x *= sx;
        y *= sy;
        return Vec2{m.tx + m.a * x + m.c * y, m.ty + m.b * x + m.d * y};
    };
    out[0] = at(x0, y0);
    out[1] = at(x1, y0);
    out[2] = at(x1, y1);
    out[3] = at(x0, y1);
    return true;
}

Rect SpriteRenderer::bounds() const {
    // Not kept, because the result follows the main camera and not this transform's version.
    // Without a main camera it is an empty rectangle.
    if (drawMode_ == DrawMode::StretchToView) {
        if (Camera* c = Camera::main(gameObject().world())) return c->viewRect();
        return {};
    }
    const std::uint64_t version = transform().version();
    if (boundsVersion_ == version) return bounds_;
    Vec2 p[4];
    // With nothing to draw, the bounds shrink to a point at the object's position.
    if (!worldCorners(p)) {
        Vec3 o = transform().position();
        bounds_ = {o.x, o.y, 0, 0};
    } else {
        // Rotation or mirroring can make any of the four corners the outermost one, so all are
        // compared.
        float minX = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
              maxX = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
        float minY = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
              maxY = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
        bounds_ = {minX, minY, maxX - minX, maxY - minY};
    }
    boundsVersion_ = version;
    return bounds_;
}

void SpriteRenderer::onCreate() {
    if (auto* rs = world().subsystem<RenderSystem>()) rs->addRenderer(*this);
}

// Switching on or off leaves the quad as it was, so the system is told directly and the kept
// bounds stay valid.
void SpriteRenderer::onEnable() {
    if (system_) system_->rendererChanged(*this);
}

void SpriteRenderer::onDisable() {
    if (system_) system_->rendererChanged(*this);
}

void registerSpriteRenderer(Registry& r) {
    // Values that affect the quad are set through their setters, so that shapeChanged runs; color
    // and sortingOrder don't alter it and are plain fields.
    r.add<SpriteRenderer>("SpriteRenderer", "render")
        .property("sprite", &SpriteRenderer::sprite, &SpriteRenderer::setSprite)
        .field("color", &SpriteRenderer::color)
        .property("flipX", &SpriteRenderer::flipX, &SpriteRenderer::setFlipX)
        .property("flipY", &SpriteRenderer::flipY, &SpriteRenderer::setFlipY)
        .property("sortingLayer", &SpriteRenderer::sortingLayer, &SpriteRenderer::setSortingLayer)
        .field("sortingOrder", &SpriteRenderer::sortingOrder)
        .property("drawMode", &SpriteRenderer::drawMode, &SpriteRenderer::setDrawMode);
}

}  // namespace engine::render
