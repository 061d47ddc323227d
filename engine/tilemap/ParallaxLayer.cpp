#include "engine/tilemap/ParallaxLayer.h"

#include <cmath>

#include "engine/render/Camera.h"

namespace engine::tilemap {

void ParallaxLayer::onFirstFrame() {
    base_ = transform().position();
    placed_ = true;
}

void ParallaxLayer::onAfterFrame() {
    if (!placed_) return;
    render::Camera* cam = render::Camera::main(world());
    if (!cam) return;
    // The camera has moved this frame; the layer keeps (1 - factor) of that movement with it.
    Vec3 c = cam->transform().position();
    float x = base_.x + (1 - factor.x) * (c.x - anchorX);
    if (loop > 0) {
        // Whole repeats of the picture look the same: keep the layer in [-loop, 0) of the camera.
        float rel = x - c.x;
        x = c.x + rel - std::floor(rel / loop) * loop - loop;
    }
    transform().setPosition({x, base_.y + (1 - factor.y) * c.y, base_.z});
}

void registerParallaxLayer(Registry& r) {
    r.add<ParallaxLayer>("ParallaxLayer", "tilemap")
        .field("factor", &ParallaxLayer::factor)
        .field("anchorX", &ParallaxLayer::anchorX)
        .field("loop", &ParallaxLayer::loop);
}

}  // namespace engine::tilemap
