/*
 * Counts the cameras and sprites it is handed and, with record on, copies the draw lists, starting
 * afresh at each beginFrame.
 */
#include "engine/render/NullBackend.h"

namespace engine::render {

void NullBackend::beginFrame(int, int) {
    passes_.clear();
    overlay_.clear();
    stats_ = {};
}

void NullBackend::drawCamera(const CameraPass& pass) {
    ++stats_.cameras;
    stats_.sprites += int(pass.quads.size());
    if (!record) return;
    // Effects are copied as pointers, so a recorded pass does not keep them alive.
    passes_.push_back({pass.pixelRect,
                       pass.center,
                       pass.halfExtent,
                       {pass.quads.begin(), pass.quads.end()},
                       {pass.effects.begin(), pass.effects.end()},
                       pass.camera});
}

void NullBackend::drawOverlay(std::span<const OverlayQuad> quads, const Overlay&) {
    if (record) overlay_.assign(quads.begin(), quads.end());
}

}  // namespace engine::render
