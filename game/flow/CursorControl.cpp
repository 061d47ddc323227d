#include "game/flow/CursorControl.h"

#include "engine/core/Log.h"
#include "engine/platform/Platform.h"

namespace bramko {

void CursorControlPlatform::SimulateLeftClick() {
    if (auto* p = engine::platform::Platform::of(world_)) p->simulateLeftClick();
}

engine::Vec2 CursorControlPlatform::GetGlobalCursorPos() const {
    auto* p = engine::platform::Platform::of(world_);
    if (!p) return {};
    engine::platform::CursorPoint at = p->cursorPosition();
    return {float(at.x), float(at.y)};
}

void CursorControl::SimulateLeftClick() {
    // Made per use around the current world: no instance outlives the world it clicks in.
    engine::World* w = engine::World::current();
    if (!w || !engine::platform::Platform::of(*w)) {
        engine::log::warn("CursorControl: no platform to click with; the click is skipped");
        return;
    }
    CursorControlPlatform(*w).SimulateLeftClick();
}

}  // namespace bramko
