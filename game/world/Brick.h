#pragma once
// A brick that falls shortly after the hero lands on it and is gone soon after. It is authored with
// a kinematic body, so it holds still until it drops.

#include "engine/core/Registry.h"
#include "engine/physics/Body.h"

namespace bramko {

class Brick : public engine::Behaviour {
public:
    /// The brick's own body, found on the first frame.
    engine::Ref<engine::physics::Body> rb;

    void onFirstFrame() override;
    void onCollisionBegin(const engine::Contact& c) override;

    static void registerType(engine::Registry& r);

private:
    /// Scheduled by name: the body stops being kinematic, so gravity takes it.
    void DropPlatform();
};

}  // namespace bramko
