#pragma once
// A cloud that swings back and forth between two x positions.

#include "engine/core/Registry.h"

namespace bramko {

class Cloud : public engine::Behaviour {
public:
    /// Units/s.
    float moveSpeed = 3;
    bool moveRight = true;
    /// The turning points, world x.
    float left = -4, right = 4;

    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
