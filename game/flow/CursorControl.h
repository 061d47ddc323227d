#pragma once
// The cursor service: clicks the pointer where it stands. It works through the platform layer, so
// it serves every desktop (and headless runs) alike; a world without a platform is told once and the
// click is skipped, without disturbing the frame.

#include <memory>

#include "engine/core/World.h"

namespace bramko {

class ICursorControl {
public:
    virtual ~ICursorControl() = default;
    virtual void SimulateLeftClick() = 0;
};

/// Clicks through a world's platform.
class CursorControlPlatform final : public ICursorControl {
public:
    explicit CursorControlPlatform(engine::World& w) : world_(w) {}
    void SimulateLeftClick() override;
    /// The pointer's position, screen pixels.
    engine::Vec2 GetGlobalCursorPos() const;

private:
    engine::World& world_;
};

class CursorControl {
public:
    /// Left button down and up where the pointer is, in the world running on this thread.
    static void SimulateLeftClick();
};

}  // namespace bramko
