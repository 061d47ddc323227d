/*
 * Holds the textures and the quads of the screen overlay. Callers get a handle from createTexture
 * or textureFor and submit quads under it; the render system empties the list at the start of a
 * frame and asks for the sorted copy at its end. Textures outlive the frame and stay until their
 * handle is destroyed.
 */
#include "engine/render/Overlay.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

TextureId Overlay::createTexture(int width, int height, const std::uint8_t* rgba, bool smooth) {
    if (width <= 0 || height <= 0 || !rgba) return kNoTexture;
    // Reads width * height * 4 bytes from rgba, so the caller must supply that many; widening to
    // size_t first keeps the product from overflowing int.
    std::vector<std::uint8_t> px(rgba, rgba + size_t(width) * size_t(height) * 4);
    auto t = std::make_shared<Texture>(width, height, std::move(px), smooth);
    t->source = "overlay";
    TextureId id = next_++;
    textures_[id] = std::move(t);
    return id;
}

bool Overlay::updateTexture(TextureId id, int width, int height, const std::uint8_t* rgba) {
    auto it = textures_.find(id);
    if (it == textures_.end() || width <= 0 || height <= 0 || !rgba) return false;
    // Changes the shared Texture itself, so other owners of an adopted texture get the new pixels
    // too.
    return it->second->setPixels(width, height,
                                 std::vector<std::uint8_t>(rgba, rgba + size_t(width) * size_t(height) * 4));
}

TextureId Overlay::textureFor(const std::shared_ptr<Texture>& texture) {
    if (!texture) return kNoTexture;
    // An adopted entry counts only while its handle still exists; otherwise a new handle is made.
    if (auto it = adopted_.find(texture->id()); it != adopted_.end() && textures_.count(it->second))
        return it->second;
    TextureId id = next_++;
    textures_[id] = texture;
    adopted_[texture->id()] = id;
    return id;
}

void Overlay::destroyTexture(TextureId id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    adopted_.erase(it->second->id());
    textures_.erase(it);
}

std::shared_ptr<Texture> Overlay::texture(TextureId id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? nullptr : it->second;
}

void Overlay::drawQuad(TextureId texture, Rect screenRect, Rect uvRect, Color color, int order) {
    quads_.push_back({texture, screenRect, uvRect, color, order, std::uint32_t(quads_.size()), camera_});
}

Vec2 Overlay::screenSize() const { return render::screenSize(world_); }

const std::vector<OverlayQuad>& Overlay::sortedQuads() {
    // Sorting a copy leaves quads_ in submission order. Orders 5, 0, 5 come out as 0, then the
    // first 5, then the second.
    sorted_.assign(quads_.begin(), quads_.end());
    std::stable_sort(sorted_.begin(), sorted_.end(),
                     [](const OverlayQuad& a, const OverlayQuad& b) { return a.order < b.order; });
    return sorted_;
}

void Overlay::beginFrame() {
    quads_.clear();
    camera_ = 0;
}

Overlay* overlay(World& w) {
    auto* rs = w.subsystem<RenderSystem>();
    return rs ? &rs->overlay() : nullptr;
}

}  // namespace engine::render
