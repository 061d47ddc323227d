#pragma once
// An endless strip that moves left at scrollSpeed and jumps back by scrollOffset, its loop length:
// a picture that repeats every scrollOffset units shows no seam at any speed.

#include "engine/core/Registry.h"

namespace bramko {

class BackgroundMoveScript : public engine::Behaviour {
public:
    /// Units/s of game time; positive moves left.
    float scrollSpeed = 1;
    /// The loop length, units: the width of one repeat of the picture.
    float scrollOffset = 0;
    /// Where the strip started, in its parent's space (the world for a root object).
    engine::Vec2 startPos;
    /// The current offset from startPos, in [0, scrollOffset).
    float newPos = 0;

    void onFirstFrame() override;
    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
