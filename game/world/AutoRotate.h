#pragma once
// Turns its object steadily about its own axes: rotation × speed degrees a second, while rotate holds.

#include "engine/core/Registry.h"

namespace bramko {

class AutoRotate : public engine::Behaviour {
public:
    /// Degrees a second per unit of speed, about the object's own x, y and z.
    engine::Vec3 rotation{0, 0, 0};
    float speed = 1;
    bool rotate = true;

    void onFrame() override;

    static void registerType(engine::Registry& r);
};

}  // namespace bramko
