#pragma once
// A moving platform that shuttles left and right between fixed world x positions -4 and 4. The hero
// rides it by becoming its child, so the scene tags it "Platform".

#include "engine/core/Registry.h"

namespace bramko {

class Platform : public engine::Behaviour {
public:
    /// Units/s.
    float moveSpeed = 3;
    bool moveRight = true;

    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
