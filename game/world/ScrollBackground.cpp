#include "game/world/ScrollBackground.h"

#include <cmath>

#include "engine/core/World.h"

namespace bramko {

float repeatAlong(float t, float length) {
    if (length == 0) return 0;
    float r = t - std::floor(t / length) * length;
    // Rounding may land exactly on length; the loop's start is the same place.
    return r >= length ? 0 : r;
}

void ScrollBackground::onFirstFrame() { startPos = transform().localPosition().xy(); }

void ScrollBackground::onFrame() {
    float offset = repeatAlong(float(world().time().time) * scrollSpeed, kLoop);
    // In the parent's space, so a strip can ride a layer that keeps up with the camera.
    transform().setLocalPosition({startPos.x + offset, startPos.y, 0});
}

void ScrollBackground::registerType(engine::Registry& r) {
    r.add<ScrollBackground>("ScrollBackground", "game")
        .field("scrollSpeed", &ScrollBackground::scrollSpeed)
        .field("startPos", &ScrollBackground::startPos);
}

}  // namespace bramko
