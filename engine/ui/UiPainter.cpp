/*
 * Implements the painter that only records: textures are kept in a list searched by id, and each
 * quad is stored with the camera set last. Ids count up from 1 and are not handed out again after
 * a texture is destroyed.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>

namespace engine::ui {

TextureId NullPainter::createTexture(int width, int height, const std::uint8_t* rgba) {
    Texture t;
    t.width = width;
    t.height = height;
    // Four bytes per pixel, so 2x3 pixels copy 24 bytes; widening before multiplying avoids int
    // overflow.
    if (keepPixels && rgba) t.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
    textures_.emplace_back(next_, std::move(t));
    return next_++;
}

void NullPainter::updateTexture(TextureId id, int width, int height, const std::uint8_t* rgba) {
    for (auto& [tid, t] : textures_)
        if (tid == id) {
            t.width = width;
            t.height = height;
            if (keepPixels && rgba) t.rgba.assign(rgba, rgba + std::size_t(width) * std::size_t(height) * 4);
        }
}

void NullPainter::destroyTexture(TextureId id) {
    std::erase_if(textures_, [id](const auto& p) { return p.first == id; });
}

void NullPainter::drawQuad(TextureId texture, Rect screen, Rect uv, Color color, int order) {
    quads_.push_back({texture, screen, uv, color, order, camera_});
}

const NullPainter::Texture* NullPainter::texture(TextureId id) const {
    for (auto& [tid, t] : textures_)
        if (tid == id) return &t;
    // A pointer returned above is good only until a texture is created or destroyed.
    return nullptr;
}

}  // namespace engine::ui
